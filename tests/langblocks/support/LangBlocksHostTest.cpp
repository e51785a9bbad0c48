/*
 * Checks the test host and the builder's test blocks from outside: a compiled diagram holds
 * library blocks exactly where a factory exists, the graph registry has the same types registered
 * after a host as before it, and a deleted subsystem of test blocks leaves no graph behind. The
 * first check uses the fixture's host through its builder b, the second lets a host of its own
 * live in an inner scope, and the third takes a bare builder with no host.
 */
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

class LangBlocksHostTest : public lbtest::LangBlocksTest {};

const InternalBlockTypeEnum HostTypes[] = {SUBSYSTEM_BLOCK,   INPORT_BLOCK,    OUTPORT_BLOCK,  ENABLEPORT_BLOCK,
                                           TRIGGERPORT_BLOCK, ACTIONPORT_BLOCK, RESETPORT_BLOCK, GROUND_BLOCK};

} // namespace

TEST_F(LangBlocksHostTest, BuiltDiagramsHoldTheLibrarysClassesWhereItHasThem)
{
    const vntest::BlockFactories factories = lbtest::langBlockFactories();
    auto& A = b.add(CONSTANT_BLOCK, u"A", 0, 1);
    auto ss = b.subsystem(u"S", 1, 1);
    VNBlock& trigger = b.addControlPort(ss, CONTROLPORT_TRIGGER);
    auto& G = b.add(GROUND_BLOCK, u"G", 1, 1, ss.graph);
    b.connect(A, 0, *ss.block, 0);
    b.connect(*ss.inport(0), 0, G, 0);
    b.connect(G, 0, *ss.outport(0), 0);
    const VNCompBD& compiled = b.compile();
    // A, S and the four blocks inside S (Inport, Outport, trigger port and G) make the six; the
    // root subsystem is not among them.
    EXPECT_EQ(compiled.getCompilerDataMem().getNumBlocks(), 6);

    const std::vector<VNBlock*> made = {&b.rootSubsystem(), &A, ss.block, ss.inport(0), ss.outport(0), &trigger, &G};
    for (VNBlock* x : made) {
        const bool testBlock = dynamic_cast<vntest::TestBlock*>(x) != nullptr;
        // An equality, so it fails both ways: for a TestBlock where a factory exists and for a
        // library block where none does.
        EXPECT_EQ(testBlock, factories.find(x->getBlockType()) == nullptr) << fl::i18n::to_string(x->getName());
    }
}

TEST(LangBlocksHost, PutsBackTheGraphsRegistrationsWhenItGoes)
{
    const vnGraphTemplateRegistry& registry = vnGraphTemplateRegistry::instance();
    std::vector<bool> before;
    for (InternalBlockTypeEnum type : HostTypes) {
        before.push_back(registry.findAddFactory(type) != nullptr || registry.findRemoveFactory(type) != nullptr);
    }
    {
        lbtest::LangBlocksHost host;
        host.builder().subsystem(u"S", 1, 1);
    }
    std::vector<bool> after;
    for (InternalBlockTypeEnum type : HostTypes) {
        after.push_back(registry.findAddFactory(type) != nullptr || registry.findRemoveFactory(type) != nullptr);
    }
    EXPECT_EQ(after, before);
}

// Test-block subsystems, one inside the other, taken out of the root graph and deleted with no
// builder edit: each takes the graph its diagram gave it along, so no graph of a deleted block stays.
TEST(TestBlockSubsystem, DeletedOutOfItsGraphItTakesItsGraphAlong)
{
    vntest::DiagramBuilder b;
    auto outer = b.subsystem(u"S", 1, 1);
    auto inner = b.subsystem(u"T", 0, 0, outer.graph);
    b.block(GROUND_BLOCK, u"G", 1, 0, inner.graph);
    ASSERT_EQ(b.diagram().getSubsystemGraphs().size(), 2U);
    // Handles are read while the graphs live: after the delete the pointers dangle, and only a
    // lookup by handle can show that the graphs are gone.
    const double outerGraph = outer.graph->getHandle();
    const double innerGraph = inner.graph->getHandle();

    delete b.root().removeBlock(outer.block);
    EXPECT_TRUE(b.diagram().getSubsystemGraphs().empty());
    EXPECT_EQ(vnGraph::getGraphFromHandle(outerGraph), nullptr);
    EXPECT_EQ(vnGraph::getGraphFromHandle(innerGraph), nullptr);
}

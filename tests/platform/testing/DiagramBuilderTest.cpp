#include "platform/blockdiagram/blockcore/RootPortBlockQueries.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingVNContext.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vntest::DiagramBuilder;

namespace {

std::string name(const VNBlock* b)
{
    return b == nullptr ? "null" : fl::i18n::to_string(b->getName());
}

// "B:0" per region, in order.
template <class Regions>
std::vector<std::string> regions(const Regions* list)
{
    std::vector<std::string> out;
    if (list != nullptr) {
        for (const auto& r : *list) {
            out.push_back(name(r.getBlock()) + ":" + std::to_string(r.getPort()));
        }
    }
    return out;
}

std::vector<std::string> direct(const VNBlock& b, int outPort)
{
    std::vector<std::string> out;
    for (const VneBlockPort& d : b.getCompilerData()->getDsts(outPort)) {
        out.push_back(name(d.block) + ":" + std::to_string(d.port));
    }
    return out;
}

using Names = std::vector<std::string>;

} // namespace

TEST(DiagramBuilder, AChainCompilesToItsSourcesAndDestinations)
{
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& B = b.block(GROUND_BLOCK, u"B", 1, 1);
    auto& C = b.block(GROUND_BLOCK, u"C", 1, 0);
    b.connect(A, 0, B, 0);
    b.connect(B, 0, C, 0);
    b.setWidth(A, false, 0, 4);
    VNCompBD& compiled = b.compile();

    ASSERT_NE(vneGetActSrcs(&B, 0), nullptr);
    EXPECT_EQ(regions(vneGetActSrcs(&B, 0)), (Names{"A:0"}));
    EXPECT_EQ(regions(vneGetActDsts(&A, 0)), (Names{"B:0"}));
    EXPECT_EQ(direct(A, 0), (Names{"B:0"}));
    EXPECT_EQ(B.getCompilerData()->getSrc(0), (VneBlockPort{&A, 0}));
    EXPECT_EQ(C.getCompilerData()->getSrc(0), (VneBlockPort{&B, 0}));
    EXPECT_EQ(A.getCompilerData()->getSrc(0), VneBlockPort{}); // no such port: nothing
    EXPECT_TRUE(vneGetActDstsIter(&C, 0).size() == 0);

    const VneActSrc& fromA = vneGetActSrcs(&B, 0)->front();
    EXPECT_EQ(fromA.getWidth(), 4);
    EXPECT_TRUE(fromA.doesRegionMapFullyToPort());
    EXPECT_EQ(A.getCompOutputPortWidth(0), 4);
    EXPECT_EQ(B.getCompOutputPortWidth(0), 1);

    // Compiled records start unset; the compiled block list is the graph's order.
    EXPECT_EQ(B.getCompInputPortDataType(0), -1);
    EXPECT_EQ(B.getCompInputPortComplexSignal(0), -1);
    ASSERT_EQ(compiled.getCompilerDataMem().getNumBlocks(), 3);
    EXPECT_EQ(compiled.getCompilerDataMem().getBlockList()[0], &A);
    EXPECT_EQ(&compiled, b.diagram().getCompBD());
}

TEST(DiagramBuilder, AFanOutListsItsDestinationsInDrawingOrder)
{
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& B = b.block(GROUND_BLOCK, u"B", 1, 0);
    auto& C = b.block(GROUND_BLOCK, u"C", 2, 0);
    b.connect(A, 0, C, 1);
    b.connect(A, 0, B, 0);
    b.compile();
    EXPECT_EQ(direct(A, 0), (Names{"C:1", "B:0"}));
    EXPECT_EQ(regions(vneGetActDsts(&A, 0)), (Names{"C:1", "B:0"}));
    Names walked;
    for (VneActDstsConstIterator it = vneGetActDstsIter(&A, 0); it; ++it) {
        walked.push_back(name(it->getBlock()));
    }
    EXPECT_EQ(walked, (Names{"C", "B"}));
    EXPECT_EQ(regions(vneGetActSrcs(&C, 0)), Names{}); // unconnected
}

TEST(DiagramBuilder, ADiamondThroughAVirtualBlockResolvesToTheRealEnds)
{
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& V = b.block(GOTO_BLOCK, u"V", 1, 1);
    V.setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, true);
    auto& B = b.block(GROUND_BLOCK, u"B", 1, 1);
    auto& C = b.block(GROUND_BLOCK, u"C", 1, 1);
    auto& D = b.block(GROUND_BLOCK, u"D", 2, 0);
    b.connect(A, 0, V, 0);
    b.connect(V, 0, B, 0);
    b.connect(V, 0, C, 0);
    b.connect(B, 0, D, 0);
    b.connect(C, 0, D, 1);
    b.setLevel(D, 2);
    b.compile();
    EXPECT_EQ(direct(A, 0), (Names{"V:0"}));
    EXPECT_EQ(regions(vneGetActDsts(&A, 0)), (Names{"B:0", "C:0"}));
    EXPECT_EQ(regions(vneGetBoundedDsts(&A, 0)), (Names{"B:0", "C:0"}));
    EXPECT_EQ(regions(vneGetActSrcs(&C, 0)), (Names{"A:0"}));
    EXPECT_EQ(regions(vneGetActSrcs(&D, 1)), (Names{"C:0"}));
    EXPECT_EQ(D.getCompilerData()->getLevel(), 2);
    EXPECT_EQ(A.getCompilerData()->getLevel(), 0);
}

TEST(DiagramBuilder, ActiveConnectionsCrossVirtualSubsystemsAndBoundedOnesStayInTheGraph)
{
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto outer = b.subsystem(u"Outer", 1, 1, nullptr, true);
    auto inner = b.subsystem(u"Inner", 1, 1, outer.graph, false);
    auto& G = b.block(GROUND_BLOCK, u"G", 1, 1, inner.graph);
    auto& Z = b.block(GROUND_BLOCK, u"Z", 1, 0);
    b.connect(A, 0, *outer.block, 0);
    b.connect(*outer.inport(0), 0, *inner.block, 0);
    b.connect(*inner.inport(0), 0, G, 0);
    b.connect(G, 0, *inner.outport(0), 0);
    b.connect(*inner.block, 0, *outer.outport(0), 0);
    b.connect(*outer.block, 0, Z, 0);
    VNCompBD& compiled = b.compile();

    // Through the virtual outer subsystem to the non-virtual inner one, and back out.
    EXPECT_EQ(regions(vneGetActDsts(&A, 0)), (Names{"Inner:0"}));
    EXPECT_EQ(regions(vneGetActSrcs(&Z, 0)), (Names{"Inner:0"}));
    EXPECT_EQ(regions(vneGetActSrcs(inner.block, 0)), (Names{"A:0"}));
    // Bounded: the subsystem and port blocks end the walk.
    EXPECT_EQ(regions(vneGetBoundedDsts(&A, 0)), (Names{"Outer:0"}));
    EXPECT_EQ(regions(vneGetBoundedSrcs(&G, 0)), (Names{"In1:0"}));
    EXPECT_EQ(regions(vneGetBoundedDsts(inner.inport(0), 0)), (Names{"G:0"}));
    // Direct connections are the lines of each graph.
    EXPECT_EQ(direct(*inner.inport(0), 0), (Names{"G:0"}));
    EXPECT_EQ(G.getCompilerData()->getSrc(0), (VneBlockPort{inner.inport(0), 0}));

    // Depth-first block list and the system list, root first; the virtual subsystem and its port
    // blocks are in neither.
    Names order;
    for (VNBlock* blk : compiled.getCompilerDataMem().blocks()) {
        order.push_back(name(blk));
    }
    EXPECT_EQ(order, (Names{"A", "Inner", "In1", "Out1", "G", "Z"}));
    Names systems;
    vnSysIterator it(compiled.getDescSysList());
    while (const vnSysEntry* e = it.next()) {
        systems.push_back(name(e->block));
        EXPECT_EQ(e->block->getOwnedGraph(), e->graph);
        EXPECT_FALSE(e->flagged);
    }
    EXPECT_EQ(systems, (Names{"model", "Inner"}));
    EXPECT_EQ(compiled.getDescSysList().at(0).graph, &b.root());

    // Paths, port maps, root-port queries.
    EXPECT_EQ(G.getFullPath(false), u"model/Outer/Inner/G");
    EXPECT_EQ(inner.graph->getPortMap().nInports(), 1);
    EXPECT_EQ(inner.graph->getParentGraph(), outer.graph);
    EXPECT_EQ(inner.graph->GraphGetType(), 1);
    EXPECT_EQ(b.root().GraphGetType(), 0);
    EXPECT_TRUE(outer.block->testBlockFlag(VNBlock::BLK_FLAG_VIRTUAL));
    EXPECT_TRUE(outer.inport(0)->isVirtual());
    EXPECT_FALSE(IS_ROOT_INPORT_BLOCK(inner.inport(0), 0));
    EXPECT_EQ(vngg::blocksOf(outer.graph, 1, vngg::onlySubsystemBlock), (std::vector<VNBlock*>{inner.block}));
}

TEST(DiagramBuilder, ControlPortsFillTheGraphsSlotsAndFollowTheDataPorts)
{
    DiagramBuilder b;
    auto ss = b.subsystem(u"S", 2, 1);
    VNBlock& trigger = b.addControlPort(ss, CONTROLPORT_TRIGGER);
    VNBlock& enable = b.addControlPort(ss, CONTROLPORT_ENABLE, 1);
    EXPECT_EQ(ss.graph->getControlPortBlock(GRAPH_SLOT_TRIGGER), &trigger);
    EXPECT_EQ(ss.controlPort(CONTROLPORT_ENABLE), &enable);
    EXPECT_EQ(ss.graph->getNumControlPortBlocks(), 2);
    EXPECT_EQ(ss.block->getGrNumInputPorts(), 4);
    EXPECT_EQ(ss.block->getGrNumDataInputPorts(), 2);
    EXPECT_EQ(ss.block->getGrEnablePort()->getIndex(), 2);
    EXPECT_EQ(ss.block->getGrTriggerPort()->getIndex(), 3);
    EXPECT_EQ(vntest::subsystemInportBlock(ss.block, 1), ss.inport(1));
    EXPECT_EQ(vntest::subsystemInportBlock(ss.block, 2), &enable);
    EXPECT_EQ(vntest::subsystemInportBlock(ss.block, 3), &trigger);
    EXPECT_EQ(vntest::subsystemOutportBlock(ss.block, 0), ss.outport(0));
    EXPECT_EQ(vntest::subsystemOutportBlock(ss.block, 1), nullptr);
    EXPECT_THROW(b.addControlPort(ss, CONTROLPORT_TRIGGER), std::logic_error);
}

TEST(DiagramBuilder, RecompilingStartsAfreshAndRefusesBadLines)
{
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& B = b.block(GROUND_BLOCK, u"B", 1, 0);
    b.connect(A, 0, B, 0);
    b.compile();
    B.setCompInputPortDataType(0, 6);
    EXPECT_THROW(b.connect(A, 0, B, 0), std::logic_error); // the input has a line
    EXPECT_THROW(b.connect(A, 1, B, 0), std::out_of_range);
    auto ss = b.subsystem(u"S", 1, 0);
    EXPECT_THROW(b.connect(A, 0, *ss.inport(0), 0), std::out_of_range); // Inports have no input
    b.compile();
    EXPECT_EQ(B.getCompInputPortDataType(0), -1);
    EXPECT_EQ(regions(vneGetActDsts(&A, 0)), (Names{"B:0"}));
    EXPECT_EQ(b.diagram().getCompBD()->getCompilerDataMem().getNumBlocks(), 4);

    // Removing the compiled diagram leaves no block pointing at it.
    b.diagram().setCompBD(nullptr);
    EXPECT_EQ(A.getCompilerData(), nullptr);
    EXPECT_EQ(vneGetActSrcs(&B, 0), nullptr);
}

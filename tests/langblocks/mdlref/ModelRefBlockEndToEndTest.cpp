// Model blocks in a built diagram: two at the root and one inside a subsystem, each with a compile
// target; the engine copies one, numbers the compiled model blocks, deletes one, and the editor
// is told once about an interface that no longer matches.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<ModelRefBlock> factoryBlock(VnBlockContext* context)
{
    return std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(context)));
}

TEST(ModelRefBlockEndToEndTest, CopyNumberDeleteAndNotify)
{
    vntest::ScopedEngineContexts ctx;
    mrtest::scriptCompTgts(ctx.engine);
    lbtest::LangBlocksHost host(u"top");
    vntest::DiagramBuilder& b = host.builder();

    ModelRefBlock& m1 = b.adopt(factoryBlock(&b.blockContext()), u"M1");
    ModelRefBlock& m2 = b.adopt(factoryBlock(&b.blockContext()), u"M2");
    auto ss = b.subsystem(u"S", 0, 0);
    ModelRefBlock& m3 = b.adopt(factoryBlock(&b.blockContext()), u"M3", ss.graph);
    m1.setGrParamValue(mdlref::prm::ModelName, u"child");

    b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
    VNCompBD& compiled = *b.diagram().getCompBD();
    for (ModelRefBlock* block : {&m1, &m2, &m3}) {
        ASSERT_EQ(block->createCompTgt(&b.diagram()), nullptr);
    }

    // The engine's copy path clones the block and puts the copy in the graph.
    VNBlock* copied = nullptr;
    vnsvDiagnosticImpl* diagnostic = m1.CopyToGraph(&b.root(), u"M1copy", 0, 0, 0, 0, &copied);
    ASSERT_EQ(diagnostic, nullptr);
    auto* copy = dynamic_cast<ModelRefBlock*>(copied);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getGraph(), &b.root());
    EXPECT_EQ(copy->getCompiledModelBlockIndex(), 0);
    EXPECT_EQ(copy->getCompTgt(), nullptr);
    EXPECT_EQ(mdlref::GetModelRefName(copy), u"child");
    ASSERT_EQ(copy->createCompTgt(&b.diagram()), nullptr);

    EXPECT_EQ(compiled.getModelBlockList(), (std::vector<VNBlock*>{&m1, &m2, &m3, copy}));
    m2.setGrStateWord(0x1); // not valid: keeps its index
    SetCompiledModelBlockIndices(&b.diagram());
    EXPECT_EQ(m1.getCompiledModelBlockIndex(), 0);
    EXPECT_EQ(m2.getCompiledModelBlockIndex(), -1);
    EXPECT_EQ(m3.getCompiledModelBlockIndex(), 1);
    EXPECT_EQ(copy->getCompiledModelBlockIndex(), 2);

    // Deleting a block takes it out of the list.
    delete ss.graph->removeBlock(&m3);
    EXPECT_EQ(compiled.getModelBlockList(), (std::vector<VNBlock*>{&m1, &m2, copy}));

    // A model block may not go into the diagram of the model it references.
    m1.setGrParamValue(mdlref::prm::ModelName, u"top");
    EXPECT_THROW(m1.checkCanAddToGraph(true, ss.graph), vnsv::except::DiagnosticException);

    // The interface notice reaches the editor of "top" once.
    copy->notifyUserOnceAboutInconsistentInterface();
    copy->notifyUserOnceAboutInconsistentInterface();
    int notices = 0;
    for (const vntest::RecordedCall& call : ctx.engine.rec.calls()) {
        if (call.op == "showEditorNotification") {
            ++notices;
            EXPECT_EQ(call.arg<double>(0), b.diagram().getBlockDiagramHandle());
            EXPECT_NE(call.arg<std::u16string>(2).find(u"top/M1copy"), std::u16string::npos);
        }
    }
    EXPECT_EQ(notices, 1);
}

} // namespace

// The model block's companions: the evaluation cache, the mask time stamp, the mismatch flags on
// copy and delete, and the performance tracer's scopes.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/dxruntime/logging/VnPerformanceTracingPoint.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ModelRefBlockCompanionsTest : public lbtest::LangBlocksTest {
protected:
    ModelRefBlock& adoptModel(const std::u16string& name, vnGraph* graph = nullptr)
    {
        return b.adopt(std::make_unique<ModelRefBlock>(&b.blockContext()), name, graph);
    }
};

TEST_F(ModelRefBlockCompanionsTest, CacheKnowsARefreshInALibraryWithTheDefaultName)
{
    ModelRefBlock& block = adoptModel(u"M");
    block.setGrParamValue(mdlref::prm::ModelName, mdlref::GetModelRefDefaultModelName().ustring());
    ModelRefBlockCachedEvalPrm cache(&block);
    EXPECT_TRUE(cache.hadDefaultName());
    EXPECT_EQ(cache.getBlock(), &block);
    b.diagram().setLibrary(true);
    EXPECT_TRUE(cache.refreshingInLibraryWithDefaultName(&b.diagram(), mdlref::EvalForRefresh));
    EXPECT_TRUE(cache.refreshingInLibraryWithDefaultName(&b.diagram(), mdlref::EvalForRefreshNoReconnect));
    EXPECT_FALSE(cache.refreshingInLibraryWithDefaultName(&b.diagram(), mdlref::EvalStrict));
    b.diagram().setLibrary(false);
    EXPECT_FALSE(cache.refreshingInLibraryWithDefaultName(&b.diagram(), mdlref::EvalForRefresh));

    block.setGrParamValue(mdlref::prm::ModelName, u"child");
    const ModelRefBlockCachedEvalPrm named(&block);
    EXPECT_FALSE(named.hadDefaultName());
}

TEST_F(ModelRefBlockCompanionsTest, CacheAsksTheDispatcherAboutTheDialogsModelName)
{
    ModelRefBlock& block = adoptModel(u"M");
    block.setGrParamValue(mdlref::prm::ModelNameDialog, u"model");
    b.diagram().setFileName(u"/models/model.vnx");
    ModelRefBlockCachedEvalPrm cache(&block);
    cache.cacheDispatcherInformation();
    EXPECT_FALSE(cache.isProtected());
    EXPECT_EQ(cache.getModelFile().ustring(), u"/models/model.vnx");
}

TEST_F(ModelRefBlockCompanionsTest, MaskTimeStampsCompareTheirTimes)
{
    EXPECT_EQ(ModelMaskTimeStamp().getTime(), 0U);
    b.diagram().setMaskTimeStamp(42);
    const ModelMaskTimeStamp fromDiagram(&b.diagram());
    EXPECT_EQ(fromDiagram.getTime(), 42U);
    EXPECT_NE(fromDiagram, ModelMaskTimeStamp());
    EXPECT_EQ(fromDiagram, ModelMaskTimeStamp(&b.diagram()));
}

TEST_F(ModelRefBlockCompanionsTest, DeletingClearsTheFlagsUpToASubsystemThatStillHoldsOne)
{
    auto outer = b.subsystem(u"Outer", 0, 0);
    auto inner = b.subsystem(u"Inner", 0, 0, outer.graph);
    ModelRefBlock& gone = adoptModel(u"Gone", inner.graph);
    ModelRefBlock& stays = adoptModel(u"Stays", outer.graph);

    mdlref::UpdateBlockAndParentMismatchFlags(&stays, true, mdlref::IOMismatch);
    gone.setGrMismatchFlag(mdlref::IOMismatch, true);
    gone.DoPostInteractiveCopyToGraphFcn(); // marks the new surroundings
    EXPECT_TRUE(mdlref::GetBlockMismatch(inner.block, mdlref::IOMismatch));
    EXPECT_TRUE(mdlref::GetBlockMismatch(outer.block, mdlref::IOMismatch));
    EXPECT_FALSE(mdlref::GetBlockMismatch(inner.block, mdlref::VersionMismatch));

    vnsvDiagnosticImpl* diagnostic = gone.DeleteCallbackExternal();
    VNBlock::DiscardDiagnostic(diagnostic);
    EXPECT_FALSE(mdlref::GetBlockMismatch(&gone, mdlref::IOMismatch));
    EXPECT_FALSE(mdlref::GetBlockMismatch(inner.block, mdlref::IOMismatch));
    // "Outer" still holds a marked model block directly inside it.
    EXPECT_TRUE(mdlref::GetBlockMismatch(outer.block, mdlref::IOMismatch));
}

TEST(VnPerformanceTracingPointTest, LogsOnlyWhileTheGroupIsEnabled)
{
    VnPerformanceTracingPoint::clearRecords();
    {
        const VnPerformanceTracingPoint point("ModelRefTracingTestOff", "Step");
    }
    EXPECT_TRUE(VnPerformanceTracingPoint::isRegistered("ModelRefTracingTestOff"));
    EXPECT_TRUE(VnPerformanceTracingPoint::getRecords().empty());

    VnPerformanceTracingPoint::setEnabled("ModelRefTracingTestOn", true);
    {
        const VnPerformanceTracingPoint point("ModelRefTracingTestOn", "Step");
        EXPECT_EQ(VnPerformanceTracingPoint::getRecords(), std::vector<std::string>{"begin ModelRefTracingTestOn/Step"});
    }
    EXPECT_EQ(VnPerformanceTracingPoint::getRecords(),
              (std::vector<std::string>{"begin ModelRefTracingTestOn/Step", "end ModelRefTracingTestOn/Step"}));
    VnPerformanceTracingPoint::setEnabled("ModelRefTracingTestOn", false);
    VnPerformanceTracingPoint::clearRecords();
}

} // namespace

// The model block's companions: the evaluation cache, the mask time stamp, the mismatch flags on
// copy and delete, and the performance tracer's scopes.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "langblocks/mdlref_utils/ModelRefFileDispatch.hpp"
#include "langblocks/mdlref_utils/VnModelRefUtils.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/dxruntime/logging/VnPerformanceTracingPoint.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
    vntest::ScopedEngineContexts ctx; // the editor is told of each subsystem whose mark changes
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

TEST_F(ModelRefBlockCompanionsTest, EngineRolesAndTheCompileTargetAreAskedAsTheBlockSays)
{
    vntest::ScopedEngineContexts ctx;
    mrtest::scriptCompTgts(ctx.engine);
    b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
    ModelRefBlock& block = adoptModel(u"M");
    EXPECT_FALSE(block.getGrCanBePlacedWithinIRTSystem());
    block.DestroyDataForExecution(); // no target: nothing to release
    ASSERT_EQ(block.createCompTgt(&b.diagram()), nullptr);
    auto* target = static_cast<mrtest::TestCompTgt*>(block.getCompTgt());
    block.DestroyDataForExecution();
    EXPECT_EQ(target->executionDataReleases, 1);

    EXPECT_EQ(block.CreateExecutionBlock(), nullptr);
    block.Draw(nullptr, nullptr);
    EXPECT_EQ(block.getCapabilities(), nullptr);
    const std::vector<std::string> ops = ctx.engine.rec.ops();
    for (const char* op : {"createModelRefExecutionBlock", "drawModelRefBlock", "getModelRefBlockCapabilities"}) {
        EXPECT_NE(std::find(ops.begin(), ops.end(), op), ops.end()) << op;
    }

    // Without build information the target registers the name alone: no entries, the model known.
    EXPECT_EQ(block.registerIdentifierFromReferencedModel("child"), nullptr);
    EXPECT_EQ(b.diagram().getCompBD()->getRegisteredMdlRefInfos(), std::set<std::string>{"child"});
    EXPECT_TRUE(b.diagram().getCompBD()->getMdlInfoMaps().registrations.empty());

    VNRootBD* referenced = &b.diagram();
    block.updateModelBlockParentGraph(referenced);
    EXPECT_EQ(referenced->getModelrefParent(), u"model");

    block.setIOMismatchStringWasDraw("io");
    block.setVersionStringAsDrawn("1.2");
    EXPECT_STREQ(block.getGrParamStoredText(mdlref::prm::IOMismatchStringWasDrawn), "io");
    EXPECT_STREQ(block.getGrParamStoredText(mdlref::prm::VersionStringAsDrawn), "1.2");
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

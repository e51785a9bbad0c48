// The function-call destination and port queries: execution ports, the input that carries a group's
// call, the sparse cache of driving root port groups, the port iterator and the function queries.

#include "langblocks/fcncall/VnFcnCallUtil.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/sfcn/SFcnUtils.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/compileengine/SparseInfoCache.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sampletime/WrapperSampleTime.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/ctrlport/TriggerPortTestSupport.hpp"
#include "tests/langblocks/fcncall/PortGroupedTestBlock.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

using trigtest::P;

class FcnCallPortQueriesTest : public trigtest::TriggerPortTest {
protected:
    vntest::ScopedEngineContexts ctx;

    std::vector<int> walk(const VNBlock* block, int group, bool inputs, bool forward, bool skip)
    {
        std::vector<int> ports;
        for (VnFcnCallUtil::PortIterator it(block, group, inputs, forward, skip); !it.isDone(); ++it) {
            ports.push_back(*it);
        }
        return ports;
    }
};

TEST_F(FcnCallPortQueriesTest, TheExecutionPortIsAFunctionCallTriggerOrElseTheActionPort)
{
    // A rising trigger beside an action port: no execution port.
    auto ss = b.subsystem(u"S", 1, 0);
    TriggerPortBlock& t = trigger(ss);
    const int triggerIdx = ss.block->getGrNumInputPorts() - 1;
    ASSERT_EQ(ss.block->getGrInputPort(triggerIdx)->getKind(), INPUT_PORT_TRIGGER);
    ss.block->getGrInputPort(0)->setKind(INPUT_PORT_ACTION);
    t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_RISING);
    EXPECT_EQ(GetExecPortIdx(ss.block), -1);
    EXPECT_FALSE(VnFcnCallUtil::IsFCSubsystemTriggerPort(ss.block, triggerIdx));

    t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    EXPECT_EQ(GetExecPortIdx(ss.block), triggerIdx);

    // An action port alone is the execution port; no input ports, none.
    auto action = b.subsystem(u"A", 2, 0);
    action.block->getGrInputPort(1)->setKind(INPUT_PORT_ACTION);
    EXPECT_EQ(GetExecPortIdx(action.block), 1);
    EXPECT_EQ(GetExecPortIdx(&b.block(GROUND_BLOCK, u"G", 0, 1)), -1);
    EXPECT_EQ(GetExecPortIdx(nullptr), -1);
}

TEST_F(FcnCallPortQueriesTest, TheCallCarryingInputOfAnSFunctionIsItsOnlyFunctionCallInput)
{
    VNBlock& sfcn = b.block(SFUNCTION_BLOCK, u"SF", 3, 1);
    SFcnRec rec;
    sfcn.setSFcnInfo(&rec);
    SetSFcnExportsFunctionCalls(&sfcn);
    EXPECT_EQ(VnFcnCallUtil::GetPreCompFcnCallDestinationType(&sfcn), VnFcnCallUtil::FCN_CALL_DST_EXP_FCN_CALL_SFCN);
    EXPECT_EQ(VnFcnCallUtil::GetFcnCallInputPortIdxGivenPortGroupIdx(&sfcn, -1), -1) << "no function-call input";
    sfcn.setPreCompInputPortDataType(1, 9);
    EXPECT_EQ(VnFcnCallUtil::GetFcnCallInputPortIdxGivenPortGroupIdx(&sfcn, -1), 1);
    sfcn.setPreCompInputPortDataType(2, 9);
    EXPECT_EQ(VnFcnCallUtil::GetFcnCallInputPortIdxGivenPortGroupIdx(&sfcn, -1), -1) << "two of them";

    // Any other called block by its inputs; a virtual one is no destination.
    VNBlock& core = b.block(CONSTANT_BLOCK, u"K", 2, 1);
    EXPECT_EQ(VnFcnCallUtil::GetPreCompFcnCallDestinationType(&core), VnFcnCallUtil::FCN_CALL_DST_NONE);
    core.setPreCompInputPortDataType(0, 9);
    EXPECT_EQ(VnFcnCallUtil::GetPreCompFcnCallDestinationType(&core), VnFcnCallUtil::FCN_CALL_DST_OTHER);
    EXPECT_EQ(VnFcnCallUtil::GetFcnCallInputPortIdxGivenPortGroupIdx(&core, -1), 0);
    core.setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, true);
    EXPECT_EQ(VnFcnCallUtil::GetPreCompFcnCallDestinationType(&core), VnFcnCallUtil::FCN_CALL_DST_NONE);
}

TEST_F(FcnCallPortQueriesTest, PortGroupIndicesOfGroupedAndOtherBlocks)
{
    auto owned = std::make_unique<fctest::PortGroupedTestBlock>(&b.blockContext());
    fctest::PortGroupedTestBlock& pg = *owned;
    b.adopt(std::move(owned), u"PG", nullptr);
    pg.setGrNumInputPorts(3);
    pg.setGrNumOutputPorts(2);
    pg.filler = [](fctest::PortGroupedTestBlock& self) {
        PortGroupedBlock::FcnCallPortGroup group(2);
        group.mDataInputPorts = {0};
        group.mDataOutputPorts = {1};
        group.mIsServerFcnCall = false;
        group.mServerFcnName = {"f", u"model"};
        self.mFcnCallPortGroups.push_back(group);
        self.mNumFcnCallPortGroups = 1;
        self.mDataPortGroup.mDataInputPorts = {1};
        self.mDataPortGroup.mDataOutputPorts = {0};
        self.mInputPortGroupIdx = {{0}, {-1}, {0}};
        self.mOutputPortGroupIdx = {{-1}, {0}};
    };
    pg.filler(pg);
    EXPECT_EQ(VnFcnCallUtil::GetPreCompFcnCallDestinationType(&pg), VnFcnCallUtil::FCN_CALL_DST_PORT_GROUPED);
    EXPECT_EQ(VnFcnCallUtil::GetFcnCallInputPortIdxGivenPortGroupIdx(&pg, 0), 2);
    EXPECT_EQ(VnFcnCallUtil::GetFcnCallInputPortIdxGivenPortGroupIdx(&pg, -1), -1);
    EXPECT_EQ(VnFcnCallUtil::BlockGetFcnCallPortGroupIndexForFcnCallInputPort(&pg, 2), 0);
    EXPECT_EQ(VnFcnCallUtil::BlockGetFcnCallPortGroupIndexForFcnCallOutputPort(&pg, 0), -1);
    EXPECT_EQ(*VnFcnCallUtil::BlockGetFcnCallPortGroupIndexForOutputPort(&pg, 1), std::vector<int>{0});
    EXPECT_EQ(walk(&pg, 0, true, true, false), std::vector<int>{0});
    EXPECT_EQ(walk(&pg, -1, false, true, true), std::vector<int>{0}) << "the data port group";

    // A group that serves no function still names it.
    vn::fcncall::QualifiedFunctionName name;
    EXPECT_FALSE(VnFcnCallUtil::IsVantricFunctionContainedBlock(&pg, 0, &name));
    EXPECT_EQ(name, (vn::fcncall::QualifiedFunctionName{"f", u"model"}));
    EXPECT_FALSE(VnFcnCallUtil::IsVantricFunctionContainedBlock(&pg, -1, &name));
    EXPECT_FALSE(VnFcnCallUtil::IsVantricFunctionContainedBlock(nullptr, 0, nullptr));

    // Other blocks answer the shared data-group list.
    VNBlock& plain = b.block(CONSTANT_BLOCK, u"K", 1, 1);
    EXPECT_EQ(VnFcnCallUtil::BlockGetFcnCallPortGroupIndexForInputPort(&plain, 0), &PortGroupedBlock::mDataPortGroupIdxVect);
    EXPECT_EQ(VnFcnCallUtil::BlockGetAnyFcnCallPortGroupIndexForInputPort(&plain, 0), -1);
    EXPECT_EQ(VnFcnCallUtil::BlockGetFcnCallPortGroupIndexForFcnCallInputPort(&plain, 0), -1);
}

TEST_F(FcnCallPortQueriesTest, SettingTheDefaultDrivingGroupsErasesTheEntry)
{
    VNBlock& k = b.block(CONSTANT_BLOCK, u"K", 1, 1);
    const std::vector<int>* initial = VnFcnCallUtil::BlockGetDrvRootPortGroupIdx(&k);
    EXPECT_TRUE(initial->empty());
    const std::vector<int> groups{2, 5};
    VnFcnCallUtil::BlockSetDrvRootPortGroupIdx(&k, &groups);
    EXPECT_EQ(*VnFcnCallUtil::BlockGetDrvRootPortGroupIdx(&k), groups);
    VnFcnCallUtil::BlockSetDrvRootPortGroupIdx(&k, VnFcnCallUtil::BlockGetDrvRootPortGroupIdx(&k)); // itself
    EXPECT_EQ(*VnFcnCallUtil::BlockGetDrvRootPortGroupIdx(&k), groups);
    using Cache = SparseInfoCache<const VNBlock*, std::vector<int>>;
    const Cache& cache = b.diagram().getOpaqueSlot<Cache>(VNRootBD::SLOT_DRV_ROOT_PORT_GROUP_IDX);
    EXPECT_TRUE(cache.hasEntry(&k));

    const std::vector<int> none;
    VnFcnCallUtil::BlockSetDrvRootPortGroupIdx(&k, &none);
    EXPECT_FALSE(cache.hasEntry(&k));
    EXPECT_EQ(VnFcnCallUtil::BlockGetDrvRootPortGroupIdx(&k), &cache.getDefault());
    VnFcnCallUtil::BlockSetDrvRootPortGroupIdx(&k, &none);
    EXPECT_EQ(cache.size(), 0u) << "the default is never entered";
}

TEST_F(FcnCallPortQueriesTest, ThePortIteratorWalksEitherWayAndSkipsFunctionCallPorts)
{
    VNBlock& k = b.block(CONSTANT_BLOCK, u"K", 4, 0);
    k.setPreCompInputPortDataType(1, 9);
    EXPECT_EQ(walk(&k, -1, true, true, false), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(walk(&k, -1, true, false, false), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(walk(&k, -1, true, false, true), (std::vector<int>{3, 2, 0}));
    EXPECT_EQ(walk(&k, -1, true, true, true), (std::vector<int>{0, 2, 3}));
    EXPECT_TRUE(walk(&k, -1, false, true, false).empty()) << "a block without outputs is done at once";
    VNBlock& none = b.block(GROUND_BLOCK, u"G", 0, 0);
    for (const bool forward : {true, false}) {
        VnFcnCallUtil::PortIterator it(&none, -1, true, forward, true);
        EXPECT_TRUE(it.isDone());
    }
}

TEST_F(FcnCallPortQueriesTest, CallersOfAFunctionAndModelBlocksByTheirGroups)
{
    VNBlock& caller = b.block(FUNCTIONCALLER_BLOCK, u"Caller", 0, 0);
    // The model block joins the diagram after compiling: its own compile steps belong to the
    // model-block compile target, which this query does not need.
    VNCompBD& compiled = b.compile();
    auto owned = std::make_unique<ModelRefBlock>(&b.blockContext());
    ModelRefBlock& model = *owned;
    b.adopt(std::move(owned), u"Model", nullptr);
    const vn::fcncall::QualifiedFunctionName f{"f", u"model/S"};
    PortGroupedBlock::FcnCallPortGroup g0(-1);
    PortGroupedBlock::FcnCallPortGroup g1(-1);
    PortGroupedBlock::FcnCallPortGroup g2(-1);
    g0.mFcnCallersInside = {f};
    g2.mFcnCallersInside = {{"g", u"x"}, f};
    model.mFcnCallPortGroups = {g0, g1, g2};

    compiled.getCompFunctionCatalog().registerCaller("f", u"model/S", &caller);
    compiled.getCompFunctionCatalog().registerCaller("f", u"model/S", &model);
    VnFcnCallUtil::CallerSet callers{{nullptr, 7}};
    VnFcnCallUtil::GetFunctionCallers(&b.diagram(), f, callers);
    EXPECT_EQ(callers, (VnFcnCallUtil::CallerSet{{&caller, -1}, {&model, 0}, {&model, 2}}));
    VnFcnCallUtil::GetFunctionCallers(&b.diagram(), {"f", u"elsewhere"}, callers);
    EXPECT_TRUE(callers.empty());
}

TEST_F(FcnCallPortQueriesTest, ArgumentControlIsSuppressedForSimulationTargetsAndRapidAcceleration)
{
    VNRootBD& d = b.diagram();
    EXPECT_FALSE(VnFcnCallUtil::suppressArgumentControl(&d));
    d.setRapidAccelSimStatus(5);
    EXPECT_TRUE(VnFcnCallUtil::suppressArgumentControl(&d));
    d.setRapidAccelSimStatus(0);
    d.setModelRefTargetType(1);
    EXPECT_TRUE(VnFcnCallUtil::suppressArgumentControl(&d));
    d.setModelRefTargetType(2);
    VNCompBD& compiled = b.compile();
    EXPECT_FALSE(VnFcnCallUtil::suppressArgumentControl(&d));
    compiled.setModeField(2);
    EXPECT_TRUE(VnFcnCallUtil::suppressArgumentControl(&d));
    EXPECT_FALSE(VnFcnCallUtil::suppressArgumentControl(nullptr));
}

TEST_F(FcnCallPortQueriesTest, BlockPredicatesOfSFunctionsSinksAndCompiledDestinations)
{
    vntest::TestBlock& sfcn = b.block(SFUNCTION_BLOCK, u"SF", 1, 1);
    SFcnRec rec;
    sfcn.setSFcnInfo(&rec);
    SetSFcnAcceptsFcnCallInputs(&sfcn);
    EXPECT_FALSE(VnFcnCallUtil::IsHiddenRootInportFcnCallSFcn(&sfcn)) << "not synthesized";
    sfcn.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
    EXPECT_TRUE(VnFcnCallUtil::IsHiddenRootInportFcnCallSFcn(&sfcn));
    EXPECT_TRUE(VnFcnCallUtil::IsHiddenRootInportFcnCallBlk(&b.block(static_cast<InternalBlockTypeEnum>(113), u"Gen", 0, 1)));
    EXPECT_FALSE(VnFcnCallUtil::IsInsertedInitBlkForVantricFunctionConnections(&sfcn));
    sfcn.setGrParamValue(0, "sfun_private_function_caller");
    EXPECT_TRUE(VnFcnCallUtil::IsInsertedInitBlkForVantricFunctionConnections(&sfcn));

    vntest::TestBlock& logger = b.block(CONSTANT_BLOCK, u"Log", 1, 0);
    EXPECT_FALSE(VnFcnCallUtil::IsValidVantricFunctionSink(&logger));
    logger.answers.isLoggingBlock = true;
    EXPECT_TRUE(VnFcnCallUtil::IsValidVantricFunctionSink(&logger));
    EXPECT_TRUE(VnFcnCallUtil::IsValidVantricFunctionSink(&b.block(OUTPORT_BLOCK, u"Out", 1, 0)));
    EXPECT_TRUE(VnFcnCallUtil::IsValidVantricFunctionSink(&b.block(static_cast<InternalBlockTypeEnum>(37), u"Sink", 1, 0)));

    struct Case {
        VNBlock* block;
        int code;
    };
    auto ss = b.subsystem(u"S", 1, 0);
    VNBlock& core = b.block(CONSTANT_BLOCK, u"K", 1, 1);
    for (const Case c : {Case{ss.block, 0}, Case{&sfcn, 2}, Case{&core, 4}}) {
        EXPECT_EQ(VnFcnCallUtil::GetCompFcnCallDestinationType(c.block), 5) << "flag clear";
        c.block->setCompIsFcnCallDestination(true);
        EXPECT_EQ(VnFcnCallUtil::GetCompFcnCallDestinationType(c.block), c.code);
    }
    EXPECT_TRUE(VnFcnCallUtil::CompBlockIsFcnCallSubsys(ss.block));
    EXPECT_FALSE(VnFcnCallUtil::CompBlockIsFcnCallSubsys(&core));
    EXPECT_FALSE(VnFcnCallUtil::IsPeriodicFcnCall(&core, -1));
    EXPECT_FALSE(VnFcnCallUtil::IsVantricFunctionInputPort(&core, 0));
}

TEST_F(FcnCallPortQueriesTest, SourceRatesLookThroughSynthesizedBlocksAndLeaveGroundedSourcesOut)
{
    using vnexec::execspec::sampletime::SampleTime;
    VNBlock& dst = b.block(CONSTANT_BLOCK, u"Dst", 1, 0);
    VNBlock& a = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    VNBlock& through = b.block(static_cast<InternalBlockTypeEnum>(59), u"Hidden", 2, 1);
    through.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
    VNBlock& c = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    VNBlock& ground = b.block(GROUND_BLOCK, u"G", 0, 1);
    VNBlock& d = b.block(CONSTANT_BLOCK, u"D", 0, 1);
    b.compile();
    dst.getCompilerData()->addActSrc(0, VneActSrc(&a, 0, 0, 1, 0, 1));
    dst.getCompilerData()->addActSrc(0, VneActSrc(&through, 0, 0, 1, 1, 1));
    dst.getCompilerData()->addActSrc(0, VneActSrc(&d, 0, 0, 1, 2, 1));
    through.getCompilerData()->addActSrc(0, VneActSrc(&c, 0, 0, 1, 0, 1));
    through.getCompilerData()->addActSrc(1, VneActSrc(&ground, 0, 0, 1, 0, 1));
    const auto fast = SampleTime::create(0.1, 0.0);
    const auto slow = SampleTime::create(1.0, 0.0);
    BlockSamplingInfo::setOutputPortRate(&a, 0, fast);
    BlockSamplingInfo::setOutputPortRate(&c, 0, std::make_shared<vnexec::execspec::sampletime::WrapperSampleTime>(slow));
    BlockSamplingInfo::setOutputPortRate(&ground, 0, SampleTime::create(std::numeric_limits<double>::infinity(), 0.0));
    BlockSamplingInfo::setOutputPortRate(&d, 0, fast);
    std::vector<VnFcnCallUtil::SrcCompTs> result(3);
    VnFcnCallUtil::GetNonGroundedSrcCompTs(&dst, 0, result);
    ASSERT_EQ(result.size(), 3u) << "the grounded source is left out";
    EXPECT_EQ(result[0], (VnFcnCallUtil::SrcCompTs{fast, &a, 0, &dst, 0}));
    EXPECT_EQ(result[1], (VnFcnCallUtil::SrcCompTs{slow, &c, 0, &dst, 0})) << "the wrapped rate, found through";
    EXPECT_EQ(result[2], (VnFcnCallUtil::SrcCompTs{fast, &d, 0, &dst, 0}));
}

} // namespace

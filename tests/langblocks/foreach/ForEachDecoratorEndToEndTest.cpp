// A masked For Each subsystem with two gains and a partitioned mask parameter, built with the
// diagram builder: the For Each block enters through the graph-add path and brings its decorator;
// the subsystem's own parameter evaluation goes through its decorator list, which evaluates the two
// gains once per iteration between the engine's iteration brackets; after compilation the engine
// sizes and fills the per-iteration caches and finds the hidden core's memory.

#include "langblocks/foreach/ForEachDecorator.hpp"
#include "langblocks/foreach/MaskPrmPartitionSettings.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/paramengine/VnVariable.hpp"
#include "platform/blockdiagram/paramengine/VnWorkspace.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using List = VNImplicitIteratorPrmDescList;
using Util = VNImplicitIteratorUtil;
using SSUtil = VNImplicitIterSSUtil;

class ForEachDecoratorEndToEndTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts contexts;
};

TEST_F(ForEachDecoratorEndToEndTest, AMaskedSubsystemEvaluatesItsGainsOncePerIterationThenSizesItsCaches)
{
    VNBlock& u = b.block(CONSTANT_BLOCK, u"U", 0, 1);
    VNBlock& sink = b.block(DATATYPECONVERSION_BLOCK, u"Sink", 1, 0);
    auto ss = b.subsystem(u"FE", 1, 1);
    auto& S = *static_cast<SubsystemBlock*>(ss.block);
    S.setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    S.setGrMask(std::make_unique<VNMaskInterface>(u"masked", std::vector<std::u16string>{u"K"}));
    VNBlock& gain1 = b.block(DATATYPECONVERSION_BLOCK, u"Gain1", 1, 1, ss.graph);
    VNBlock& gain2 = b.block(DATATYPECONVERSION_BLOCK, u"Gain2", 1, 1, ss.graph);
    VNBlock& sfcn = b.block(SFUNCTION_BLOCK, u"Kernel", 0, 0, ss.graph);
    b.connect(u, 0, S, 0);
    b.connect(S, 0, sink, 0);
    b.connect(*ss.inport(0), 0, gain1, 0);
    b.connect(gain1, 0, gain2, 0);
    b.connect(gain2, 0, *ss.outport(0), 0);
    ss.inport(0)->setGrEnumParamValue(InportBlockPrmDescs::PARTITION, 1);

    // The For Each block through the graph-add path: the decorator comes with it.
    auto& fe = static_cast<VNImplicitIteratorBlock&>(b.add(FOREACH_BLOCK, u"For Each", 0, 0, ss.graph));
    ASSERT_NE(S.getDecoratorList().FindIterator(), S.getDecoratorList().end());
    EXPECT_EQ(*S.getDecoratorList().FindIterator(), ForEachDecorator::getInstance());
    EXPECT_EQ(contexts.engine.rec.count("forEachSubsystemAdded"), 1U);

    // K (1 x 6) partitioned along dimension 2 by 2: three iterations.
    fe.setGrEnumParamValue(List::STATE_HANDLING, 1);
    SSUtil::GetMaskPrmPartitionSettings(&S)->fPartitionChoices = {1};
    fe.setGrParamValue(List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION, "[2]");
    fe.setGrParamValue(List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE, "[2]");
    ASSERT_EQ(fe.EvalBlockOneParamInDravex(List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION, 0, false), nullptr);
    ASSERT_EQ(fe.EvalBlockOneParamInDravex(List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE, 0, false), nullptr);
    contexts.engine.rec.answer<int>("getMaskPrmNumDims", 2);
    contexts.engine.rec.answerWith("getMaskPrmDims", [](const vntest::RecordedCall& call) {
        *call.arg<std::vector<int>*>(2) = {1, 6};
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
    b.blockContext().rec.answerWith("querySimStatusSetting", [](const vntest::RecordedCall& call) {
        return call.arg<int>(1) == 0 || call.arg<int>(1) == 1;
    });
    fe.EvalDlgPrms(1);
    fe.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    ASSERT_EQ(SSUtil::GetNumIters(&S), 3);
    ASSERT_TRUE(SSUtil::HasIterMaskPrm(&S));

    // Compiled: the iteration work variable registered, the partitioned input contiguous, the
    // simulation record's work variable where the iteration count goes.
    b.setWidth(u, false, 0, 6);
    b.compile();
    SSUtil::SetNumIters(&S, 3);
    fe.DoPostPropagationTasks();
    S.getDecoratorList().PostDoPostPropagationTasks(&S);
    EXPECT_TRUE(S.getCompContigInputRequired(0));
    b.createExecutionBlocks();
    vnSimBlock_tag* record = b.diagram().getCompBD()->getExecBD()->getSimBlockForBlock(&fe);
    ASSERT_NE(record, nullptr);
    std::int32_t iterationCount = -1;
    record->dwork = &iterationCount;

    // The root diagram's engine data asks for per-iteration evaluation; the gains are the targets.
    VnWorkspace workspace;
    VNRootBD::EngineData& data = b.diagram().makeEngineData();
    data.statusByte = VNRootBD::ENGINE_EVAL_PER_ITERATION;
    data.currentSubsysWorkspace = &workspace;
    SSUtil::SetEvalParamsLoopTarget(&S, {&gain1, &gain2});
    std::vector<int> countsSeen;
    contexts.engine.rec.answerWith("evalBlockParams", [&](const vntest::RecordedCall& call) {
        if (call.arg<VNBlock*>(0) == &gain1) {
            countsSeen.push_back(Util::GetCurrentIterCnt(&fe));
            EXPECT_TRUE(SSUtil::GetIsInEvalParamsLoop(&S));
            EXPECT_EQ(data.currentSubsysWorkspace, nullptr) << "detached while the loop runs";
        }
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
    contexts.engine.rec.clearCalls();
    b.diagram().setEvalChildrenRequested(true);
    b.diagram().setSimulationStatus(2);
    S.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});

    std::vector<std::string> loop;
    const std::set<std::string> ops{"beginIteration", "endIteration", "evalBlockParams", "evalSubsystemChildren",
                                    "setMaskPrmIteration"};
    for (const vntest::RecordedCall& call : contexts.engine.rec.calls()) {
        if (ops.count(call.op) != 0) {
            loop.push_back(call.text());
        }
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        expected.insert(expected.end(), {"beginIteration(For Each, " + n + ")", "setMaskPrmIteration(FE, " + n + ")",
                                         "evalBlockParams(Gain2, false)", "evalBlockParams(Gain1, true)",
                                         "setMaskPrmIteration(FE, 0)", "endIteration(For Each, " + n + ")"});
    }
    EXPECT_EQ(loop, expected) << "no default evaluation once the decorator has evaluated";
    EXPECT_EQ(countsSeen, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(SSUtil::GetIsInEvalParamsLoop(&S));
    EXPECT_EQ(data.currentSubsysWorkspace, &workspace);

    // The icon shows the count once the diagram knows it.
    b.diagram().setStatusWord(b.diagram().getStatusWord() | 0x2000U);
    WinRec_tag window;
    const krrect blockRect{0, 0, 60, 80};
    S.getDecoratorList().PostDrawIcon(&S, &window, &blockRect, &blockRect);
    EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "DrawString(3)"), window.calls.end());

    // The engine sizes the caches after compilation and runs with them.
    int kernelData = 0;
    SimStruct_tag simStruct;
    simStruct.userData = &kernelData;
    vnSFcnInfo info;
    info.simStruct = &simStruct;
    SFcnRec rec;
    rec.info = &info;
    sfcn.setSFcnInfo(&rec);
    SSUtil::getSFcnBlks(&S) = {&sfcn};
    SSUtil::setUserDataCacheUnitSize(&S, 1);
    EXPECT_EQ(SSUtil::getUserDataCache(&S), (std::vector<void*>{&kernelData, &kernelData, &kernelData}));
    SSUtil::setExecDataCacheUnitSize(&S, 2);
    EXPECT_EQ(SSUtil::getExecDataCacheSize(&S), 6U);
    SSUtil::setEDPDataAttribsCloneCacheUnitSize(&S, 1);
    EXPECT_EQ(SSUtil::getEDPDataAttribsCloneCacheSize(&S), 3U);

    bdCompInfo* compiled = S.GetSubsystemCompInfo();
    ASSERT_NE(compiled, nullptr);
    compiled->setDWorkSize(32);
    compiled->setDWorkOffset(16);
    std::array<char, 128> dwork{};
    contexts.engine.dworkBase = dwork.data();
    EXPECT_EQ(Util::GetDWorkPtrForHiddenCoreSS(&fe), dwork.data() + 16);
    EXPECT_EQ(Util::GetDWorkCacheForHiddenCoreSS(&fe), dwork.data() + 48);
}

} // namespace

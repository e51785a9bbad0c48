// A masked For Each subsystem built with the diagram builder: the library's For Each block enters it
// through the graph-add path, is evaluated, given its port attributes, compiled and finished after
// propagation with the number of iterations the engine sets; its icon is drawn and its caches are
// sized and used as the engine's loop uses them.

#include "langblocks/foreach/MaskPrmPartitionSettings.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using List = VNImplicitIteratorPrmDescList;
using Util = VNImplicitIteratorUtil;
using SSUtil = VNImplicitIterSSUtil;

class ForEachBlockEndToEndTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts contexts;
};

TEST_F(ForEachBlockEndToEndTest, AMaskedSubsystemIteratesOverItsPartitionedInputAndMaskParameter)
{
    VNBlock& u = b.block(CONSTANT_BLOCK, u"U", 0, 1);
    VNBlock& v = b.block(CONSTANT_BLOCK, u"V", 0, 1);
    VNBlock& sink = b.block(DATATYPECONVERSION_BLOCK, u"Sink", 1, 0);
    auto ss = b.subsystem(u"FE", 2, 1);
    ss.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    ss.block->setGrMask(std::make_unique<VNMaskInterface>(u"masked", std::vector<std::u16string>{u"K"}));
    VNBlock& gain = b.block(DATATYPECONVERSION_BLOCK, u"Gain", 1, 1, ss.graph);
    VNBlock& active = b.block(CONSTANT_BLOCK, u"Active", 0, 1, ss.graph);
    b.connect(u, 0, *ss.block, 0);
    b.connect(v, 0, *ss.block, 1);
    b.connect(*ss.block, 0, sink, 0);
    b.connect(*ss.inport(0), 0, gain, 0);
    b.connect(gain, 0, *ss.outport(0), 0);
    ss.inport(0)->setGrEnumParamValue(InportBlockPrmDescs::PARTITION, 1);

    // The factory's block, through the graph-add path: the subsystem becomes a For Each subsystem.
    auto& fe = static_cast<VNImplicitIteratorBlock&>(b.add(FOREACH_BLOCK, u"For Each", 0, 0, ss.graph));
    ASSERT_EQ(ss.graph->getControlPortBlock(GRAPH_SLOT_ITERATOR), &fe);
    EXPECT_TRUE(SSUtil::IsForEachSS(ss.block));
    EXPECT_EQ(lbtest::raised([&] { b.add(FOREACH_BLOCK, u"Second", 0, 0, ss.graph); }).id,
              "Vantric:blocks:IteratorBlockExists");

    // Separate states, an active-iteration signal and the zero-based index shown.
    fe.setGrEnumParamValue(List::STATE_HANDLING, 1);
    fe.setGrBooleanParamValue(List::NEED_ACTIVE_ITERATION_SIGNAL, true);
    fe.setGrBooleanParamValue(List::SHOW_ITERATION_INDEX, true);
    fe.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    ASSERT_EQ(fe.getGrNumInputPorts(), 1);
    ASSERT_EQ(fe.getGrNumOutputPorts(), 1);
    b.connect(active, 0, fe, 0);

    // K (1 x 6) is partitioned along dimension 2 by 2: three iterations.
    VNImplicitIterSSUtil::GetMaskPrmPartitionSettings(ss.block)->fPartitionChoices = {1};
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
    // The engine derives the ports after each evaluation (the evaluation starts the state afresh).
    fe.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    EXPECT_EQ(Util::GetFirstIterInpIdx(&fe), 0);
    EXPECT_EQ(Util::GetFirstIterMaskPrmIdx(&fe), 0);
    EXPECT_EQ(SSUtil::GetNumIters(ss.block), 3);

    fe.InitOrCheckPreCompileData();
    EXPECT_EQ(fe.getPreCompInputPortDataType(0), 8);
    EXPECT_EQ(fe.getPreCompOutputPortDataType(0), 6);

    // Compiled; propagation gives the active signal three elements and the engine the count.
    b.setWidth(u, false, 0, 6);
    b.setWidth(active, false, 0, 3);
    b.setWidth(fe, true, 0, 3);
    b.compile();
    SSUtil::SetNumIters(ss.block, 3);
    EXPECT_EQ(lbtest::raised([&] { fe.DoPostPropagationTasks(); }), lbtest::Message{});
    ASSERT_GE(fe.getCompNumDWork(), 1);
    EXPECT_EQ(fe.getCompDWorkName(Util::GetIterCountDWorkIdx(&fe)), "itr");
    EXPECT_EQ(contexts.engine.rec.count("checkIterationNumberOutput"), 1U);

    // The icon.
    fe.getGrInputPort(0)->setLocationPoints(krpoint{0, 15}, krpoint{});
    fe.getGrOutputPort(0)->setLocationPoints(krpoint{60, 15}, krpoint{});
    WinRec_tag window;
    const krrect rect{0, 0, 30, 60};
    fe.Draw(&window, &rect);
    for (const char* text : {"DrawString(For Each)", "DrawString(iActive)", "DrawString(0 : N-1)"}) {
        EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), text), window.calls.end()) << text;
    }

    // The engine's loop: the hidden tables sized, a unit of execution data kept per iteration.
    Util::InitializeHiddenBlkCache(&fe);
    EXPECT_EQ(Util::GetImpIterSSInpDimsMode(&fe).mode, 0);
    Util::CacheHiddenSelectorBlk(&gain, &fe, 0);
    EXPECT_EQ(SSUtil::GetImplicitSelectorBlk(ss.block, 0), &gain);
    fe.setExecDataCacheUnitSize(2);
    VNImplicitIteratorBlock::IterCache& cache = fe.getExecDataCache();
    ASSERT_EQ(cache.slots.size(), 6U);
    int data[2] = {};
    for (int k = 0; k < 3; ++k) {
        void** unit = cache.slots.data() + static_cast<std::size_t>(k) * cache.unitSize;
        unit[0] = &data[0];
        unit[1] = k == 1 ? &data[1] : nullptr;
    }
    EXPECT_EQ(cache.slots[3], &data[1]) << "iteration 1, entry 1";
    EXPECT_EQ(cache.slots[5], nullptr);

    // The execution block does nothing of its own.
    b.createExecutionBlocks();
    VNExecBlock* exec = b.executionBlockOf(fe);
    ASSERT_NE(exec, nullptr);
    exec->Output(0);
    EXPECT_NE(dynamic_cast<VNImplicitIteratorExecBlock*>(exec), nullptr);
}

} // namespace

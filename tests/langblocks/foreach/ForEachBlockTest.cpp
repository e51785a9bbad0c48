// The For Each block itself: its factory, the ports its parameters switch on, the number of
// iterations its partitioned mask parameters imply, where it may be placed, its work vectors and
// signal checks after propagation, and its icon.

#include "langblocks/foreach/MaskPrmPartitionSettings.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using List = VNImplicitIteratorPrmDescList;
using Util = VNImplicitIteratorUtil;
using lbtest::Message;
using lbtest::raised;

class ForEachBlockTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts contexts;

    // A subsystem with a For Each block entered through the graph-add path.
    vntest::DiagramBuilder::Subsystem ss = withForEach(u"S", 2, 1);
    VNImplicitIteratorBlock& fe = *static_cast<VNImplicitIteratorBlock*>(ss.graph->getBlocks().back());

    vntest::DiagramBuilder::Subsystem withForEach(const std::u16string& name, int in, int out,
                                                  vnGraph* parent = nullptr)
    {
        auto made = b.subsystem(name, in, out, parent);
        made.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
        b.add(FOREACH_BLOCK, u"For Each", 0, 0, made.graph);
        return made;
    }

    // The engine's simulation-status settings that answer true.
    void statusOn(std::vector<int> settings)
    {
        b.blockContext().rec.answerWith("querySimStatusSetting", [settings](const vntest::RecordedCall& call) {
            return std::find(settings.begin(), settings.end(), call.arg<int>(1)) != settings.end();
        });
    }

    void set(int index, int value) { fe.setGrEnumParamValue(index, value); }
    void setOn(int index, bool on) { fe.setGrBooleanParamValue(index, on); }

    std::string path(const VNBlock* block) const { return fl::i18n::to_string(block->getFullPath(false)); }
};

TEST_F(ForEachBlockTest, TheFactoryMakesANamedBlockWithoutPortsThatTheGraphAddPathPutsInTheIteratorSlot)
{
    std::unique_ptr<VNBlock> made(VNImplicitIteratorBlock::CreateDefaultBlock(&b.blockContext()));
    EXPECT_EQ(made->getBlockType(), FOREACH_BLOCK);
    EXPECT_EQ(made->getName(), u"For Each");
    EXPECT_EQ(made->getGrNumInputPorts(), 0);
    EXPECT_EQ(made->getGrNumOutputPorts(), 0);
    EXPECT_EQ(made->getBlockFlags() & 0xA, 0xA);
    EXPECT_EQ((made->getAttribWord() >> 16) & 0x3, 1U);
    EXPECT_EQ(List::getInstance()->getValue_StateTypePrm(made.get(), true), 1) << "the list's default";

    EXPECT_EQ(ss.graph->getControlPortBlock(GRAPH_SLOT_ITERATOR), &fe);
    EXPECT_TRUE(VNImplicitIterSSUtil::IsForEachSS(ss.block));
}

TEST_F(ForEachBlockTest, PortLayoutFollowsTheStateHandlingAndShowSettings)
{
    struct Case {
        int stateHandling, stateReset;
        bool active, index, count, flag, resetFlag;
        int inputs, outputs;
        // Output data types in port order (index type 6 by default; flags 8).
        std::vector<int> outputTypes;
    };
    const Case cases[] = {
        {1, 0, true, true, false, false, false, 1, 1, {6}},
        {1, 2, false, false, false, false, true, 1, 1, {8}},
        {1, 2, true, false, false, false, false, 2, 0, {}},
        {1, 0, true, false, true, true, false, 1, 2, {6, 8}},
        {1, 2, true, true, true, true, true, 2, 4, {6, 6, 8, 8}},
        {0, 2, true, false, true, true, true, 0, 0, {}},
        {0, 1, true, true, true, true, true, 0, 1, {6}},
    };
    EXPECT_EQ(fe.getGrNumInputPorts(), 0);
    EXPECT_EQ(fe.getGrNumOutputPorts(), 0);
    for (const Case& c : cases) {
        set(List::STATE_HANDLING, c.stateHandling);
        set(List::STATE_RESET, c.stateReset);
        setOn(List::NEED_ACTIVE_ITERATION_SIGNAL, c.active);
        setOn(List::SHOW_ITERATION_INDEX, c.index);
        setOn(List::SHOW_ACTIVE_ITERATION_COUNT, c.count);
        setOn(List::SHOW_ACTIVE_ITERATION_FLAG, c.flag);
        setOn(List::SHOW_RESET_FLAG, c.resetFlag);
        fe.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
        EXPECT_EQ(fe.getGrNumInputPorts(), c.inputs) << c.stateHandling << "," << c.stateReset;
        EXPECT_EQ(fe.getGrNumOutputPorts(), c.outputs) << c.stateHandling << "," << c.stateReset;
        fe.InitOrCheckPreCompileData();
        std::vector<int> types;
        for (int o = 0; o < fe.getGrNumOutputPorts(); ++o) {
            types.push_back(fe.getPreCompOutputPortDataType(o));
        }
        EXPECT_EQ(types, c.outputTypes) << c.stateHandling << "," << c.stateReset;
        for (int i = 0; i < fe.getGrNumInputPorts(); ++i) {
            EXPECT_EQ(fe.getPreCompInputPortDataType(i), 8);
        }
    }
}

// ---- the icon ------------------------------------------------------------------------------------------

class ForEachIconTest : public ForEachBlockTest {
protected:
    std::vector<std::string> draw(int orientation = 0)
    {
        fe.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
        for (int i = 0; i < fe.getGrNumInputPorts(); ++i) {
            fe.getGrInputPort(i)->setLocationPoints(krpoint{.v = 30, .h = static_cast<std::int16_t>(20 + i)}, krpoint{});
        }
        for (int o = 0; o < fe.getGrNumOutputPorts(); ++o) {
            fe.getGrOutputPort(o)->setLocationPoints(krpoint{.v = static_cast<std::int16_t>(40 + o), .h = 80}, krpoint{});
        }
        fe.setGrOrientation(orientation);
        WinRec_tag window;
        const krrect rect{0, 0, 40, 100};
        fe.Draw(&window, &rect);
        return window.calls;
    }
    static bool has(const std::vector<std::string>& calls, const std::vector<std::string>& run)
    {
        return std::search(calls.begin(), calls.end(), run.begin(), run.end()) != calls.end();
    }
};

TEST_F(ForEachIconTest, LabelsTheActiveIterationInputAndTheIndexOutputByIndexBase)
{
    set(List::STATE_HANDLING, 1);
    setOn(List::NEED_ACTIVE_ITERATION_SIGNAL, true);
    setOn(List::SHOW_ITERATION_INDEX, true);
    set(List::INDEX_MODE, 0);
    std::vector<std::string> calls = draw();
    EXPECT_TRUE(has(calls, {"SetTextAlignment(1, 2)", "MoveTo(50, 20)", "DrawString(For Each)", "SetFont(9)"}));
    EXPECT_TRUE(has(calls, {"SetTextAlignment(0, 2)", "MoveTo(30, 30)", "DrawString(iActive)"}));
    EXPECT_TRUE(has(calls, {"SetTextAlignment(0, 2)", "MoveTo(90, 40)", "DrawString(0 : N-1)", "SetFont(10)"}));

    set(List::INDEX_MODE, 1);
    EXPECT_TRUE(has(draw(), {"DrawString(1 : N)"}));
}

TEST_F(ForEachIconTest, TheResetLabelGoesToTheFirstInputWithoutTheActiveSignalAndToTheSecondWithIt)
{
    set(List::STATE_HANDLING, 1);
    set(List::STATE_RESET, 2);
    setOn(List::SHOW_ITERATION_INDEX, false);
    setOn(List::NEED_ACTIVE_ITERATION_SIGNAL, false);
    EXPECT_TRUE(has(draw(), {"MoveTo(30, 30)", "DrawString(iReset)"}));
    setOn(List::NEED_ACTIVE_ITERATION_SIGNAL, true);
    const std::vector<std::string> both = draw();
    EXPECT_TRUE(has(both, {"MoveTo(30, 30)", "DrawString(iActive)"}));
    EXPECT_TRUE(has(both, {"MoveTo(31, 30)", "DrawString(iReset)"}));
}

TEST_F(ForEachIconTest, PortLabelsArePlacedByOrientation)
{
    struct Case {
        int orientation;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, {"SetTextAlignment(0, 2)", "MoveTo(30, 7)", "DrawString(x)"}},
        {1, {"SetTextAlignment(1, 2)", "MoveTo(20, 17)", "DrawString(x)"}},
        {2, {"SetTextAlignment(2, 2)", "MoveTo(10, 7)", "DrawString(x)"}},
        {3, {"SetTextAlignment(1, 2)", "MoveTo(20, -3)", "DrawString(x)"}},
        {4, {}},
    };
    for (const Case& c : cases) {
        WinRec_tag window;
        fe.DrawIOPortLabel(&window, c.orientation, krpoint{.v = 7, .h = 20}, 10, "x");
        EXPECT_EQ(window.calls, c.expected) << c.orientation;
    }
}

// ---- evaluation and the number of iterations ---------------------------------------------------------------

class ForEachIterationsTest : public ForEachBlockTest {
protected:
    // Mask parameters a, b, c, ... of the subsystem, partitioned as given; their sizes along the
    // partition dimension come from `sizes` (one list of dimension sizes per parameter).
    void maskParams(const std::vector<bool>& partitioned, const std::string& dims, const std::string& widths)
    {
        std::vector<std::u16string> names;
        for (std::size_t j = 0; j < partitioned.size(); ++j) {
            names.push_back(std::u16string(1, static_cast<char16_t>(u'a' + j)));
        }
        ss.block->setGrMask(std::make_unique<VNMaskInterface>(u"masked", names));
        MaskPrmPartitionSettings& record = *VNImplicitIterSSUtil::GetMaskPrmPartitionSettings(ss.block);
        record.fPartitionChoices.clear();
        for (bool on : partitioned) {
            record.fPartitionChoices.push_back(on ? 1 : 0);
        }
        fe.setGrParamValue(List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION, dims.c_str());
        fe.setGrParamValue(List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE, widths.c_str());
        ASSERT_EQ(fe.EvalBlockOneParamInDravex(List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION, 0, false), nullptr);
        ASSERT_EQ(fe.EvalBlockOneParamInDravex(List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE, 0, false), nullptr);
    }
    void valueDims(std::vector<std::vector<int>> sizes)
    {
        contexts.engine.rec.answerWith("getMaskPrmNumDims", [sizes](const vntest::RecordedCall& call) {
            return static_cast<int>(sizes.at(static_cast<std::size_t>(call.arg<int>(1))).size());
        });
        contexts.engine.rec.answerWith("getMaskPrmDims", [sizes](const vntest::RecordedCall& call) {
            *call.arg<std::vector<int>*>(2) = sizes.at(static_cast<std::size_t>(call.arg<int>(1)));
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
    }
    Message evaluate()
    {
        return raised([&] { fe.EvalDlgPrms(1); });
    }
    std::string ssPath() const { return path(ss.block); }
};

TEST_F(ForEachIterationsTest, PartitionedMaskParametersGiveTheNumberOfIterationsOrTheFirstMismatch)
{
    statusOn({0, 1});
    // a: 2 x 6 along dimension 2 by 2 -> 3; b: 3 along dimension 1 by 1 -> 3.
    maskParams({true, true}, "[2,1]", "[2,1]");
    valueDims({{2, 6}, {3, 1}});
    EXPECT_EQ(evaluate(), Message{});
    EXPECT_EQ(Util::GetNumIters(&fe), 3);
    EXPECT_EQ(Util::GetFirstIterMaskPrmIdx(&fe), 0);
    EXPECT_TRUE(Util::GetHasIterMaskPrm(&fe));

    struct Case {
        int size, width;
        Message expected;
    };
    const Case cases[] = {
        {4, 2, {"Vantric:blocks:ForEachSSMaskParamMismatchWithNumIters", {"c", ssPath(), "4", "1", "2", ssPath(), "2", "3"}}},
        {5, 2, {"Vantric:blocks:ForEachSSMaskParamInvalidPartWidth2", {"c", ssPath(), "5", "1", "2", "5"}}},
        {1, 2, {"Vantric:blocks:ForEachSSMaskParamInvalidPartWidth1", {"c", ssPath(), "1", "1", "2", "1"}}},
    };
    for (const Case& c : cases) {
        maskParams({true, true, true}, "[2,1,1]", "[2,1," + std::to_string(c.width) + "]");
        valueDims({{2, 6}, {3, 1}, {c.size, 1}});
        EXPECT_EQ(evaluate(), c.expected) << c.size << "/" << c.width;
    }
}

TEST_F(ForEachIterationsTest, ADimensionBeyondTheValueGivesOneIterationForWidthOneElseNone)
{
    statusOn({0, 1});
    maskParams({true}, "[3]", "[1]");
    valueDims({{4, 1}});
    EXPECT_EQ(evaluate(), Message{});
    EXPECT_EQ(Util::GetNumIters(&fe), 1);
    maskParams({true}, "[3]", "[2]");
    EXPECT_EQ(evaluate(), Message{});
    EXPECT_EQ(Util::GetNumIters(&fe), 0);
}

TEST_F(ForEachIterationsTest, NothingPartitionedIsRefusedAndAPartitionedInputAloneLeavesTheCountOpen)
{
    statusOn({0, 1});
    EXPECT_EQ(evaluate(), (Message{"Vantric:blocks:NoInputSignalOrMaskPrmForIteration",
                                   {ssPath(), path(&fe), path(&fe)}}));
    ss.inport(1)->setGrEnumParamValue(InportBlockPrmDescs::PARTITION, 1);
    EXPECT_EQ(evaluate(), Message{});
    EXPECT_EQ(Util::GetFirstIterInpIdx(&fe), 1);
    EXPECT_EQ(Util::GetNumIters(&fe), -1);
}

TEST_F(ForEachIterationsTest, NonPositivePartitionSettingsAreRefusedInBothPasses)
{
    // The first pass (a new compilation) checks dimension and width of every partitioned parameter.
    statusOn({0, 1});
    maskParams({false, true}, "[1,0]", "[1,1]");
    valueDims({{1, 1}, {6, 1}});
    EXPECT_EQ(evaluate(), (Message{"Vantric:blocks:ForEachSSMaskParamNonPositivePartDim", {"b", ssPath(), "0"}}));
    maskParams({false, true}, "[1,1]", "[1,0]");
    EXPECT_EQ(evaluate(), (Message{"Vantric:blocks:ForEachSSMaskParamNonPositivePartWidth", {"b", ssPath(), "0"}}));

    // A later evaluation outside that pass: a dimension of 0 is refused before the sizes are read.
    ss.inport(0)->setGrEnumParamValue(InportBlockPrmDescs::PARTITION, 1);
    maskParams({false, true}, "[1,1]", "[1,1]");
    EXPECT_EQ(evaluate(), Message{});
    statusOn({1});
    maskParams({false, true}, "[1,0]", "[1,1]");
    EXPECT_EQ(evaluate(), (Message{"Vantric:blocks:ForEachSSMaskParamNonPositivePartDim", {"b", ssPath(), "0"}}));
    EXPECT_EQ(contexts.engine.rec.count("getMaskPrmDims"), 1U) << "only the valid pass read sizes";
}

TEST_F(ForEachIterationsTest, WithoutACompilingEvaluationTheMaskParametersAreNotChecked)
{
    statusOn({});
    Util::SetNumIters(&fe, 7);
    EXPECT_EQ(evaluate(), Message{});
    EXPECT_EQ(Util::GetNumIters(&fe), 7) << "no reset either";

    // A new compilation finds the partitioned parameter but reads no sizes yet.
    statusOn({0});
    maskParams({true}, "[1]", "[2]");
    valueDims({{5, 1}});
    EXPECT_EQ(evaluate(), Message{});
    EXPECT_EQ(Util::GetNumIters(&fe), -1);
    EXPECT_EQ(contexts.engine.rec.count("getMaskPrmDims"), 0U);
    // The engine's evaluation for a compilation checks them.
    b.blockContext().rec.answer<bool>("isEvaluatingForCompile", true);
    EXPECT_EQ(evaluate().id, "Vantric:blocks:ForEachSSMaskParamInvalidPartWidth2");
}

// ---- placement ----------------------------------------------------------------------------------------------

TEST_F(ForEachBlockTest, PlacementChecksComeInOrder)
{
    std::unique_ptr<VNBlock> other(VNImplicitIteratorBlock::CreateDefaultBlock(&b.blockContext()));
    auto controlled = b.subsystem(u"C", 1, 1);
    b.addControlPort(controlled, CONTROLPORT_ENABLE);
    auto plain = b.subsystem(u"P", 1, 1);
    vnGraph* root = b.diagram().getRootGraph();

    EXPECT_EQ(raised([&] { other->checkCanAddToGraph(true, ss.graph); }),
              (Message{"Vantric:blocks:NoRootIteratorBlocks", {}}))
        << "before the graph's own checks";
    EXPECT_EQ(raised([&] { other->checkCanAddToGraph(false, controlled.graph); }),
              (Message{"Vantric:blocks:InvIteratorBlock", {fl::i18n::to_string(controlled.graph->getFullPath(false))}}));
    EXPECT_EQ(raised([&] { other->checkCanAddToGraph(false, ss.graph); }),
              (Message{"Vantric:blocks:IteratorBlockExists", {fl::i18n::to_string(ss.graph->getFullPath(false))}}));
    plain.graph->setFlagByte(static_cast<std::uint8_t>(plain.graph->getFlagByte() | vnGraph::GRAPH_FLAG_OBSERVER));
    EXPECT_EQ(raised([&] { other->checkCanAddToGraph(false, plain.graph); }),
              (Message{"Vantric:Observer:ObserverCannotHaveForForEachWhileIterator",
                       {fl::i18n::to_string(plain.graph->getFullPath(false))}}));
    plain.graph->setFlagByte(static_cast<std::uint8_t>(plain.graph->getFlagByte() & ~vnGraph::GRAPH_FLAG_OBSERVER));
    EXPECT_EQ(raised([&] { other->checkCanAddToGraph(false, plain.graph); }), Message{});
    EXPECT_EQ(raised([&] { other->checkCanAddToGraph(true, root); }).id, "Vantric:blocks:NoRootIteratorBlocks");
}

// ---- after propagation --------------------------------------------------------------------------------------

TEST_F(ForEachBlockTest, TheActiveIterationSignalMustHaveOneElementPerIteration)
{
    set(List::STATE_HANDLING, 1);
    setOn(List::NEED_ACTIVE_ITERATION_SIGNAL, true);
    setOn(List::SHOW_ITERATION_INDEX, false);
    fe.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    b.setWidth(fe, true, 0, 4);
    b.compile();
    Util::SetNumIters(&fe, 3);
    EXPECT_EQ(raised([&] { fe.DoPostPropagationTasks(); }),
              (Message{"Vantric:blocks:InvalidActSigSize", {"4", "3", path(ss.block), path(&fe)}}));
    Util::SetNumIters(&fe, 4);
    EXPECT_EQ(raised([&] { fe.DoPostPropagationTasks(); }), Message{});
}

TEST_F(ForEachBlockTest, TheIterationCountWorkVectorIsRegisteredAndTheMarkerWidensPerCall)
{
    b.compile();
    set(List::STATE_HANDLING, 1);
    setOn(List::SHOW_ITERATION_INDEX, false);
    fe.DoPostPropagationTasks();
    ASSERT_EQ(fe.getCompNumDWork(), 1);
    EXPECT_EQ(fe.getCompDWorkName(0), "itr");
    EXPECT_EQ(fe.getCompDWorkWidth(0), 1);
    EXPECT_EQ(fe.getCompDWork(0).dataType, 6);
    EXPECT_EQ(fe.getCompDWorkUsageFlag(0), 2);
    EXPECT_EQ(Util::GetIterCountDWorkIdx(&fe), 0);
    EXPECT_EQ(Util::GetActiveIterCountDWorkIdx(&fe), 0);
    EXPECT_TRUE(fe.getCompCanEmitIR());

    // A plain block asking for marker elements.
    VNBlock& marker = b.block(CONSTANT_BLOCK, u"M", 0, 1, ss.graph);
    b.compile();
    int element = -7;
    EXPECT_EQ(Util::vnAddDWorkToIteratorBlock(&marker, &element), nullptr);
    EXPECT_EQ(element, 0);
    EXPECT_EQ(marker.getCompDWorkName(0), "IterationMarker");
    EXPECT_EQ(marker.getCompDWorkWidth(0), 1);
    EXPECT_EQ(marker.getCompDWork(0).dataType, 3);
    EXPECT_EQ(Util::vnAddDWorkToIteratorBlock(&marker, &element), nullptr);
    EXPECT_EQ(element, 1);
    EXPECT_EQ(marker.getCompDWorkWidth(0), 2);
    EXPECT_EQ(marker.getCompNumDWork(), 1);
}

TEST_F(ForEachBlockTest, AResetAtStartInsideAnotherIteratorTakesAMarkerElementFirst)
{
    auto inner = withForEach(u"Inner", 1, 1, ss.graph);
    auto& innerFe = *static_cast<VNImplicitIteratorBlock*>(inner.graph->getBlocks().back());
    EXPECT_TRUE(Util::IterBlkHasParentIteratorBlock(&innerFe));
    EXPECT_FALSE(Util::IterBlkHasParentIteratorBlock(&fe));
    EXPECT_FALSE(Util::IterBlkHasParentIteratorBlock(inner.block)) << "its own subsystem does not count";
    b.compile();
    innerFe.setGrEnumParamValue(List::STATE_HANDLING, 0);
    innerFe.setGrEnumParamValue(List::STATE_RESET, 1);
    innerFe.DoPostPropagationTasks();
    ASSERT_EQ(innerFe.getCompNumDWork(), 2);
    EXPECT_EQ(innerFe.getCompDWorkName(0), "IterationMarker");
    EXPECT_EQ(innerFe.getCompDWorkName(1), "itr");
    EXPECT_EQ(Util::GetIterCountDWorkIdx(&innerFe), 1);
}

TEST_F(ForEachBlockTest, UnderTheCodeGenerationSettingsTheActiveCountAndTheNumberOfIterationsGetTheirOwn)
{
    statusOn({0, 7});
    set(List::STATE_HANDLING, 1);
    setOn(List::NEED_ACTIVE_ITERATION_SIGNAL, true);
    setOn(List::SHOW_ITERATION_INDEX, false);
    ss.block->setGrMask(std::make_unique<VNMaskInterface>(u"masked", std::vector<std::u16string>{u"k", u"q"}));
    VNImplicitIterSSUtil::GetMaskPrmPartitionSettings(ss.block)->fPartitionChoices = {0, 1};
    contexts.engine.rec.answer<int>("getMaskPrmNumDims", -1);
    // The engine's order: the evaluation (which starts the iteration state afresh), then the ports.
    fe.EvalDlgPrms(1);
    fe.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    ASSERT_EQ(Util::GetFirstIterMaskPrmIdx(&fe), 1);
    b.compile();
    Util::SetNumIters(&fe, 1);
    fe.DoPostPropagationTasks();
    ASSERT_EQ(fe.getCompNumDWork(), 3);
    EXPECT_EQ(fe.getCompDWorkName(1), "ivar");
    EXPECT_EQ(fe.getCompDWorkName(2), "numIters");
    EXPECT_EQ(Util::GetIterCountDWorkIdx(&fe), 0);
    EXPECT_EQ(Util::GetActiveIterCountDWorkIdx(&fe), 1);
    EXPECT_EQ(Util::GetNumItersDWorkIdx(&fe), 2);
    EXPECT_EQ(Util::GetCGVarForPartitionedMaskPrm(&fe, 1), nullptr) << "one slot per mask parameter";
}

TEST_F(ForEachBlockTest, ARefreshRebuildsAnOpenDialogAndRedrawsTheBlock)
{
    const int before = fe.getGrDynamicInfo()->dialogRebuilds;
    contexts.engine.rec.clearCalls();
    fe.RefreshUIDialog();
    EXPECT_EQ(fe.getGrDynamicInfo()->dialogRebuilds, before + 1);
    EXPECT_EQ(contexts.engine.rec.count("refreshBlock"), 1U);
}

TEST_F(ForEachBlockTest, ACloneKeepsTheParametersButNoIterationState)
{
    set(List::STATE_RESET, 2);
    Util::SetNumIters(&fe, 5);
    Util::InitializeHiddenBlkCache(&fe);
    Util::CacheHiddenSelectorBlk(ss.inport(0), &fe, 0);
    std::unique_ptr<VNBlock> copy(fe.Clone());
    EXPECT_EQ(List::getInstance()->getValue_StateResetPrm(copy.get(), true), 2);
    EXPECT_EQ(Util::GetNumIters(copy.get()), -1);
    EXPECT_EQ(Util::GetHiddenSelectorBlk(copy.get(), 0), nullptr);
}

TEST(ForEachBlockStrings, ClearStrArraySkipsNullEntriesAndEmptiesTheVector)
{
    std::vector<char*> none;
    VNImplicitIteratorBlock::ClearStrArray(none);
    EXPECT_TRUE(none.empty());
    std::vector<char*> some{strdup("a"), nullptr, strdup("b")};
    VNImplicitIteratorBlock::ClearStrArray(some);
    EXPECT_TRUE(some.empty());
}

} // namespace

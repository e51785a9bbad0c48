/*
 * Tests the state a For Each block keeps for its subsystem during a compilation, and the queries
 * made of it. The fixture puts the block with its dialog and defaults into the iterator slot; the
 * tests write state through VNImplicitIteratorUtil and read it back from the block, from the
 * subsystem around it, or through the selector of an Inport. Evaluating the dialog parameters
 * starts this state afresh, so run selections are set after it. Two further groups cover the
 * packaging query over nested subsystems and how an assignment block passes on its dimensions
 * mode.
 */
#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"

#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/blockcore/DialogInfoUtilities.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "langblocks/foreach/VNImplicitIOUtil.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "platform/blockdiagram/typesystem/VnPropagatedInfo.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/TestBlock.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using List = VNImplicitIteratorPrmDescList;
using Util = VNImplicitIteratorUtil;

class VNImplicitIteratorBlockTest : public lbtest::LangBlocksTest {
protected:
    // A For Each block with the list's dialog and defaults in the iterator slot of the subsystem.
    VNImplicitIteratorBlock& forEachIn(const vntest::DiagramBuilder::Subsystem& ss)
    {
        // The unique_ptr hands ownership to the diagram builder; the fixture and the tests keep
        // just a reference, so they must not delete the block.
        auto& block = b.adopt(std::make_unique<VNImplicitIteratorBlock>(&b.blockContext()), u"For Each", ss.graph);
        List* list = List::getInstance();
        BlockUtilities::DialogInfoUtilities::setPrmDescArray(block.getDialogInfo(), list->getPrmDescs(),
                                                             list->getNumPrmDescs());
        // The value storage gets one entry per parameter before the defaults are written into it,
        // and the block enters the iterator slot once it is fully set up.
        block.setGrDynamicInfo(VNRootBlock::CreateAndInitDynamicInfo(List::NUM_PRMS));
        List::setDefaultValues(&block);
        ss.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, &block);
        return block;
    }
};

TEST_F(VNImplicitIteratorBlockTest, ANewBlockHasNoIterationStateAndNamesItsHiddenBlockTypes)
{
    auto ss = b.subsystem(u"S", 2, 1);
    VNImplicitIteratorBlock& fe = forEachIn(ss);
    EXPECT_EQ(fe.getBlockType(), FOREACH_BLOCK);
    // The value -1 marks an index or count that is not known yet. Zero could not serve, because
    // input indices start at 0 and it would name the first input.
    EXPECT_EQ(Util::GetFirstIterInpIdx(&fe), -1);
    EXPECT_EQ(Util::GetFirstIterMaskPrmIdx(&fe), -1);
    EXPECT_FALSE(Util::GetHasIterMaskPrm(&fe));
    EXPECT_EQ(Util::GetIterCountDWorkIdx(&fe), -1);
    EXPECT_EQ(Util::GetActiveIterCountDWorkIdx(&fe), -1);
    EXPECT_EQ(Util::GetNumItersDWorkIdx(&fe), -1);
    EXPECT_EQ(Util::GetNumIters(&fe), -1);
    EXPECT_EQ(Util::GetSymbolicExprForNumIters(&fe), -1);
    EXPECT_EQ(Util::GetHiddenCoreSS(&fe), nullptr);
    // Before the hidden tables are sized, every slot reads as null.
    EXPECT_EQ(Util::GetHiddenSelectorBlk(&fe, 1), nullptr);
    EXPECT_EQ(Util::GetHiddenAssignmentBlk(&fe, 0), nullptr);
    EXPECT_FALSE(Util::GetSSContainingBlkRunInVantricForAccel(&fe));
    EXPECT_EQ(Util::GetDefaultImplicitSelectorType(&fe), 64);
    EXPECT_EQ(Util::GetDefaultImplicitAssignmentType(&fe), 63);

    Util::SetNumIters(&fe, 4);
    Util::SetSymbolicExprForNumIters(&fe, 7);
    EXPECT_EQ(Util::GetNumIters(&fe), 4);
    EXPECT_EQ(Util::GetSymbolicExprForNumIters(&fe), 7);
    // A copy belongs to no compilation yet.
    std::unique_ptr<VNBlock> copy(fe.Clone());
    // The original holds 4 at this point and the clone reads -1, so the iteration count is not
    // carried over by cloning.
    EXPECT_EQ(Util::GetNumIters(copy.get()), -1);
}

TEST_F(VNImplicitIteratorBlockTest, KindQueriesOfTheHiddenBlocks)
{
    EXPECT_TRUE(VNImplicitSelectorUtil::IsImplicitSelector(&b.block(IMPLICITSELECTOR_BLOCK, u"Sel")));
    EXPECT_FALSE(VNImplicitSelectorUtil::IsImplicitSelector(&b.block(IMPLICITASSIGNMENT_BLOCK, u"Asg")));
    EXPECT_TRUE(VNImplicitAssignmentUtil::IsImplicitAssignment(&b.block(IMPLICITASSIGNMENT_BLOCK, u"Asg2")));
    EXPECT_FALSE(VNImplicitAssignmentUtil::IsImplicitAssignment(&b.block(FOREACH_BLOCK, u"FE")));
    EXPECT_FALSE(VNImplicitSelectorUtil::IsImplicitSelector(nullptr));
    EXPECT_FALSE(VNImplicitAssignmentUtil::IsImplicitAssignment(nullptr));
}

TEST_F(VNImplicitIteratorBlockTest, HiddenTablesAreSizedToTheSubsystemPortsAndStartEmptyEachTime)
{
    auto ss = b.subsystem(u"S", 3, 2);
    VNImplicitIteratorBlock& fe = forEachIn(ss);
    VNBlock& selector = b.block(IMPLICITSELECTOR_BLOCK, u"Sel", 1, 1, ss.graph);
    VNBlock& assignment = b.block(IMPLICITASSIGNMENT_BLOCK, u"Asg", 1, 1, ss.graph);
    VNBlock& core = b.block(SUBSYSTEM_BLOCK, u"Core", 0, 0, ss.graph);

    // Set to true first, so that the false read after the initialization shows a reset and not
    // merely an untouched initial value.
    Util::SetSSContainingBlkRunInVantricForAccel(&fe, true);
    Util::InitializeHiddenBlkCache(&fe);
    EXPECT_FALSE(Util::GetSSContainingBlkRunInVantricForAccel(&fe));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Util::GetHiddenSelectorBlk(&fe, i), nullptr) << i;
    }
    // Selectors are kept by input and assignments by output, both counted from 0. With three
    // inputs and two outputs, the indices 2 and 1 used here are the last slots of their tables.
    Util::CacheHiddenSelectorBlk(&selector, &fe, 2);
    Util::CacheHiddenAssignmentBlk(&assignment, &fe, 1);
    Util::CacheHiddenCoreSS(&core, &fe);
    EXPECT_EQ(Util::GetHiddenSelectorBlk(&fe, 2), &selector);
    // A neighbouring slot must stay null, which shows that a block is entered at its own index
    // alone.
    EXPECT_EQ(Util::GetHiddenSelectorBlk(&fe, 0), nullptr);
    EXPECT_EQ(Util::GetHiddenAssignmentBlk(&fe, 1), &assignment);
    EXPECT_EQ(Util::GetHiddenAssignmentBlk(&fe, 0), nullptr);
    EXPECT_EQ(Util::GetHiddenCoreSS(&fe), &core);

    // The next compilation starts with empty tables again.
    Util::InitializeHiddenBlkCache(&fe);
    EXPECT_EQ(Util::GetHiddenSelectorBlk(&fe, 2), nullptr);
    EXPECT_EQ(Util::GetHiddenAssignmentBlk(&fe, 1), nullptr);
}

TEST_F(VNImplicitIteratorBlockTest, EnableStatesFollowStateHandlingAndStateReset)
{
    struct Case {
        int stateHandling;
        int stateReset;
        int expected;
    };
    // Each row is state handling, state reset, expected value. With handling 1 the result is 2
    // unless the reset is 2, which gives 0; with handling 0 only reset 1 gives a nonzero result,
    // namely 1. So {1, 1} yields 2 while {0, 1} yields 1, and the same reset choice means
    // different things under the two handlings.
    const Case cases[] = {{1, 2, 0}, {1, 0, 2}, {1, 1, 2}, {0, 1, 1}, {0, 0, 0}, {0, 2, 0}};
    auto ss = b.subsystem(u"S", 1, 1);
    VNImplicitIteratorBlock& fe = forEachIn(ss);
    for (const Case& c : cases) {
        fe.setGrEnumParamValue(List::STATE_HANDLING, c.stateHandling);
        fe.setGrEnumParamValue(List::STATE_RESET, c.stateReset);
        EXPECT_EQ(Util::GetEnableStatesVal(&fe), c.expected) << c.stateHandling << "," << c.stateReset;
        // The reset signal needs both settings: {1, 2} asks for it, but {0, 2} does not, although
        // the reset choice is the same.
        EXPECT_EQ(Util::NeedResetSignal(&fe), c.stateHandling == 1 && c.stateReset == 2);
        EXPECT_EQ(Util::GetMaintainStatePerIterVal(&fe), c.stateHandling == 1);
        EXPECT_EQ(Util::PrmDescMaintainStatePerIter(&fe), c.stateHandling == 1);
    }
}

TEST_F(VNImplicitIteratorBlockTest, ParameterEvaluationFindsTheFirstPartitionedInputAndSizesTheRunSelections)
{
    auto ss = b.subsystem(u"S", 3, 1);
    VNImplicitIteratorBlock& fe = forEachIn(ss);
    // Input 0 keeps its initial setting while 1 and 2 are partitioned, so the search has to skip
    // one input and then stop at the lower of two candidates.
    ss.inport(1)->setGrEnumParamValue(InportBlockPrmDescs::PARTITION, 1);
    ss.inport(2)->setGrEnumParamValue(InportBlockPrmDescs::PARTITION, 1);
    Util::CacheDescSysIdx(&fe, 5);
    Util::CacheCallGraphSysIdx(&fe, 6);
    Util::CacheCallGraphSysIdx(&fe, 8);
    EXPECT_EQ(Util::GetCallGraphSysIdx(&fe), (std::vector<std::int32_t>{6, 8}));
    Util::SetNumIters(&fe, 3);

    // A new compilation's evaluation (the engine's simulation-status setting 0).
    b.blockContext().rec.answer<bool>("querySimStatusSetting", true);
    // This one call finds index 1, empties both system index lists, which held {5} and {6, 8}, and
    // puts the iteration count of 3 back to -1.
    fe.EvalDlgPrms(0);
    EXPECT_EQ(Util::GetFirstIterInpIdx(&fe), 1);
    EXPECT_TRUE(Util::GetDescSysIdx(&fe).empty());
    EXPECT_TRUE(Util::GetCallGraphSysIdx(&fe).empty());
    EXPECT_EQ(Util::GetNumIters(&fe), -1);

    // One flag set leaves the other seven of that input, and the other inputs, alone.
    Util::SetRunSelectionInUpdate(&fe, 2, true);
    EXPECT_TRUE(Util::GetRunSelectionInUpdate(&fe, 2));
    EXPECT_FALSE(Util::GetRunSelectionInOutput(&fe, 2));
    EXPECT_FALSE(Util::GetRunSelectionInDerivatives(&fe, 2));
    EXPECT_FALSE(Util::GetRunSelectionInComputeContZC(&fe, 2));
    EXPECT_FALSE(Util::GetRunSelectionInConstraints(&fe, 2));
    EXPECT_FALSE(Util::GetRunSelectionInForcingFunction(&fe, 2));
    EXPECT_FALSE(Util::GetRunSelectionInMassMatrix(&fe, 2));
    EXPECT_FALSE(Util::GetRunSelectionInProjection(&fe, 2));
    EXPECT_FALSE(Util::GetRunSelectionInUpdate(&fe, 1));
    // Projection is switched on before update is switched off on the same input. Afterwards
    // projection is still true, so clearing one flag does not clear its neighbours either.
    Util::SetRunSelectionInProjection(&fe, 2, true);
    Util::SetRunSelectionInUpdate(&fe, 2, false);
    EXPECT_FALSE(Util::GetRunSelectionInUpdate(&fe, 2));
    EXPECT_TRUE(Util::GetRunSelectionInProjection(&fe, 2));

    // A new evaluation starts every entry afresh.
    fe.EvalDlgPrms(0);
    EXPECT_FALSE(Util::GetRunSelectionInProjection(&fe, 2));
}

TEST_F(VNImplicitIteratorBlockTest, WithoutPartitionedInputsTheFirstIndexStaysUnset)
{
    auto ss = b.subsystem(u"S", 2, 1);
    VNImplicitIteratorBlock& fe = forEachIn(ss);
    b.blockContext().rec.answer<bool>("querySimStatusSetting", true);
    // Nothing to iterate over: the evaluation refuses the subsystem.
    EXPECT_EQ(lbtest::raised([&] { fe.EvalDlgPrms(0); }).id, "Vantric:blocks:NoInputSignalOrMaskPrmForIteration");
    // The evaluation ends by raising its message, and the index still reads -1 afterwards, so no
    // partly found input is left behind.
    EXPECT_EQ(Util::GetFirstIterInpIdx(&fe), -1);
}

} // namespace

namespace {

// Builds nested atomic subsystems and asks, from a source block, whether what it feeds has
// packaging code 1.
class DstSSGenNonReusableFcnTest : public lbtest::LangBlocksTest {
protected:
    vntest::DiagramBuilder::Subsystem atomic(const std::u16string& name, vnGraph* parent = nullptr)
    {
        auto ss = b.subsystem(name, 1, 0, parent);
        ss.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
        return ss;
    }
    static void setPackaging(const vntest::DiagramBuilder::Subsystem& ss, int code)
    {
        bdCompInfo* info = sstest::subsystemOf(ss).GetSubsystemCompInfo();
        // A failed ASSERT leaves this helper but not the test that called it; it also guards the
        // write through the pointer on the next line.
        ASSERT_NE(info, nullptr);
        info->setCGFcnPackaging(code);
    }
};

TEST_F(DstSSGenNonReusableFcnTest, LooksThroughPlainSubsystemsIntoWhatTheirInportFeeds)
{
    struct Case {
        int outer;
        int inner;
        bool expected;
    };
    // Code 0 is looked through; code 1 answers; any other code is passed over.
    const Case cases[] = {{0, 1, true}, {1, 2, true}, {0, 2, false}, {2, 1, false}, {0, 0, false}};
    VNBlock& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    VNBlock& lonely = b.block(CONSTANT_BLOCK, u"Lonely", 0, 1);
    auto outer = atomic(u"Outer");
    auto inner = atomic(u"Inner", outer.graph);
    b.connect(src, 0, *outer.block, 0);
    // The wire continues inside Outer, from its Inport to Inner. This gives the chain Src, Outer,
    // Inport of Outer, Inner, which the query has to follow.
    b.connect(*outer.inport(0), 0, *inner.block, 0);
    b.compile();
    // The diagram is compiled once and the loop changes only the two codes. For {0, 1} the query
    // goes through Outer and Inner answers true. For {2, 1} Outer is passed over without looking
    // inside, so the 1 of Inner is never reached and the result is false. For {0, 0} nothing
    // follows Inner, which also gives false.
    for (const Case& c : cases) {
        setPackaging(outer, c.outer);
        setPackaging(inner, c.inner);
        EXPECT_EQ(getDstSSGenNonReusableFcn(&src), c.expected) << c.outer << "," << c.inner;
    }
    // Lonely is connected to nothing, so there is no destination to look at and the answer is
    // false.
    EXPECT_FALSE(getDstSSGenNonReusableFcn(&lonely));
}

} // namespace

namespace {

TEST_F(VNImplicitIteratorBlockTest, SubsystemQueriesForwardToTheIteratorBlock)
{
    auto ss = b.subsystem(u"S", 2, 0);
    VNImplicitIteratorBlock& fe = forEachIn(ss);
    VNBlock& core = b.block(SUBSYSTEM_BLOCK, u"Core", 0, 0, ss.graph);
    VNBlock& selector = b.block(IMPLICITSELECTOR_BLOCK, u"Sel", 1, 1, ss.graph);

    EXPECT_EQ(VNImplicitIterSSUtil::GetNumIters(ss.block), -1);
    // Written through the subsystem block and then read from the iterator block as well: there is
    // one stored value, and the subsystem reaches it through the iterator in its graph.
    VNImplicitIterSSUtil::SetNumIters(ss.block, 5);
    VNImplicitIterSSUtil::SetSymbolicExprForNumIters(ss.block, 9);
    VNImplicitIterSSUtil::SetHiddenCoreSS(&core, ss.block);
    EXPECT_EQ(Util::GetNumIters(&fe), 5);
    EXPECT_EQ(VNImplicitIterSSUtil::GetNumIters(ss.block), 5);
    EXPECT_EQ(VNImplicitIterSSUtil::GetSymbolicExprForNumIters(ss.block), 9);
    EXPECT_EQ(VNImplicitIterSSUtil::GetHiddenCoreSS(ss.block), &core);

    EXPECT_EQ(VNImplicitIterSSUtil::GetImplicitSelectorBlk(ss.block, 1), nullptr);
    // The table must be sized before a selector is entered. Until then the query through the
    // subsystem gives null, as the direct one does.
    Util::InitializeHiddenBlkCache(&fe);
    Util::CacheHiddenSelectorBlk(&selector, &fe, 1);
    EXPECT_EQ(VNImplicitIterSSUtil::GetImplicitSelectorBlk(ss.block, 1), &selector);
}

} // namespace

namespace {

class ForEachSelectorTest : public VNImplicitIteratorBlockTest {
protected:
    vntest::ScopedEngineContexts contexts;
};

TEST_F(ForEachSelectorTest, TheSelectorOfAnInportAsksTheRunSelectionOfItsInput)
{
    auto ss = b.subsystem(u"S", 3, 0);
    VNImplicitIteratorBlock& fe = forEachIn(ss);
    ss.inport(0)->setGrEnumParamValue(InportBlockPrmDescs::PARTITION, 1);
    b.blockContext().rec.answer<bool>("querySimStatusSetting", true);
    fe.EvalDlgPrms(0);
    VNBlock* third = ss.inport(2);
    // Port numbers count from 1 and run selections from 0: port number 3 is input index 2, the
    // index used in the setter calls below.
    ASSERT_EQ(GetInputPortNumber(third), 3);
    VNBlock* selector = VNImplicitIOUtil::GetImplicitSliceSelector(third);
    ASSERT_NE(selector, nullptr);

    Util::SetRunSelectionInUpdate(&fe, 2, true);
    EXPECT_TRUE(Util::GetRunSelectionInUpdate(&fe, 2));
    EXPECT_TRUE(VNImplicitSelectorUtil::RunInUpdate(selector));
    // The seven other phases are checked in one loop over function pointers, which works because
    // the functions share one signature. A selector that read the wrong flag would show up here.
    for (auto* runs : {&VNImplicitSelectorUtil::RunInOutput, &VNImplicitSelectorUtil::RunInDerivatives,
                       &VNImplicitSelectorUtil::RunInComputeContZC, &VNImplicitSelectorUtil::RunInConstraints,
                       &VNImplicitSelectorUtil::RunInForcingFunction, &VNImplicitSelectorUtil::RunInMassMatrix,
                       &VNImplicitSelectorUtil::RunInProjection}) {
        EXPECT_FALSE(runs(selector));
    }
    Util::SetRunSelectionInMassMatrix(&fe, 2, true);
    EXPECT_TRUE(VNImplicitSelectorUtil::RunInMassMatrix(selector));
    // A block the engine maps to no Inport runs nowhere.
    EXPECT_FALSE(VNImplicitSelectorUtil::RunInUpdate(&b.block(IMPLICITSELECTOR_BLOCK, u"Stray", 1, 1)));
}

// An assignment block whose own handling of its input's dimensions mode sets its output's.
class ModeFollowingAssignment : public vntest::TestBlock {
public:
    // Counts the calls and copies the mode to the output record itself, so the test can see both
    // whether the update asked the block and what came of it.
    ModeFollowingAssignment() : vntest::TestBlock(IMPLICITASSIGNMENT_BLOCK) {}
    int calls = 0;
    void setCompInputPortDimensionsModeFcn(int port, const VnPropagatedInfo<DimensionsMode_T>* mode) override
    {
        ++calls;
        // The information handed over must name this assignment as its block.
        EXPECT_EQ(mode->block, this);
        getCompOutputPortRecord(port).dimensionsMode = mode->value.mode;
    }
};

TEST_F(ForEachSelectorTest, AnAssignmentTakesItsOutputModeFromItsInputOnce)
{
    auto& asg = b.adopt(std::make_unique<ModeFollowingAssignment>(), u"Asg");
    asg.setGrNumInputPorts(1);
    asg.setGrNumOutputPorts(1);
    b.compile();
    // Nothing known at the input: nothing happens.
    EXPECT_EQ(VNImplicitAssignmentUtil::UpdateCompOutDimsMode(&asg), nullptr);
    EXPECT_EQ(asg.calls, 0);
    VnPropagatedInfo<DimensionsMode_T> input{nullptr, DimensionsMode_T{1}};
    // Giving the input mode 1 is the missing precondition: the next update calls the block once
    // and the output then reads 1. A further update finds the output set and leaves the count at
    // 1.
    asg.setCompInputPortDimensionsMode(0, &input);
    EXPECT_EQ(VNImplicitAssignmentUtil::UpdateCompOutDimsMode(&asg), nullptr);
    EXPECT_EQ(asg.calls, 1);
    EXPECT_EQ(asg.getCompOutputPortDimensionsMode(0), 1);
    // The output's mode is set already: nothing more.
    EXPECT_EQ(VNImplicitAssignmentUtil::UpdateCompOutDimsMode(&asg), nullptr);
    EXPECT_EQ(asg.calls, 1);
}

} // namespace

// The For Each decorator of a subsystem: its hooks, the per-iteration and once-only evaluation of
// the subsystem's contents with what a failure leaves behind, and the icon.

#include "langblocks/foreach/ForEachDecorator.hpp"

#include "langblocks/foreach/MaskPrmPartitionSettings.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramengine/VnArray.hpp"
#include "platform/blockdiagram/paramengine/VnVariable.hpp"
#include "platform/blockdiagram/paramengine/VnWorkspace.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/RaisedMessage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using List = VNImplicitIteratorPrmDescList;
using SSUtil = VNImplicitIterSSUtil;

// Fixture around one subsystem FE that holds a For Each block. Member order matters: contexts must
// exist before ss, because building the subsystem already makes engine calls that the recorder
// logs, and S and fe are references into what made() returned. Tests drive the decorator directly
// and then read the recorded engine calls and the state left on the block and the diagram.
class ForEachDecoratorTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts contexts;
    vntest::DiagramBuilder::Subsystem ss = made();
    SubsystemBlock& S = *static_cast<SubsystemBlock*>(ss.block);
    // made() adds the For Each block last, so back() finds it here. The reference is bound at
    // construction, before a test adds further blocks to the same graph and changes what back()
    // would give.
    VNImplicitIteratorBlock& fe = *static_cast<VNImplicitIteratorBlock*>(ss.graph->getBlocks().back());
    ForEachDecorator& decorator = *ForEachDecorator::getInstance();
    VnWorkspace workspace;

    vntest::DiagramBuilder::Subsystem made()
    {
        auto s = b.subsystem(u"FE", 1, 1);
        s.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
        b.add(FOREACH_BLOCK, u"For Each", 0, 0, s.graph);
        return s;
    }
    // Separate states and the root diagram's engine data asking for per-iteration evaluation (or
    // not), with a current subsystem workspace.
    void perIteration(bool on, int iterations)
    {
        // Separate states are switched on whichever way the flag goes, so a test that wants one
        // state must set STATE_HANDLING back to 0 after this call.
        fe.setGrEnumParamValue(List::STATE_HANDLING, 1);
        VNRootBD::EngineData& data = b.diagram().makeEngineData();
        // The whole status byte is assigned, not just one bit, so passing false also clears
        // whatever else was set there.
        data.statusByte = on ? VNRootBD::ENGINE_EVAL_PER_ITERATION : 0;
        // The engine data points at the fixture's own workspace; tests compare against this
        // address to see whether it was swapped during evaluation and put back afterwards.
        data.currentSubsysWorkspace = &workspace;
        SSUtil::SetNumIters(ss.block, iterations);
    }
    // A mask with parameter K (1 x 2n) partitioned by 2 along dimension 2: n iterations.
    void partitionMaskParameter(int n)
    {
        // The mask has the single parameter K, so the partition choices below hold a single entry;
        // the 1 in it marks K as partitioned.
        ss.block->setGrMask(std::make_unique<VNMaskInterface>(u"masked", std::vector<std::u16string>{u"K"}));
        fe.setGrEnumParamValue(List::STATE_HANDLING, 1);
        SSUtil::GetMaskPrmPartitionSettings(ss.block)->fPartitionChoices = {1};
        fe.setGrParamValue(List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION, "[2]");
        fe.setGrParamValue(List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE, "[2]");
        // The settings are entered as text, so both are evaluated one by one here before
        // EvalDlgPrms works out the iterations from them.
        ASSERT_EQ(fe.EvalBlockOneParamInDravex(List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_DIMENSION, 0, false),
                  nullptr);
        ASSERT_EQ(fe.EvalBlockOneParamInDravex(List::EVAL_SUBSYS_MASK_PARAMETER_ITERATION_STEP_SIZE, 0, false),
                  nullptr);
        contexts.engine.rec.answer<int>("getMaskPrmNumDims", 2);
        // K is reported as 1 x 2n, and steps of 2 along dimension 2 cut it into n parts: for n = 5
        // the dimensions are {1, 10}, giving 10 / 2 = 5 iterations.
        contexts.engine.rec.answerWith("getMaskPrmDims", [n](const vntest::RecordedCall& call) {
            *call.arg<std::vector<int>*>(2) = {1, 2 * n};
            // A null diagnostic means success. The cast gives the lambda the pointer type that a
            // plain nullptr would not.
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
        b.blockContext().rec.answerWith("querySimStatusSetting", [](const vntest::RecordedCall& call) {
            return call.arg<int>(1) == 0 || call.arg<int>(1) == 1;
        });
        // This must come after the mask, the settings and the engine's answers are in place, since
        // it derives the iteration count from them. The assertions confirm that n was computed
        // here and not merely set through SetNumIters.
        fe.EvalDlgPrms(1);
        ASSERT_TRUE(SSUtil::HasIterMaskPrm(ss.block));
        ASSERT_EQ(SSUtil::GetNumIters(ss.block), n);
    }
    // The logged calls of the loop's engine operations, as text.
    std::vector<std::string> loopCalls() const
    {
        // Other operations are logged too, such as getVnArrayForBlockMaskPrm; leaving them out
        // keeps the expected sequences short, and tests that care about them count them
        // separately.
        static const std::set<std::string> ops{"beginIteration", "endIteration", "evalSubsystemChildren",
                                               "evalBlockParams", "setMaskPrmIteration"};
        std::vector<std::string> out;
        for (const vntest::RecordedCall& call : contexts.engine.rec.calls()) {
            if (ops.count(call.op) != 0) {
                out.push_back(call.text());
            }
        }
        return out;
    }
};

// Raises a message as a DiagnosticException through the platform's own path. A test uses it as the
// kind of failure the loop can wrap, in contrast to a plain std::runtime_error.
[[noreturn]] void throwInternalError(const char* what)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError(what)));
}

// ---- hooks ------------------------------------------------------------------------------------------------

TEST_F(ForEachDecoratorTest, TheBlocksArrivalAndDepartureAreToldToTheEngine)
{
    EXPECT_EQ(decorator.getType(), SUBSYSTEM_DECORATOR_IMPLICIT_ITERATOR);
    // The test has done nothing yet: the one call comes from the fixture adding the For Each block
    // to the subsystem's graph.
    EXPECT_EQ(contexts.engine.rec.count("forEachSubsystemAdded"), 1U) << "through the graph-add path";
    // The hook is called directly, with the block still in place, so the count of 1 below belongs
    // to this call alone.
    decorator.DoPreDeleteOps(&S);
    ASSERT_EQ(contexts.engine.rec.count("forEachSubsystemDeleted"), 1U);
    EXPECT_EQ(contexts.engine.rec.last("forEachSubsystemDeleted")->args.at(0), "FE");
}

TEST_F(ForEachDecoratorTest, ZeroCrossingsAndTasksAreLeftAsTheyAre)
{
    int count = 4;
    // A false result together with an unchanged count shows that the decorator registers no
    // zero-crossing signals of its own.
    EXPECT_FALSE(decorator.PostRegisterZcSignalInfo(&S, count));
    EXPECT_EQ(count, 4);
    // The address of an int stands in for a task. That works only because the pointer is handed
    // back without being followed; a decorator that read the task would need a real one here.
    auto* task = reinterpret_cast<SubsystemTask*>(&count);
    EXPECT_EQ(decorator.DecorateOutputTask(task, &S, true), task);
    EXPECT_EQ(decorator.DecorateUpdateTask(task, &S, false), task);
}

TEST_F(ForEachDecoratorTest, ConditionalExecutionAndStatesWhenEnablingFollowTheBlock)
{
    struct Row {
        int stateHandling;
        bool activeSignal;
        int stateReset;
        bool condExec;
        int states;
    };
    // Conditional execution needs both separate states and the active signal: the second row lacks
    // the signal, the third lacks separate states. The states value is 2 with STATE_RESET 0 and 0
    // with STATE_RESET 2, and it is 0 again in the third row, where STATE_RESET is 0 but the
    // states are not separate.
    for (const Row& row : {Row{1, true, 0, true, 2}, Row{1, false, 2, false, 0}, Row{0, true, 0, false, 0}}) {
        fe.setGrEnumParamValue(List::STATE_HANDLING, row.stateHandling);
        fe.setGrBooleanParamValue(List::NEED_ACTIVE_ITERATION_SIGNAL, row.activeSignal);
        fe.setGrEnumParamValue(List::STATE_RESET, row.stateReset);
        EXPECT_EQ(decorator.IsCondExecSubsystem(&S), row.condExec) << row.stateHandling << row.activeSignal;
        EXPECT_EQ(decorator.GetStatesWhenEnablingIfExplicitlyEnabled(&S), row.states) << row.stateReset;
    }
}

TEST_F(ForEachDecoratorTest, PartitionedInputsNeedContiguousData)
{
    auto s2 = b.subsystem(u"FE2", 2, 1);
    s2.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    b.add(FOREACH_BLOCK, u"For Each", 0, 0, s2.graph);
    // Port indices start at 0, so this partitions the second input. The first stays unpartitioned
    // and serves as the control.
    s2.inport(1)->setGrEnumParamValue(InportBlockPrmDescs::PARTITION, 1);
    b.compile();
    // The hook is called after the compile, as the contiguity flags it sets are compiled
    // properties of the block.
    decorator.PostDoPostPropagationTasks(static_cast<SubsystemBlock*>(s2.block));
    EXPECT_FALSE(s2.block->getCompContigInputRequired(0));
    EXPECT_TRUE(s2.block->getCompContigInputRequired(1));
}

TEST_F(ForEachDecoratorTest, CompilingEvaluationsForgetThePerIterationValuesOfASeparateStateSubsystem)
{
    VNBlock& gain = b.block(DATATYPECONVERSION_BLOCK, u"Gain", 1, 1, ss.graph);
    struct Row {
        int stateHandling;
        int status;
        bool forgotten;
    };
    // The cached values are dropped only when separate states and status 2 come together; the
    // other three rows each change one of the two and keep the cache.
    for (const Row& row : {Row{1, 2, true}, Row{1, 0, false}, Row{1, 4, false}, Row{0, 2, false}}) {
        fe.setGrEnumParamValue(List::STATE_HANDLING, row.stateHandling);
        b.diagram().setSimulationStatus(row.status);
        // The cache is filled anew for each row, otherwise an empty cache after PostEvalParams
        // would prove nothing.
        VNImplicitIteratorUtil::CacheIndexedBlkEDP(&fe, {&gain, 1});
        decorator.PostEvalParams(&S);
        EXPECT_EQ(SSUtil::GetIndexedBlkEDPCache(ss.block).empty(), row.forgotten) << row.stateHandling << row.status;
        // Three of the rows leave their entry behind, so it is cleared before the next row starts.
        SSUtil::ResetIndexedBlkPrmCache(ss.block);
    }
}

// ---- evaluation ------------------------------------------------------------------------------------------

TEST_F(ForEachDecoratorTest, AOneStateSubsystemLeavesTheEvaluationToTheDefault)
{
    perIteration(true, 3);
    // Set after perIteration(), which has just switched separate states on. Even with
    // per-iteration evaluation requested, the decorator then returns false and does not begin a
    // single iteration.
    fe.setGrEnumParamValue(List::STATE_HANDLING, 0);
    EXPECT_FALSE(decorator.EvalSubsystemChildren(&S));
    EXPECT_TRUE(loopCalls().empty());
}

TEST_F(ForEachDecoratorTest, AnEmptyTargetListEvaluatesTheChildrenByTheDefaultOncePerIteration)
{
    perIteration(true, 2);
    std::vector<bool> inLoop;
    std::vector<VnWorkspace*> detached;
    // The loop flag and the current workspace are sampled inside the engine call, because by the
    // time EvalSubsystemChildren returns the flag has already been reset.
    contexts.engine.rec.answerWith("evalSubsystemChildren", [&](const vntest::RecordedCall&) {
        inLoop.push_back(SSUtil::GetIsInEvalParamsLoop(ss.block));
        detached.push_back(b.diagram().getEngineData()->currentSubsysWorkspace);
        return true;
    });
    // True tells the caller that the children are already evaluated; the tests where the default
    // must still do it expect false.
    EXPECT_TRUE(decorator.EvalSubsystemChildren(&S));
    EXPECT_EQ(loopCalls(), (std::vector<std::string>{"beginIteration(For Each, 0)", "evalSubsystemChildren(FE)",
                                                     "endIteration(For Each, 0)", "beginIteration(For Each, 1)",
                                                     "evalSubsystemChildren(FE)", "endIteration(For Each, 1)"}));
    EXPECT_EQ(inLoop, (std::vector<bool>{true, true}));
    EXPECT_EQ(detached, (std::vector<VnWorkspace*>{&workspace, &workspace})) << "no mask: nothing detached";
    EXPECT_FALSE(SSUtil::GetIsInEvalParamsLoop(ss.block));
}

TEST_F(ForEachDecoratorTest, TargetsAreEvaluatedFromTheLastWithTheFinalFlagOnTheFirst)
{
    perIteration(true, 1);
    VNBlock& first = b.block(DATATYPECONVERSION_BLOCK, u"First", 1, 1, ss.graph);
    VNBlock& second = b.block(DATATYPECONVERSION_BLOCK, u"Second", 1, 1, ss.graph);
    // Only First gets a mask, so its innermost mask is its own and the preparation count further
    // down can be read from it.
    first.setGrMask(std::make_unique<VNMaskInterface>(u"m", std::vector<std::u16string>{u"G"}));
    // The list is walked backwards: Second, at index 1, is evaluated first with false, and First,
    // at index 0, comes last with true.
    SSUtil::SetEvalParamsLoopTarget(ss.block, {&first, &second});
    // Removes the workspace that perIteration() has set, since it is the missing workspace that
    // makes the loop prepare the one of the target's mask.
    b.diagram().getEngineData()->currentSubsysWorkspace = nullptr;
    EXPECT_TRUE(decorator.EvalSubsystemChildren(&S));
    EXPECT_EQ(loopCalls(), (std::vector<std::string>{"beginIteration(For Each, 0)", "evalBlockParams(Second, false)",
                                                     "evalBlockParams(First, true)", "endIteration(For Each, 0)"}));
    EXPECT_EQ(SSUtil::GetGrInnerMostMask(&first)->getWorkspacePreparations(), 1);

    // With a current subsystem workspace the mask's workspace is not prepared again.
    contexts.engine.rec.clearCalls();
    b.diagram().getEngineData()->currentSubsysWorkspace = &workspace;
    EXPECT_TRUE(decorator.EvalSubsystemChildren(&S));
    EXPECT_EQ(SSUtil::GetGrInnerMostMask(&first)->getWorkspacePreparations(), 1);
}

TEST_F(ForEachDecoratorTest, AFailureInOneIterationIsReportedWithItsNumberAndCauseAndUnwindsTheLoop)
{
    // K is partitioned so that the loop has a mask iteration to put back. Both calls agree on 5
    // iterations, which leaves one that must not run after the failure in the fourth.
    partitionMaskParameter(5);
    perIteration(true, 5);
    for (const bool foundationException : {true, false}) {
        SCOPED_TRACE(foundationException);
        contexts.engine.rec.clearCalls();
        int calls = 0;
        contexts.engine.rec.answerWith("evalSubsystemChildren", [&](const vntest::RecordedCall&) {
            // The fourth call belongs to iteration 3, counted from 0. The engine log therefore
            // shows 3, while the message for the user counts from 1 and shows 4.
            if (++calls == 4) {
                if (foundationException) {
                    throwInternalError("iteration 3");
                }
                // An exception from outside the platform's own family must pass through unwrapped,
                // yet the loop has to unwind in the same way, so the checks after the branch are
                // shared.
                throw std::runtime_error("not a foundation exception");
            }
            return true;
        });
        if (foundationException) {
            try {
                decorator.EvalSubsystemChildren(&S);
                ADD_FAILURE() << "nothing thrown";
            } catch (const vnsv::except::DiagnosticException& e) {
                EXPECT_EQ(lbtest::messageOf(e.get_message_id()),
                          (lbtest::Message{"Vantric:blocks:ForEachSS_ErrorInOneIter", {"model/FE", "model/FE/For Each", "4"}}));
                // The last diagnostic item is the loop's own message with the iteration number;
                // the error thrown inside the iteration hangs below it as its one cause.
                const vnsvDiagnosticItem& item = e.diagnostic().items.back();
                ASSERT_EQ(item.causes.size(), 1U);
                EXPECT_EQ(item.causes[0].items.at(0).identifier(), "Vantric:General:InternalError");
            }
        } else {
            EXPECT_THROW(decorator.EvalSubsystemChildren(&S), std::runtime_error);
        }
        const std::vector<std::string> log = loopCalls();
        // Guards the index arithmetic below: with fewer than three entries, size() - 3 would wrap
        // around, as the type is unsigned.
        ASSERT_GE(log.size(), 3U);
        EXPECT_EQ(log[log.size() - 3], "evalSubsystemChildren(FE)");
        EXPECT_EQ(log[log.size() - 2], "setMaskPrmIteration(FE, 0)") << "the mask iteration put back";
        EXPECT_EQ(log.back(), "endIteration(For Each, 3)");
        // Iterations 0 to 3 make four begins; the fifth iteration is never started.
        EXPECT_EQ(contexts.engine.rec.count("beginIteration"), 4U) << "later iterations do not run";
        EXPECT_FALSE(SSUtil::GetIsInEvalParamsLoop(ss.block));
        EXPECT_EQ(b.diagram().getEngineData()->currentSubsysWorkspace, &workspace) << "restored";
    }
}

TEST_F(ForEachDecoratorTest, TheMaskIterationFollowsTheIterationAndReturnsToZero)
{
    partitionMaskParameter(2);
    perIteration(true, 2);
    // Drops whatever the set-up logged, so the expected sequence starts with the evaluation
    // itself.
    contexts.engine.rec.clearCalls();
    // Each iteration sets the mask iteration twice, once before the children and once after them
    // to return it to zero. As both calls print 0 here, the position of the calls carries the
    // check, not the number.
    EXPECT_TRUE(decorator.EvalSubsystemChildren(&S));
    // Without a compiled work vector the iteration count reads 0.
    EXPECT_EQ(loopCalls(), (std::vector<std::string>{
                               "beginIteration(For Each, 0)", "setMaskPrmIteration(FE, 0)", "evalSubsystemChildren(FE)",
                               "setMaskPrmIteration(FE, 0)", "endIteration(For Each, 0)", "beginIteration(For Each, 1)",
                               "setMaskPrmIteration(FE, 0)", "evalSubsystemChildren(FE)", "setMaskPrmIteration(FE, 0)",
                               "endIteration(For Each, 1)"}));
    EXPECT_EQ(b.diagram().getEngineData()->currentSubsysWorkspace, &workspace);
}

TEST_F(ForEachDecoratorTest, TheFinalTargetsDiagnosticIsThrownAsTheIterationsFailure)
{
    perIteration(true, 2);
    VNBlock& gain = b.block(DATATYPECONVERSION_BLOCK, u"Gain", 1, 1, ss.graph);
    // As the only target, the block is both the first and the last to be evaluated and so carries
    // the final flag. Its failure comes as a returned diagnostic, which the loop must turn into an
    // exception.
    SSUtil::SetEvalParamsLoopTarget(ss.block, {&gain});
    contexts.engine.rec.failWith("evalBlockParams", Vantric::General::InternalError("bad gain"));
    const lbtest::Message m = lbtest::raised([&] { decorator.EvalSubsystemChildren(&S); });
    // Iteration 0 fails, reported as 1.
    EXPECT_EQ(m, (lbtest::Message{"Vantric:blocks:ForEachSS_ErrorInOneIter", {"model/FE", "model/FE/For Each", "1"}}));
    EXPECT_FALSE(SSUtil::GetIsInEvalParamsLoop(ss.block));
}

TEST_F(ForEachDecoratorTest, OnceOnlyEvaluationRefusesAPartitionedStructureAndFallsBackToTheDefault)
{
    partitionMaskParameter(3);
    perIteration(false, 3);
    contexts.engine.rec.clearCalls();
    // The answer serves a single call, so each case below supplies its own value. The array is a
    // raw pointer passed on to the caller; the test keeps no hold on it.
    contexts.engine.rec.answerOnceWith("getVnArrayForBlockMaskPrm", [](const vntest::RecordedCall&) {
        return new VnArray(true, 6, false);
    });
    // False leaves the children to the default evaluation. Before that, the For Each block alone
    // is evaluated once, with no iteration begun, and the value of K is fetched once to be
    // checked.
    EXPECT_FALSE(decorator.EvalSubsystemChildren(&S));
    EXPECT_EQ(loopCalls(), (std::vector<std::string>{"evalBlockParams(For Each, true)"}));
    EXPECT_EQ(contexts.engine.rec.count("getVnArrayForBlockMaskPrm"), 1U);

    contexts.engine.rec.answerOnceWith("getVnArrayForBlockMaskPrm", [](const vntest::RecordedCall&) {
        return new VnArray(false, 1, false);
    });
    // The message names the mask parameter and the subsystem. It is not wrapped in the
    // per-iteration error, as no iteration is running.
    EXPECT_EQ(lbtest::raised([&] { decorator.EvalSubsystemChildren(&S); }),
              (lbtest::Message{"Vantric:Engine:PartitionedStructParamNotAllowed", {"K", "model/FE"}}));

    // An enumerated value and no value at all both pass.
    contexts.engine.rec.answerOnceWith("getVnArrayForBlockMaskPrm", [](const vntest::RecordedCall&) {
        return new VnArray(false, 1, true);
    });
    // The first call uses up the enumerated value; the second finds no answer left and so covers
    // the case without a value.
    EXPECT_FALSE(decorator.EvalSubsystemChildren(&S));
    EXPECT_FALSE(decorator.EvalSubsystemChildren(&S));

    // The block's own evaluation failure is thrown as it is.
    contexts.engine.rec.failWith("evalBlockParams", Vantric::General::InternalError("bad setting"));
    EXPECT_EQ(lbtest::raised([&] { decorator.EvalSubsystemChildren(&S); }).id, "Vantric:General:InternalError");
}

TEST_F(ForEachDecoratorTest, WithoutPartitionedMaskParametersOnlyTheBlockIsEvaluatedOnce)
{
    perIteration(false, 3);
    contexts.engine.rec.clearCalls();
    EXPECT_FALSE(decorator.EvalSubsystemChildren(&S));
    EXPECT_EQ(loopCalls(), (std::vector<std::string>{"evalBlockParams(For Each, true)"}));
    // With nothing partitioned there is no mask value to check, so the engine is not asked for
    // one.
    EXPECT_EQ(contexts.engine.rec.count("getVnArrayForBlockMaskPrm"), 0U);
}

// ---- icon ---------------------------------------------------------------------------------------------------

struct IconCase {
    // The fields run top, left, bottom, right: {0, 0, 80, 300} is 300 wide and 80 high.
    krrect second;
    const char* moveTo;
    // Twelve for a full icon, where the first six belong to the three cards and the last six to
    // the dots; none when the square is empty.
    std::size_t polygons;
};

class ForEachDecoratorIconTest : public ForEachDecoratorTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(ForEachDecoratorIconTest, TheSquareIsTheSmallerSideAtMostOneHundredCentredInTheIconRectangle)
{
    const IconCase& c = GetParam();
    WinRec_tag window;
    // Its centre is x = (20 + 120) / 2 = 70 and y = (10 + 50) / 2 = 30, which is where the text
    // goes when the second rectangle gives no square.
    const krrect first{10, 20, 50, 120};
    decorator.PostDrawIcon(&S, &window, &first, &c.second);
    EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), c.moveTo), window.calls.end()) << c.moveTo;
    EXPECT_EQ(window.polygons.size(), c.polygons);
}

// The text position scales with the square: at side 80 it lies 26 right of and 13 below the corner
// (110, 0), at side 100 it lies 33 and 16 from the corner (150, 100). The last rectangle is
// inverted because its bottom, 20, lies above its top, 40.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, ForEachDecoratorIconTest,
    ::testing::Values(
        // 300 x 80: side 80, half 40, the square (0, 110)-(80, 190).
        IconCase{krrect{0, 0, 80, 300}, "MoveTo(136, 13)", 12},
        // 400 x 300: side 300 but half 50, the square (100, 150)-(200, 250).
        IconCase{krrect{0, 0, 300, 400}, "MoveTo(183, 116)", 12},
        // Empty or inverted: the text alone, centred on the first rectangle.
        IconCase{krrect{0, 0, 0, 0}, "MoveTo(70, 30)", 0}, IconCase{krrect{40, 40, 20, 80}, "MoveTo(70, 30)", 0}));

TEST_F(ForEachDecoratorTest, TheIconShowsTheCountOnlyOnceTheDiagramKnowsIt)
{
    const krrect first{0, 0, 40, 80};
    const krrect second{0, 0, 40, 80};
    struct Row {
        std::uint32_t status;
        int iterations;
        const char* text;
    };
    // The number appears only with status 0x2000 and a count above zero. A count of 0 or -1 gives
    // N, and so does a valid count of 3 under status 0x1000.
    for (const Row& row : {Row{0x2000, 3, "DrawString(3)"}, Row{0x2000, 0, "DrawString(N)"},
                           Row{0x2000, -1, "DrawString(N)"}, Row{0x1000, 3, "DrawString(N)"}}) {
        b.diagram().setStatusWord(row.status);
        SSUtil::SetNumIters(ss.block, row.iterations);
        // A fresh window per row, so that the count of 1 refers to this row's drawing alone.
        WinRec_tag window;
        decorator.PostDrawIcon(&S, &window, &first, &second);
        EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), row.text), 1) << row.status << row.iterations;
    }
}

TEST_F(ForEachDecoratorTest, CardsAreShadedBetweenTheColoursAndDotsAreThirtySevenPointCircles)
{
    // The two colours differ in each channel, so a mix in the wrong proportion or from the wrong
    // channel shows up.
    Color_tag fg{0.0, 0.5, 1.0, 3, 0};
    Color_tag bg{1.0, 1.0, 0.0, 1, 0};
    S.setGrForegroundColorPtr(&fg);
    S.setGrBackgroundColorPtr(&bg);
    S.getGrFont()->setSize(20.0);
    S.setGrOrientation(1);
    WinRec_tag window;
    const krrect first{0, 0, 100, 100};
    const krrect second{0, 0, 100, 100};
    decorator.PostDrawIcon(&S, &window, &first, &second);

    // The first card is filled at shade 0.2, the second at 0.1, the third in the background colour.
    ASSERT_GE(window.foregrounds.size(), 6U);
    const double shades[3] = {0.2, 0.1, 0.0};
    for (int k = 0; k < 3; ++k) {
        // Colours come in pairs, the card's fill and then the foreground. For card 1 the fill is
        // red 0.2 * 0 + 0.8 * 1 = 0.8, green 0.1 + 0.8 = 0.9 and blue 0.2 + 0 = 0.2. The fill's
        // index is -1 even for the third card, whose components equal the background's.
        const Color_tag& fill = window.foregrounds[static_cast<std::size_t>(2 * k)];
        EXPECT_DOUBLE_EQ(fill.red, shades[k] * fg.red + (1 - shades[k]) * bg.red) << k;
        EXPECT_DOUBLE_EQ(fill.green, shades[k] * fg.green + (1 - shades[k]) * bg.green) << k;
        EXPECT_DOUBLE_EQ(fill.blue, shades[k] * fg.blue + (1 - shades[k]) * bg.blue) << k;
        EXPECT_EQ(fill.index, -1);
        EXPECT_EQ(window.foregrounds[static_cast<std::size_t>(2 * k + 1)].index, 3) << "back to the foreground";
    }
    // Card 1: a closed five-point polygon from (x0, y1) in the 100 x 100 square centred at (50, 50).
    ASSERT_EQ(window.polygons.size(), 12U);
    EXPECT_EQ(window.polygons[0].points.size(), 5U);
    EXPECT_EQ(window.polygons[0].points.front(), window.polygons[0].points.back());
    // Points list y before x, like the rectangles, while MoveTo takes x first: this corner is x0 =
    // 59, y1 = 54.
    EXPECT_EQ(window.polygons[0].points.front(), (krpoint{54, 59}));
    for (std::size_t k = 6; k < 12; ++k) {
        EXPECT_EQ(window.polygons[k].points.size(), 37U) << k;
    }
    // The first dot's outline starts at angle 0, one radius right of its centre (0.41875, 0.25625).
    EXPECT_EQ(window.polygons[6].points.front(), (krpoint{26, 43}));

    // The text font at 0.9 of the block's, rotated for the orientation; all of it put back.
    EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "SetFont(18)"), window.calls.end());
    // The last call undoes the rotation of 90 that orientation 1 asked for, so later drawing in
    // the same window starts upright.
    EXPECT_EQ(window.calls.back(), "SetTextRotation(0)");
    EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "SetTextRotation(90)"), window.calls.end());
    // The reduced size, 0.9 * 20 = 18, goes to the window alone; the block's font must not change,
    // and the window ends with the block's size again.
    EXPECT_DOUBLE_EQ(S.getGrFont()->getSize(), 20.0);
    EXPECT_DOUBLE_EQ(window.font.size, 20.0);
}

} // namespace

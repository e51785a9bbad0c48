/*
 * Checks how blocks that initialize, terminate and reset subsystems may not hold are found and
 * reported, at two levels: the static checks of InitTermResetMgr, which return a diagnostic, and a
 * validator used directly, whose set of block and reason pairs is compared. Diagrams come from the
 * shared fixture; for the compiled mode they are compiled first and then given compiled properties
 * by hand. Diagnostics are wrapped in own(), which discards them when the test ends, and
 * causesOf() flattens the causes of a single item into comparable messages. The set is ordered by
 * block address, which differs between runs, so tests that compare a sequence of causes first work
 * out which block sorts first.
 */
#include "langblocks/subsys/InitTermResetMgrImpl.hpp"

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/subsys/InitTermResetMgr.hpp"
#include "messages/Vantric/Subsystems.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "tests/langblocks/subsys/InitTermResetTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace irttest;
namespace S = Vantric::Subsystems;
using IRTUtils::IRTBlockErrorReasonSet;
using Validator = InitTermResetMgrImpl::IRTFunctionValidator;
using FunctionValidator = InitTermResetMgrImpl::VantricFunctionValidator;

class InitTermResetValidatorsTest : public IRTTest {
protected:
    // Built in a member initializer, which works because the base fixture with its builder and
    // manager list is constructed before the members of this class.
    Subsystem s = irt(u"S", INIT);
    // The root level needs a non-virtual block beside the IRT subsystem.
    vntest::TestBlock& company = plain(GROUND_BLOCK, u"G");

    // Uses a new validator for each call, so reasons from an earlier call can't leak into the
    // next. S is both the system the validator reports on and the system where the walk starts.
    // The set is returned by value because the validator ends with the call.
    IRTBlockErrorReasonSet collect(bool preCompile)
    {
        Validator v(s.block);
        v.DetectIfSystemHasInvalidBlocks(s.block, preCompile);
        return v.getBlockErrorSet();
    }
    // Goes through the compiled diagram, so the tests call it only after b.compile().
    vn::fcncall::CompVantricFunctionCatalog& catalog() { return b.diagram().getCompBD()->getCompFunctionCatalog(); }
};

// The causes of a diagnostic's only item, as messages.
std::vector<resource_core::BaseMsgID> causesOf(const Diagnostic& d)
{
    std::vector<resource_core::BaseMsgID> out;
    // ADD_FAILURE marks the test as failed but lets it go on, so the caller gets an empty list to
    // compare instead of a null diagnostic to dereference.
    if (d == nullptr || d->items.size() != 1) {
        ADD_FAILURE() << "expected a diagnostic of one item";
        return out;
    }
    // A cause is itself a diagnostic with its own items. Both levels are flattened in order, so
    // the result counts items, not cause diagnostics.
    for (const vnsvDiagnosticImpl& cause : d->items[0].causes) {
        for (const vnsvDiagnosticItem& item : cause.items) {
            out.push_back(*item.message);
        }
    }
    return out;
}

// ---- through the exported checks ------------------------------------------------------------------------

TEST_F(InitTermResetValidatorsTest, AMergeAndAModelBlockAreTheCausesInTheSetsBlockOrder)
{
    VNBlock& merge = plain(MERGE_BLOCK, u"Merge", s.graph, false);
    VNBlock& model = plain(MODELREFERENCE_BLOCK, u"Model", s.graph, false);
    // An allowed block among the offenders; it must not turn up in the causes, which the exact
    // comparison below would show.
    plain(GROUND_BLOCK, u"Fine", s.graph);

    const Diagnostic d = own(InitTermResetMgr::PreCompValidateInitTermResetSubsystems(&b.diagram()));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(*d->items[0].message, S::InitTermResetSSHasInvalidBlock(s.block->getFullPath(false)));
    const resource_core::BaseMsgID mergeCause = S::InitResetSSCannotContainMergeBlock(merge.getFullPath(false));
    const resource_core::BaseMsgID modelCause = S::InitResetSSCannotContainModelBlock(model.getFullPath(false));
    // std::less gives a total order even for pointers to unrelated objects, which the built-in
    // comparison does not promise. The expected sequence has to follow the addresses these two
    // blocks happened to get.
    const bool mergeFirst = std::less<const VNBlock*>()(&merge, &model);
    const std::vector<resource_core::BaseMsgID> expected =
        mergeFirst ? std::vector{mergeCause, modelCause} : std::vector{modelCause, mergeCause};
    EXPECT_EQ(causesOf(d), expected);
}

TEST_F(InitTermResetValidatorsTest, TwelveOffendingBlocksGiveTenCauses)
{
    for (int i = 0; i < 12; ++i) {
        // The suffix runs from A to L, which gives the twelve blocks distinct names.
        plain(MERGE_BLOCK, u"Merge" + std::u16string(1, static_cast<char16_t>(u'A' + i)), s.graph, false);
    }
    const Diagnostic d = own(InitTermResetMgr::PreCompValidateInitTermResetSubsystems(&b.diagram()));
    // Twelve blocks qualify but collecting stops at ten, so the last two leave no trace in the
    // diagnostic.
    EXPECT_EQ(causesOf(d).size(), 10U);
}

TEST_F(InitTermResetValidatorsTest, TheWalkEndsInTheEnclosingSystemsToo)
{
    Subsystem inner = atomic(u"Inner", s.graph);
    // Eleven offenders are enough to reach the limit of ten while the walk is still inside Inner.
    for (int i = 0; i < 11; ++i) {
        plain(MERGE_BLOCK, u"M" + std::u16string(1, static_cast<char16_t>(u'A' + i)), inner.graph, false);
    }
    VNBlock& after = plain(MERGE_BLOCK, u"After", s.graph, false);
    const IRTBlockErrorReasonSet found = collect(true);
    EXPECT_EQ(found.size(), 10U);
    // Reaching the limit inside Inner has to end the loop over S as well. If only the inner loop
    // stopped, After would still be looked at and could become an eleventh entry.
    EXPECT_FALSE(found.contains({&after, IRTUtils::IRT_ERR_MERGE}));
}

TEST_F(InitTermResetValidatorsTest, SynthesizedInstrumentationIsSkippedOtherInstrumentationLogsData)
{
    vntest::TestBlock& synthesized = plain(SFUNCTION_BLOCK, u"Synth", s.graph, false);
    synthesized.answers.isInstrumentationBlock = true;
    // The two instrumentation blocks differ only in this flag, so it alone decides between being
    // skipped and being recorded.
    synthesized.setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
    vntest::TestBlock& user = plain(SFUNCTION_BLOCK, u"User", s.graph, false);
    user.answers.isInstrumentationBlock = true;
    // The pre-compile pass has to come first, because the second pass compiles the diagram. Both
    // modes must give the same single entry.
    for (bool preCompile : {true, false}) {
        if (!preCompile) {
            b.compile();
        }
        EXPECT_EQ(collect(preCompile), (IRTBlockErrorReasonSet{{&user, IRTUtils::IRT_ERR_LOGS_DATA}}));
    }
}

// ---- reasons deduced from the block kind -------------------------------------------------------------------

TEST_F(InitTermResetValidatorsTest, ReasonsByBlockKind)
{
    struct Case {
        int type;
        int reason; // 0: nothing recorded
    };
    for (const Case& c : {Case{8, 1}, Case{28, 1}, Case{22, 7}, Case{65, 7}, Case{129, 7}, Case{151, 7}, Case{80, 5},
                          Case{83, 6}, Case{136, 11}, Case{137, 11}, Case{58, 0}}) {
        SCOPED_TRACE(c.type);
        // The validator is handed the block directly, without a walk, so only the mapping from
        // block type to reason is tested.
        VNBlock& x = plain(static_cast<InternalBlockTypeEnum>(c.type), u"X", s.graph, false);
        Validator v(s.block);
        v.addInvalidBlockAndDeduceReason(&x);
        if (c.reason == 0) {
            EXPECT_TRUE(v.getBlockErrorSet().empty());
        } else {
            EXPECT_EQ(v.getBlockErrorSet(),
                      (IRTBlockErrorReasonSet{{&x, static_cast<IRTUtils::IRTErrorReason>(c.reason)}}));
        }
        // removeBlock hands the block back to the caller, which deletes it here, so the next case
        // can use the name X in the same graph. This comes after the comparisons because the
        // validator's set refers to the block by pointer.
        delete s.graph->removeBlock(&x);
    }
}

TEST_F(InitTermResetValidatorsTest, SubsystemReasons)
{
    Subsystem resettable = b.subsystem(u"Resettable", 0, 0, s.graph);
    b.addControlPort(resettable, CONTROLPORT_RESET);
    Subsystem enabled = b.subsystem(u"Enabled", 0, 2, s.graph);
    b.addControlPort(enabled, CONTROLPORT_ENABLE);
    // The Constant search follows the first subsystem of each graph and never comes back.
    Subsystem found = b.subsystem(u"VFound", 0, 0, s.graph);
    found.block->setGrEnumParamValue(SubsystemBlock::PRM_VARIANT, 1);
    Subsystem firstChoice = b.subsystem(u"C1", 0, 0, found.graph);
    // Ground is added ahead of the Constant, so the search must look past a block that doesn't
    // match within the first choice.
    plain(GROUND_BLOCK, u"G", firstChoice.graph);
    plain(CONSTANT_BLOCK, u"K", firstChoice.graph);
    Subsystem missed = b.subsystem(u"VMissed", 0, 0, s.graph);
    missed.block->setGrEnumParamValue(SubsystemBlock::PRM_VARIANT, 1);
    // C1 stays empty and comes first, so the search goes into it, finds nothing and ends. The
    // Constant in C2 is never reached, and the variant therefore has no entry in the expected set.
    b.subsystem(u"C1", 0, 0, missed.graph);
    Subsystem second = b.subsystem(u"C2", 0, 0, missed.graph);
    plain(CONSTANT_BLOCK, u"K", second.graph);

    Validator v(s.block);
    for (const Subsystem* x : {&resettable, &enabled, &found, &missed}) {
        v.addInvalidBlockAndDeduceReason(x->block);
    }
    EXPECT_EQ(v.getBlockErrorSet(), (IRTBlockErrorReasonSet{{resettable.block, IRTUtils::IRT_ERR_RESETTABLE_SS},
                                                            {enabled.block, IRTUtils::IRT_ERR_CONDITIONAL_SS},
                                                            {found.block, IRTUtils::IRT_ERR_VARIANT_WITH_CONSTANT}}));

    // The conditional subsystem's message carries its number of outputs.
    const Diagnostic secondary = own(v.prepareSecondaryError());
    ASSERT_NE(secondary, nullptr);
    EXPECT_EQ(secondary->items.size(), 3U);
    bool seen = false;
    // The items are searched by message key because their order follows block addresses. The 2 in
    // the expected message is the output count Enabled was created with.
    for (const vnsvDiagnosticItem& item : secondary->items) {
        if (item.message->getKey() == "InitResetSSCannotContainConditionalSS") {
            EXPECT_EQ(*item.message, S::InitResetSSCannotContainConditionalSS(enabled.block->getFullPath(false),
                                                                             std::int64_t{2}));
            seen = true;
        }
    }
    EXPECT_TRUE(seen);
}

TEST_F(InitTermResetValidatorsTest, AReasonWithoutMessageLeavesTheMainDiagnosticWithoutCause)
{
    Validator v(s.block);
    // With an empty set there is no error to prepare, and the result is null rather than an empty
    // diagnostic.
    EXPECT_EQ(own(v.prepareError()), nullptr) << "nothing collected";
    // Puts in a reason that has no message. The secondary diagnostic then has nothing to hold and
    // is null, but the main one must still appear, since the set is not empty.
    v.setBlockErrorSet({{&company, IRTUtils::IRT_ERR_UNUSED_3}});
    EXPECT_EQ(own(v.prepareSecondaryError()), nullptr);
    const Diagnostic d = own(v.prepareError());
    ASSERT_TRUE(isOnly(d, S::InitTermResetSSHasInvalidBlock(s.block->getFullPath(false))));
    EXPECT_TRUE(d->items[0].causes.empty());
}

// ---- compiled mode -------------------------------------------------------------------------------------------

TEST_F(InitTermResetValidatorsTest, CompiledModeLooksAtSizesTimeAndStates)
{
    vntest::TestBlock& varSize = b.block(SELECTOR_BLOCK, u"VarSize", 1, 0, s.graph);
    vntest::TestBlock& fixedSize = b.block(SELECTOR_BLOCK, u"FixedSize", 1, 0, s.graph);
    vntest::TestBlock& timed = plain(SELECTOR_BLOCK, u"Timed", s.graph);
    vntest::TestBlock& stateful = plain(SELECTOR_BLOCK, u"Stateful", s.graph);
    vntest::TestBlock& work = plain(SELECTOR_BLOCK, u"Work", s.graph);
    vntest::TestBlock& flaggedOnly = plain(SELECTOR_BLOCK, u"FlaggedOnly", s.graph);
    vntest::TestBlock& countsOnly = plain(SELECTOR_BLOCK, u"CountsOnly", s.graph);
    vntest::TestBlock& model = plain(MODELREFERENCE_BLOCK, u"Model", s.graph);
    vntest::TestBlock& merge = plain(MERGE_BLOCK, u"Merge", s.graph, false);
    vntest::TestBlock& eight = plain(static_cast<InternalBlockTypeEnum>(8), u"Eight", s.graph, false);
    // The compiled records and properties set below are filled in after compiling; the port
    // properties and block kinds alone would not describe sizes, time or states.
    b.compile();
    // Both the port's index type and the compiled dimensions mode must indicate a variable size.
    // FixedSize gets only the second and is not reported.
    varSize.getGrInputPort(0)->setIndexType(1);
    varSize.getCompInputPortRecord(0).dimensionsMode = 1;
    fixedSize.getCompInputPortRecord(0).dimensionsMode = 1; // the port property is not the variable-size one
    timed.setCompUsesElapsedTime(true);
    stateful.setCompStatePropertyFlags(VNCompBlock::STATE_PROP_HAS_STATES);
    stateful.setCompNumDiscStates(2);
    work.setCompStatePropertyFlags(VNCompBlock::STATE_PROP_MAY_HAVE_STATES);
    work.setCompNumDWork(2);
    // Only the second of the two work vectors has its usage flag set, so the check has to look
    // beyond index 0.
    work.setCompDWorkUsageFlag(1, 1);
    // A state flag with no counts behind it is not enough: this block is missing from the expected
    // set.
    flaggedOnly.setCompStatePropertyFlags(VNCompBlock::STATE_PROP_HAS_STATES);
    countsOnly.setCompNumContStates(3); // without a state-bearing flag the counts are not read
    model.setCompStatePropertyFlags(VNCompBlock::STATE_PROP_HAS_STATES);
    // The model block has the flag but no counts of its own, so its entry rests on this answer
    // from the engine. The count at the end shows that the question is asked once, for this block
    // alone.
    contexts.engine.rec.answer<bool>("refModelHasStates", true);
    merge.setCompStatePropertyFlags(VNCompBlock::STATE_PROP_HAS_STATES);
    // Merge is both a forbidden kind and a holder of states. Entries are pairs of block and
    // reason, so it appears twice in the expected set.
    merge.setCompNumContStates(1);
    eight.setCompStatePropertyFlags(VNCompBlock::STATE_PROP_HAS_STATES);
    eight.setCompNumModes(1);

    EXPECT_EQ(collect(false), (IRTBlockErrorReasonSet{{&varSize, IRTUtils::IRT_ERR_VAR_DIMS},
                                                      {&timed, IRTUtils::IRT_ERR_ABS_OR_ELAPSED_TIME},
                                                      {&stateful, IRTUtils::IRT_ERR_STATES},
                                                      {&work, IRTUtils::IRT_ERR_STATES},
                                                      {&model, IRTUtils::IRT_ERR_STATES},
                                                      {&merge, IRTUtils::IRT_ERR_MERGE},
                                                      {&merge, IRTUtils::IRT_ERR_STATES},
                                                      {&eight, IRTUtils::IRT_ERR_STATES}}));
    EXPECT_EQ(contexts.engine.rec.count("refModelHasStates"), 1U);
}

TEST_F(InitTermResetValidatorsTest, AnAtomicSubsystemPackagedAsAFunctionIsRecordedInsteadOfWalked)
{
    Subsystem packaged = atomic(u"P", s.graph);
    // Serves as a probe: its entry appears when the walk enters P and is absent when P itself is
    // recorded.
    VNBlock& inner = plain(MERGE_BLOCK, u"Merge", packaged.graph, false);
    b.compile();
    struct Case {
        int buildMode;
        int systemCode; // 0 auto, 1 inline, 2 function, 3 reusable function
        bool recorded;
    };
    // Recording needs a build mode of 2 or 3 together with function or reusable function
    // packaging. Case 1, 3 fails on the build mode, the last two on the packaging. The trace
    // number joins both values, for example 22 for the first case.
    for (const Case& c : {Case{2, 2, true}, Case{3, 3, true}, Case{1, 3, false}, Case{2, 0, false}, Case{2, 1, false}}) {
        SCOPED_TRACE(c.buildMode * 10 + c.systemCode);
        b.diagram().getCompBD()->setBuildMode(c.buildMode);
        packaged.block->setGrEnumParamValue(SubsystemBlock::PRM_XCG_SYSTEM_CODE, c.systemCode);
        const IRTBlockErrorReasonSet expected =
            c.recorded ? IRTBlockErrorReasonSet{{packaged.block, IRTUtils::IRT_ERR_REUSABLE_OR_NONREUSABLE_SS}}
                       : IRTBlockErrorReasonSet{{&inner, IRTUtils::IRT_ERR_MERGE}};
        EXPECT_EQ(collect(false), expected);
    }
}

// ---- callable functions called from IRT subsystems -------------------------------------------------------------

TEST_F(InitTermResetValidatorsTest, ACallerMarksTheCalledFunctionsAndTheFunctionsTheyCallACycleEnds)
{
    VNBlock& caller = plain(FUNCTIONCALLER_BLOCK, u"Caller", s.graph);
    VNBlock& definesA = plain(SFUNCTION_BLOCK, u"DefA");
    VNBlock& definesB = plain(SFUNCTION_BLOCK, u"DefB");
    b.compile();
    vn::fcncall::CompVantricFunction* a = catalog().RegisterFunctionDefinition("A", &definesA);
    vn::fcncall::CompVantricFunction* bFn = catalog().RegisterFunctionDefinition("B", &definesB);
    // Both functions are defined by S-function blocks but marked as coming from elsewhere, so they
    // are accepted. The chart test at the end leaves this mark alone and expects an error.
    a->setDefinedInThisModel(false);
    bFn->setDefinedInThisModel(false);
    a->addCallee("", "B");
    // No function of this name is registered, so the walk over callees must pass over a name the
    // catalog can't resolve.
    bFn->addCallee("", "Missing");
    bFn->addCallee("", "A"); // back to A
    catalog().addCallerReference(&caller, "A", a);

    EXPECT_EQ(own(InitTermResetMgr::CheckForInvalidBlocks(&b.diagram())), nullptr);
    const std::vector<vn::fcncall::CompVantricFunction::IRTCaller> expected{{s.block, IRTUtils::IRT_INITIALIZE}};
    EXPECT_EQ(a->getIRTCallers(), expected);
    // A is reached directly and again through B, yet has a single caller entry like B. A function
    // already marked is not marked or followed again, which is what ends the cycle.
    EXPECT_EQ(bFn->getIRTCallers(), expected);
}

TEST_F(InitTermResetValidatorsTest, AFunctionWithSideInputsCalledFromAnInitializeSubsystem)
{
    // The two inputs, besides the trigger, are what make this function one with side inputs.
    Subsystem function = b.subsystem(u"F", 2, 0);
    auto& trigger = b.adopt(std::make_unique<TriggerPortBlock>(&b.blockContext()), u"Trigger", function.graph);
    trigger.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    trigger.setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, true);
    // Placing the block in the graph is one step and registering it as the graph's trigger port is
    // another; the setup does both.
    function.graph->setControlPortBlock(CONTROLPORT_TRIGGER, &trigger);
    Subsystem nested = irt(u"J", TERM, function.graph);
    VNBlock& caller = plain(FUNCTIONCALLER_BLOCK, u"Caller", s.graph);
    b.compile();
    vn::fcncall::CompVantricFunction* f = catalog().RegisterFunctionDefinition("f", function.block);
    catalog().addCallerReference(&caller, "f", f);

    const Diagnostic d = own(InitTermResetMgr::CheckForInvalidBlocks(&b.diagram()));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(*d->items[0].message, S::InitTermResetSSCallsInvalidSimFcn(s.block->getFullPath(false), std::string("f")));
    // The check leaves the reasons on the function itself, apart from the diagnostic it returns.
    // The nested terminate subsystem is recorded under its own block, not under the function's.
    EXPECT_EQ(f->getIRTBlockErrorReasonSet(), (IRTBlockErrorReasonSet{{function.block, IRTUtils::IRT_ERR_FCN_WITH_SIDE_IO},
                                                                      {nested.block, IRTUtils::IRT_ERR_FCN_WITH_IRT}}));
    const resource_core::BaseMsgID sideIO = S::InitResetSSHasCallerWhichCallsInvalidFcnWithSideIO(function.block->getFullPath(false));
    const resource_core::BaseMsgID withIRT = S::InitResetSSHasCallerWhichCallsInvalidFcnWithIRT(nested.block->getFullPath(false));
    const std::vector<resource_core::BaseMsgID> expected = std::less<const VNBlock*>()(function.block, nested.block)
                                                               ? std::vector{sideIO, withIRT}
                                                               : std::vector{withIRT, sideIO};
    EXPECT_EQ(causesOf(d), expected);
}

TEST_F(InitTermResetValidatorsTest, AFunctionDefinedInAChartCannotBeCalled)
{
    VNBlock& caller = plain(FUNCTIONCALLER_BLOCK, u"Caller", s.graph);
    VNBlock& chart = plain(SFUNCTION_BLOCK, u"Chart");
    b.compile();
    // Here the function keeps its default of being defined in this model, with an S-function block
    // as its definition, which the check reports as the cause.
    vn::fcncall::CompVantricFunction* f = catalog().RegisterFunctionDefinition("g", &chart);
    catalog().addCallerReference(&caller, "g", f);
    const Diagnostic d = own(InitTermResetMgr::CheckForInvalidBlocks(&b.diagram()));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(*d->items[0].message, S::InitTermResetSSCallsInvalidSimFcn(s.block->getFullPath(false), std::string("g")));
    EXPECT_EQ(causesOf(d), std::vector<resource_core::BaseMsgID>{S::InitResetSSCannotCallSimFcnsDefinedInQuillan(
                               chart.getFullPath(false))});
}

} // namespace

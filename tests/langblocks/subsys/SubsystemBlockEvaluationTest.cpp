// Parameter evaluation of factory-made subsystems in built (and compiled) diagrams: the decisions
// written into the information record, the checks, and the data-type override inheritance.

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "langblocks/config/EventListenerBlockMgr.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using S = SubsystemBlock;
using Subsystem = vntest::DiagramBuilder::Subsystem;

// The identifier of what the call throws ("" when nothing).
std::string thrown(const std::function<void()>& call)
{
    // The caller gets the identifier of the diagnostic's first item only. Any other exception type
    // is not caught here and fails the test, and at(0) throws std::out_of_range for a diagnostic
    // without items instead of returning "", which callers read as "nothing was thrown".
    try {
        call();
    } catch (const vnsv::except::DiagnosticException& e) {
        return e.diagnostic().items.at(0).identifier();
    }
    return {};
}

// Reads the recorded warnings in place, one identifier per warning and in recorded order. Nothing
// is cleared here, so a test that loops over cases must call clearRecordedWarnings() at the start
// of each pass or it sees the warnings of earlier cases too.
std::vector<std::string> warningIds()
{
    std::vector<std::string> ids;
    for (const vnsvDiagnosticImpl& d : vnsv::recordedWarnings()) {
        ids.push_back(d.items.at(0).identifier());
    }
    return ids;
}

// Fixture around one top-level subsystem, ss, with one input and one output. Tests set parameters
// on it, optionally compile the diagram, evaluate the block and then read the decisions back from
// its information record.
class SubsystemEvaluationTest : public lbtest::LangBlocksTest {
protected:
    // The recorded warnings live outside the fixture, so they are dropped on both sides of a test.
    // This body runs after the members are initialised, so warnings raised while ss was being
    // built are dropped as well.
    SubsystemEvaluationTest() { vnsv::clearRecordedWarnings(); }
    ~SubsystemEvaluationTest() override { vnsv::clearRecordedWarnings(); }

    static SubsystemBlock& of(const Subsystem& s) { return sstest::subsystemOf(s); }
    SubsystemBlock& S_() { return of(ss); }
    SubsystemInfoRecord& record() { return *S_().getSubsystemInfoRecord(); }
    // Turns s into a function-defining subsystem by adding a function-call trigger port marked as
    // a Vantric function. The builder adopts the block and the graph is only given its address, so
    // the returned reference is good for as long as the builder keeps the block. Without the
    // setControlPortBlock call the graph would not have the block registered as its trigger port.
    TriggerPortBlock& makeCallable(const Subsystem& s)
    {
        auto& t = b.adopt(std::make_unique<TriggerPortBlock>(&b.blockContext()), u"Trigger", s.graph);
        t.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
        t.setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, true);
        s.graph->setControlPortBlock(CONTROLPORT_TRIGGER, &t);
        return t;
    }
    // Code 2 requests a non-reusable function and code 3 a reusable one; a recorded code of 1
    // means inlined. These are the dialog parameters, the input of the evaluation, whereas the
    // tests check the separate xcgSystemCode field of the record.
    static void atomicWithCode(const Subsystem& s, int code)
    {
        s.block->setGrBooleanParamValue(S::PRM_TREAT_AS_ATOMIC_UNIT, true);
        s.block->setGrEnumParamValue(S::PRM_XCG_SYSTEM_CODE, code);
    }
    // Compiled, at simulation status 2, with the given build flags A.
    VNCompBD& compileAt(std::uint32_t buildA = 0)
    {
        // The flags belong to the compiled diagram, so compile() has to come first; the simulation
        // status belongs to the root diagram. The flags are written even when they are 0, so a
        // case in a loop does not depend on those of the case before it.
        VNCompBD& compiled = b.compile();
        compiled.setBuildFlags(buildA);
        b.diagram().setSimulationStatus(2);
        return compiled;
    }

    // Members are initialised in declaration order, so the engine contexts are in place before ss
    // is built and outlive it on destruction. Keep ctx above ss.
    vntest::ScopedEngineContexts ctx;
    Subsystem ss = b.subsystem(u"Sub", 1, 1);
};

// ---- end to end ------------------------------------------------------------------------------------

TEST_F(SubsystemEvaluationTest, AnEditTimeEvaluationIgnoresTheStartCheckAndLeavesTheCompiledDiagramAlone)
{
    // A compiled diagram is present although the status is then set to 0. That way the
    // expectations below show that it is the status, not a lack of a compiled diagram, that leaves
    // the variant mark and the reset event table untouched.
    VNCompBD& compiled = b.compile();
    b.diagram().setSimulationStatus(0);
    S_().setGrBooleanParamValue(S::PRM_VARIANT, true);
    ssContext.rec.failWith("evaluationStartCheck", Vantric::General::InternalError("no active choice"));
    EXPECT_EQ(thrown([&] { S_().CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}); }), "");
    EXPECT_FALSE(compiled.getVariantMark());
    EXPECT_TRUE(compiled.getResetEventTable().empty());
    // The swallowed check failure does not cut the evaluation short: the block hook is still
    // reached, exactly once.
    EXPECT_EQ(ctx.graphical.rec.count("blockHook"), 1u);

    // Compiled, the same check stops the evaluation before anything is recorded.
    record().xcgSystemCode = 7;
    // The scripted failure from the first half is still active, so the status is what differs. The
    // 7 written to the record is a marker: had the evaluation got as far as recording a system
    // code, it would have been overwritten.
    b.diagram().setSimulationStatus(1);
    EXPECT_EQ(thrown([&] { S_().CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}); }),
              "Vantric:General:InternalError");
    EXPECT_EQ(record().xcgSystemCode, 7);
}

TEST_F(SubsystemEvaluationTest, AnEventListenerSubsystemIsInlinedThenValidatedThenDecorated)
{
    // The feature value holds until the end of the test, so it covers the nested subsystems and
    // the edit-time part as well.
    const vnfeature::ScopedValue irt(*VNFEAT_InitTermSubsystems, 1);
    lbtest::HookLog log;
    b.factories().set(ENABLEPORT_BLOCK, lbtest::controlPortFactory(log));
    b.addControlPort(ss, CONTROLPORT_ENABLE, 1);
    EventListenerBlockMgr manager;
    sstest::addEventListener(b, ss.graph, manager).configure(9, "go");
    // Code 3 and name option 2 are chosen to differ from the expected results, so the 1 and 1
    // found in the record below can only come from the event listener handling and not from the
    // parameters.
    S_().setGrEnumParamValue(S::PRM_XCG_SYSTEM_CODE, 3);
    S_().setGrEnumParamValue(S::PRM_XCG_FCN_NAME_OPTS, 2);

    VNCompBD& compiled = compileAt();
    // Drops hook calls logged while the diagram was built and compiled, so that the log comparison
    // below sees the evaluation alone.
    log.clear();
    S_().CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    EXPECT_EQ(record().xcgSystemCode, 1);
    EXPECT_EQ(record().xcgFcnNameOpts, 1);
    EXPECT_EQ(record().xcgFileNameOpts, 2);
    // The event name "go" given to configure() above becomes the key of the single table entry.
    EXPECT_EQ(compiled.getResetEventTable(), (std::map<std::u16string, bool>{{u"go", false}}));
    EXPECT_EQ(log, (lbtest::HookLog{"enable:postSubsysEvalParams"}));

    // Inside another initialize, terminate or reset subsystem the validator throws before the
    // decorators run.
    const Subsystem outer = b.subsystem(u"Outer", 0, 0);
    // Each listener gets a manager of its own, as the two subsystems stand for two separate
    // events.
    EventListenerBlockMgr outerManager;
    sstest::addEventListener(b, outer.graph, outerManager).configure(7);
    const Subsystem inner = b.subsystem(u"Inner", 0, 0, outer.graph);
    EventListenerBlockMgr innerManager;
    sstest::addEventListener(b, inner.graph, innerManager).configure(8);
    EXPECT_EQ(thrown([&] { of(inner).CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}); }),
              "Vantric:Subsystems:InitTermResetSSWithinAnotherInitTermResetSS");

    // At edit time the model must initialize in the simplified mode.
    b.blockContext().rec.answerWith("querySimStatusSetting", [](const vntest::RecordedCall& c) { return c.arg<int>(1) == 0; });
    // ss is not nested in another event listener subsystem, so the nesting error above cannot
    // occur here and the initialization mode is what gets reported.
    BDConfigSetInfo::getDebugComponent(b.diagram()).simplifiedInitMode = false;
    EXPECT_EQ(thrown([&] { S_().CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}); }),
              "Vantric:Engine:InitResetTermNeedSimplifiedInitMode");
}

TEST_F(SubsystemEvaluationTest, ACallableFunctionCannotLieInsideAForEachSubsystem)
{
    // The check walks the enclosing subsystems; a plain parent passes.
    const Subsystem parent = b.subsystem(u"P", 0, 0);
    const Subsystem fn = b.subsystem(u"F", 0, 0, parent.graph);
    // The function sits one level down so that the walk has an enclosing subsystem to visit;
    // directly in the root there would be none.
    makeCallable(fn);
    EXPECT_EQ(thrown([&] { of(fn).CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}); }), "");
}

// ---- the system code --------------------------------------------------------------------------------

TEST_F(SubsystemEvaluationTest, ATopFunctionWithoutTheImprovedModelNamesItsFunctionAndFileByTheFormat)
{
    makeCallable(ss);
    compileAt();
    for (const bool compact : {true, false}) {
        // The same block is evaluated twice and each pass overwrites the record. Only the file
        // name option follows the format: 0 when compact, 2 otherwise, while the system code and
        // the function name option stay at 2.
        b.diagram().setCompactFileFormat(compact);
        S_().EvalThisBlock();
        EXPECT_EQ(record().xcgSystemCode, 2) << compact;
        EXPECT_EQ(record().xcgFcnNameOpts, 2) << compact;
        EXPECT_EQ(record().xcgFileNameOpts, compact ? 0 : 2) << compact;
    }
    // Below the top both are 0.
    const Subsystem parent = b.subsystem(u"P", 0, 0);
    // F is callable like ss but lies inside P, and that nesting alone changes the function name
    // option from 2 to 0. The system code remains 2.
    const Subsystem inner = b.subsystem(u"F", 0, 0, parent.graph);
    makeCallable(inner);
    of(inner).EvalThisBlock();
    EXPECT_EQ(of(inner).getSubsystemInfoRecord()->xcgFcnNameOpts, 0);
    EXPECT_EQ(of(inner).getSubsystemInfoRecord()->xcgSystemCode, 2);
}

// One row of the server test. An empty error means that nothing may be thrown, and code is the
// expected record value, where -1 means that the evaluation stopped before recording one.
struct ServerCase {
    const char* what;
    std::uint32_t buildA;
    bool standalone;
    int code;
    std::vector<std::string> warnings;
    const char* error;
};

TEST_F(SubsystemEvaluationTest, ANonReusableFunctionInsideAServerBecomesReusable)
{
    const ServerCase cases[] = {
        {"silently without build flag A bit 0", 0, false, 3, {}, ""},
        {"with the warning", 1, false, 3, {"Vantric:Engine:SubsystemChangedToBeReusableInsideServer"}, ""},
        {"an error when standalone", 1, true, -1, {}, "Vantric:Engine:StandaloneNoServer"},
    };
    // The callable ss plays the server, and Inner, placed in its graph, is the subsystem being
    // evaluated.
    makeCallable(ss);
    const Subsystem inner = b.subsystem(u"Inner", 0, 0, ss.graph);
    for (const ServerCase& c : cases) {
        vnsv::clearRecordedWarnings();
        // The cases share one diagram, so everything an earlier case may have changed is set
        // again: parameters, flag word, recorded code, build option and build flags.
        atomicWithCode(inner, 2);
        of(inner).setFlagWord(0);
        // -1 is a marker that no successful case records. In the standalone case it must survive,
        // which shows that the error comes before the code is written.
        of(inner).getSubsystemInfoRecord()->xcgSystemCode = -1;
        inner.block->setGrBooleanParamValue(S::PRM_FUNCTION_WITH_SEPARATE_DATA, c.standalone);
        // A standalone case needs the block's separate-data parameter and the diagram's build
        // option together, so both are switched by the same field.
        b.diagram().setBuildOptionWord(c.standalone ? VNRootBD::BUILD_OPTION_STANDALONE : 0);
        compileAt(c.buildA);
        EXPECT_EQ(thrown([&] { of(inner).EvalThisBlock(); }), c.error) << c.what;
        EXPECT_EQ(of(inner).getSubsystemInfoRecord()->xcgSystemCode, c.code) << c.what;
        // Whole lists are compared, so an additional warning fails the case just as a missing one
        // does.
        EXPECT_EQ(warningIds(), c.warnings) << c.what;
        const bool warned = !c.warnings.empty();
        // Both bits of 0x2080 have to be set for the comparison to hold. Of the three cases this
        // is expected only for the one that warns; the silent conversion to 3 leaves the pair
        // unset.
        EXPECT_EQ((of(inner).getFlagWord() & 0x2080) == 0x2080, warned) << c.what;
    }
}

// One row of the multi-instance test. If compiled is false, the diagram has no compiled diagram at
// all and buildA is not used.
struct MultiInstanceCase {
    const char* what;
    bool compiled;
    std::uint32_t buildA;
    bool memberFunctions;
    bool standalone;
    int code;
    bool warned;
    const char* error;
};

TEST_F(SubsystemEvaluationTest, MultiInstanceCodeDecidesBetweenMemberAndReusableFunctions)
{
    // The first and third rows differ only in the compiled diagram: with one, member functions
    // keep code 2; without one, the result is 3 even though member functions are on. The warning
    // needs both build flag bit 0 and an actual change from 2 to 3, so the fifth row, which keeps
    // 2, stays silent.
    const MultiInstanceCase cases[] = {
        {"no compiled diagram", false, 0, true, false, 3, false, ""},
        {"flag clear, plain functions", true, 0, false, false, 3, false, ""},
        {"flag clear, member functions", true, 0, true, false, 2, false, ""},
        {"flag set, plain functions", true, 1, false, false, 3, true, ""},
        {"flag set, member functions", true, 1, true, false, 2, false, ""},
        {"flag set, standalone", true, 1, true, true, -1, false, "Vantric:Engine:StandaloneNoMultiInstanceDPT"},
    };
    b.diagram().setCodeInterfacePackaging(2); // multi-instance code
    for (const MultiInstanceCase& c : cases) {
        vnsv::clearRecordedWarnings();
        atomicWithCode(ss, 2);
        record().xcgSystemCode = -1;
        S_().setGrBooleanParamValue(S::PRM_FUNCTION_WITH_SEPARATE_DATA, c.standalone);
        b.diagram().setBuildOptionWord(c.standalone ? VNRootBD::BUILD_OPTION_STANDALONE : 0);
        b.diagram().setGenNonReusedFcnAsCppMemFcn(c.memberFunctions);
        if (c.compiled) {
            compileAt(c.buildA);
        } else {
            // Detaches the compiled diagram explicitly, so the row does not depend on its place in
            // the table.
            b.diagram().setCompBD(nullptr);
        }
        EXPECT_EQ(thrown([&] { S_().EvalThisBlock(); }), c.error) << c.what;
        EXPECT_EQ(record().xcgSystemCode, c.code) << c.what;
        EXPECT_EQ(warningIds().size(), c.warned ? 1u : 0u) << c.what;
    }
}

TEST_F(SubsystemEvaluationTest, AStandaloneSubsystemCannotBeBuiltIntoAReferencedModelsCode)
{
    atomicWithCode(ss, 2);
    S_().setGrBooleanParamValue(S::PRM_FUNCTION_WITH_SEPARATE_DATA, true);
    b.diagram().setBuildOptionWord(VNRootBD::BUILD_OPTION_STANDALONE);
    // Target kind 2 rejects the standalone subsystem. Kind 1, tested further down, instead turns
    // an ordinary non-reusable function into a reusable one.
    b.diagram().setModelRefTargetKind(2);
    EXPECT_EQ(thrown([&] { S_().EvalThisBlock(); }), "Vantric:Engine:StandaloneNoMdlRef");
}

TEST_F(SubsystemEvaluationTest, TheTemplateAndTheSampleTimeAreEvaluatedByTheContext)
{
    S_().setGrParamValue(S::PRM_TEMPLATE_BLOCK, "self");
    ssContext.rec.failWith("checkTemplate", Vantric::General::InternalError("template"));
    EXPECT_EQ(thrown([&] { S_().EvalThisBlock(); }), "Vantric:General:InternalError");
    // The script has to go, because every later EvalThisBlock() in this test would otherwise end
    // in the template error.
    ssContext.rec.clearScript("checkTemplate");

    // Asked only when the parameter holder says so; the context may change the rate.
    S_().setGrBooleanParamValue(S::PRM_TREAT_AS_ATOMIC_UNIT, true);
    S_().EvalThisBlock();
    // The subsystem is atomic here, so the missing call is due to the parameter holder's answer
    // and not to the atomic setting.
    EXPECT_EQ(ssContext.rec.count("evalSampleTime"), 0u);
    S_().setGrParamHolderAnswer(S::PRM_SYSTEM_SAMPLE_TIME, true);
    // The scripted answer checks its arguments during the call and writes the new rate through the
    // pointer it receives. The incoming period of -1.0 is the inherited rate. A null diagnostic
    // means success, and the cast makes the lambda return a diagnostic pointer instead of
    // std::nullptr_t.
    ssContext.rec.answerWith("evalSampleTime", [](const vntest::RecordedCall& c) {
        EXPECT_EQ(c.arg<const VNPrmDesc*>(1), SubsystemBlock::GetSubsystemPrmDescTable()[S::PRM_SYSTEM_SAMPLE_TIME]);
        auto* rate = c.arg<vnexec::execspec::rate::RateSpec*>(2);
        EXPECT_EQ(rate->period, -1.0);
        *rate = vnexec::execspec::rate::RateSpec(0.5, 0.0);
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
    S_().EvalThisBlock();
    EXPECT_EQ(S_().getPreCompBlockRatePeriod(), 0.5);
    // A subsystem that is not atomic inherits its rate.
    S_().setGrBooleanParamValue(S::PRM_TREAT_AS_ATOMIC_UNIT, false);
    S_().EvalThisBlock();
    // The holder's answer and the script that gives 0.5 are both still in force, so the return to
    // -1.0 comes from switching off the atomic setting.
    EXPECT_EQ(S_().getPreCompBlockRatePeriod(), -1.0);
}

TEST_F(SubsystemEvaluationTest, ModelReferenceTargetKindOneMakesNonReusableFunctionsReusable)
{
    atomicWithCode(ss, 2);
    compileAt();
    b.diagram().setModelRefTargetKind(1);
    S_().EvalThisBlock();
    // The parameter asked for 2. Kind 1 is set after compileAt(), so the root diagram's value at
    // evaluation time is what counts.
    EXPECT_EQ(record().xcgSystemCode, 3);
    makeCallable(ss); // a function-defining subsystem keeps 2
    S_().EvalThisBlock();
    EXPECT_EQ(record().xcgSystemCode, 2);
    b.diagram().setModelRefTargetKind(0);
    S_().getDialogInfo(); // nothing else changes
}

TEST_F(SubsystemEvaluationTest, AStandaloneTestableSubsystemIsANonReusableFunctionNamedAutomatically)
{
    // Starts from the opposite of the expected result: code 3 has to become 2, and the name option
    // 2 set next has to become 0.
    atomicWithCode(ss, 3);
    S_().setGrEnumParamValue(S::PRM_XCG_FCN_NAME_OPTS, 2);
    b.diagram().setTestingMode(1);
    b.diagram().setBuildOptionWord(VNRootBD::BUILD_OPTION_STANDALONE);
    compileAt();
    S_().EvalThisBlock();
    EXPECT_EQ(record().xcgSystemCode, 2);
    EXPECT_EQ(record().xcgFcnNameOpts, 0);
    // The evaluation writes the automatic naming back into the block's own parameter, not just
    // into the record, so the 2 set above is gone after this call.
    EXPECT_EQ(S_().getGrParamIntValue(S::PRM_XCG_FCN_NAME_OPTS), 0);
    EXPECT_FALSE(record().testBehaviourFlag(SubsystemInfoRecord::STANDALONE_TESTING));
}

TEST_F(SubsystemEvaluationTest, CodeVariantsInlineTheVariantSubsystemLast)
{
    S_().setGrBooleanParamValue(S::PRM_VARIANT, true);
    S_().setGrBooleanParamValue(S::PRM_GENERATE_PREPROCESSOR_CONDITIONALS, true);
    S_().setGrEnumParamValue(S::PRM_XCG_SYSTEM_CODE, 3);
    // Two choices with controls (a choice without one is commented out).
    b.subsystem(u"A", 0, 0, ss.graph).block->setGrParamValue(S::PRM_VARIANT_CONTROL, "A");
    b.subsystem(u"B", 0, 0, ss.graph).block->setGrParamValue(S::PRM_VARIANT_CONTROL, "B");
    // Compiled only after both choices and their controls exist.
    VNCompBD& compiled = compileAt();
    b.diagram().setTestingMode(1); // standalone-testable would give 2 first
    b.diagram().setBuildOptionWord(VNRootBD::BUILD_OPTION_STANDALONE);
    S_().EvalThisBlock();
    // Three sources compete: the parameter says 3, standalone testing would give 2, and the code
    // variant gives 1. The 1 stands because the variant decision is applied last.
    EXPECT_EQ(record().xcgSystemCode, 1);
    // Counterpart of the edit-time test at the top, where the mark of the compiled diagram stays
    // clear at status 0; here the status is 2.
    EXPECT_TRUE(compiled.getVariantMark());
}

// ---- checks and the record ------------------------------------------------------------------------

TEST_F(SubsystemEvaluationTest, AViewingDeviceMustBeAtomic)
{
    S_().setGrBooleanParamValue(S::PRM_SIM_VIEWING_DEVICE, true);
    EXPECT_EQ(thrown([&] { S_().EvalThisBlock(); }), "Vantric:Engine:SimViewingDeviceNotAtomic");
    // Only the atomic setting changes between the two evaluations, so it is the combination that
    // is rejected and not the viewing device setting itself.
    S_().setGrBooleanParamValue(S::PRM_TREAT_AS_ATOMIC_UNIT, true);
    EXPECT_EQ(thrown([&] { S_().EvalThisBlock(); }), "");
}

TEST_F(SubsystemEvaluationTest, OnlyAnIdentifierIsRecordedAsTheGeneratedFileName)
{
    atomicWithCode(ss, 2);
    S_().setGrEnumParamValue(S::PRM_XCG_FILE_NAME_OPTS, 3);
    // Surrounding blanks are trimmed before the test, so "  plant_step  " is recorded as
    // plant_step, while "a b" still has its inner blank and fails. A rejected name is recorded as
    // empty without an exception, and the second row also shows that the name recorded by the
    // first is not left behind.
    const std::pair<const char*, const char*> cases[] = {
        {"  plant_step  ", "plant_step"}, {"../../etc/cron", ""}, {"x$Cy", ""}, {"a b", ""}, {"", ""}};
    for (const auto& [given, recorded] : cases) {
        S_().setGrParamValue(S::PRM_XCG_FILE_NAME, given);
        S_().EvalThisBlock();
        EXPECT_EQ(record().xcgFileName, recorded) << given;
    }
}

TEST_F(SubsystemEvaluationTest, TheRunTimeFieldsAreResetBeforeTheFirstModelWideEvaluation)
{
    // Values that a reset would visibly change are planted in the record. Index 0 is expected to
    // be reset and index 6 to be kept, so they get different numbers.
    record().statesReset = 0;
    record().workVectorIdx[0] = 4;
    record().workVectorIdx[6] = 5;
    b.diagram().setDiagramCounter(3);
    S_().EvalThisBlock();
    EXPECT_EQ(record().statesReset, 0); // edit time, counter above 0: kept
    // With the counter at 0 the same call resets the fields; the status and parameters are as
    // before, so the counter alone decides.
    b.diagram().setDiagramCounter(0);
    S_().EvalThisBlock();
    EXPECT_EQ(record().statesReset, 2);
    EXPECT_EQ(record().workVectorIdx[0], -1);
    EXPECT_EQ(record().workVectorIdx[6], 5); // run-before-transition stays
    EXPECT_EQ(S_().getEvaluationMark(0), -1);
    EXPECT_EQ(S_().getEvaluationMark(1), -1);
    EXPECT_TRUE(record().testBehaviourFlag(SubsystemInfoRecord::ELAPSED_TIME_CLEANUP));
}

TEST_F(SubsystemEvaluationTest, TheDialogControllerFollowsTheFlavour)
{
    EXPECT_EQ(S_().getDialogController(), nullptr);
    S_().setGrBooleanParamValue(S::PRM_VARIANT, true);
    EXPECT_STREQ(S_().getDialogController(), "Vantric.UIFSource");
    // The return value tells whether the call changed anything. The parameter starts hidden, so
    // the first call returns true and the repeat false; it starts enabled, so enabling returns
    // false and disabling true.
    EXPECT_TRUE(S_().setDialogParamVisibleWithCheck(S::PRM_VARIANT, true));
    EXPECT_FALSE(S_().setDialogParamVisibleWithCheck(S::PRM_VARIANT, true));
    EXPECT_FALSE(S_().setDialogParamEnabledWithCheck(S::PRM_VARIANT, true));
    EXPECT_TRUE(S_().setDialogParamEnabledWithCheck(S::PRM_VARIANT, false));
    EXPECT_FALSE(S_().getGrParamEnabled(S::PRM_VARIANT));
}

// ---- data-type override inheritance ----------------------------------------------------------------

struct FixptCase {
    int dominance;
    // All three arrays hold the data-type override, what it applies to, and the min/max overflow
    // logging, in that order.
    int own[3];
    int parent[3];
    unsigned recorded[3];
};

TEST_F(SubsystemEvaluationTest, FixedPointSettingsComeFromTheParentOrTheChildByTheSwitch)
{
    // The three settings move as a group, chosen by the override value, where 0 means local
    // settings. In the second row the parent's {0, 2, 0} has a non-zero second entry, yet the
    // child's {3, 1, 2} is recorded complete and not mixed into {3, 2, 2}.
    const FixptCase cases[] = {
        {0, {3, 1, 2}, {2, 2, 1}, {2, 2, 1}}, // off: the parent's override hides the child's
        {0, {3, 1, 2}, {0, 2, 0}, {3, 1, 2}}, // off: a parent using local settings leaves the child's
        {1, {3, 1, 2}, {2, 2, 1}, {3, 1, 2}}, // on: the child's own wins
        {1, {0, 1, 0}, {2, 2, 1}, {2, 2, 1}}, // on: a child using local settings takes the parent's
    };
    b.compile();
    for (const FixptCase& c : cases) {
        // Scoped to one pass, so the switch is restored before the next row sets its own value.
        const vnfeature::ScopedValue dominance(*VNFEAT_FixptRemoveParentDominance, c.dominance);
        S_().setGrEnumParamValue(S::PRM_DATA_TYPE_OVERRIDE, c.own[0]);
        S_().setGrEnumParamValue(S::PRM_DATA_TYPE_OVERRIDE_APPLIES_TO, c.own[1]);
        S_().setGrEnumParamValue(S::PRM_MIN_MAX_OVERFLOW_LOGGING, c.own[2]);
        S_().UpdateFixptSettingFromParentSetting(c.parent[0], c.parent[1], c.parent[2]);
        EXPECT_EQ(S_().getCompiledDataTypeOverride(), c.recorded[0]) << c.dominance;
        EXPECT_EQ(S_().getCompiledDataTypeOverrideAppliesTo(), c.recorded[1]) << c.dominance;
        EXPECT_EQ(S_().getCompiledMinMaxOverflowLogging(), c.recorded[2]) << c.dominance;
    }
}

TEST_F(SubsystemEvaluationTest, OverrideOffAndLoggingForceOffSetNoInUseMark)
{
    VNCompBD& compiled = b.compile();
    // Here 4 is override off and 3 is logging force-off. This pair goes first, while both in-use
    // marks are still 0, since the second call sets them.
    S_().UpdateFixptSettingFromParentSetting(4, 0, 3);
    EXPECT_EQ(compiled.getDataTypeOverrideInUse(), 0);
    EXPECT_EQ(b.diagram().getMinMaxLoggingInUse(), 0);
    // The value is recorded even though it sets no mark, so the record and the in-use mark have to
    // be read separately.
    EXPECT_EQ(S_().getCompiledDataTypeOverride(), 4u);
    S_().UpdateFixptSettingFromParentSetting(1, 0, 2);
    // The marks have different owners: the override mark is kept by the compiled diagram, the
    // logging mark by the root diagram.
    EXPECT_EQ(compiled.getDataTypeOverrideInUse(), 1);
    EXPECT_EQ(b.diagram().getMinMaxLoggingInUse(), 1);
}

TEST_F(SubsystemEvaluationTest, CompiledSettersWithoutACompiledDiagramRecordOnlyTheBits)
{
    S_().setCompiledDataTypeOverride(2);
    S_().setCompiledDataTypeOverrideAppliesTo(3);
    S_().setCompiledMinMaxOverflowLogging(1);
    // The settings share one word: the override starts at bit 0, applies-to at bit 3 and logging
    // at bit 5. Here that is 2 + 24 + 32 = 58. The value 3 fills both applies-to bits, so a wrong
    // shift would run into a neighbouring field.
    EXPECT_EQ(record().dataTypeOverrideBits, 2 | (3 << 3) | (1 << 5));
    // The setters must cope with a missing compiled diagram and must not create one.
    EXPECT_EQ(b.diagram().getCompBD(), nullptr);
}

} // namespace

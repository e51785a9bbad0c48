// Root function-call inputs: the export-function flag and the tie of asynchronous task blocks to
// the inports that drive them, the settings such diagrams need, the build checks after the
// engine's insertion, and the call counter of a root function call.

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/fcncall/AsyncTaskSpecBlock.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/fcncall/RootIOFcnCallInfo.hpp"
#include "langblocks/fcncall/VnFcnCallMgr.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/NumberedPortBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/InlineVariantBlock.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/configset/ConfigSetModelRef.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/fcncall/FcnCallTestSupport.hpp"
#include "tests/langblocks/fcncall/RootFcnCallTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using fctest::RootFcnCallTest;

// Gives the item's message as a std::string, so the tests can search it for block paths with find.
std::string text(const vnsvDiagnosticItem& item)
{
    return ConvertUStringToStdString(item.text(), true);
}

// ---- the export-function flag and asynchronous task blocks ---------------------------------

TEST_F(RootFcnCallTest, WithoutAsyncTaskBlocksTheFlagIsStoredAndNothingIsWalked)
{
    VNBlock& in = rootFcnCallInport(u"In1", 1);
    Subsystem fc = fcnCallSubsystem(u"FC");
    b.connect(in, 0, *fc.block, 0);
    // Bit 0 is clear and another bit is set beforehand. The expected 0x11 is 0x10 with bit 0
    // added, so a plain overwrite of the word would show.
    b.diagram().setFlagWord(0x10);
    VnFcnCallMgr::setExportFcnDiagramFlag(&b.diagram());
    EXPECT_TRUE(b.diagram().getIsExportFcnDiagram());
    EXPECT_EQ(b.diagram().getFlagWord(), 0x11u) << "the other bits are kept";
    EXPECT_FALSE(GetRootIOFcnCallInfo(&b.diagram()).getHasCallableFunctions());
    EXPECT_EQ(walks, 0);

    // The first classification ran without a callable function and recorded false. The record
    // changes when the flag is set again after the block is added, so the order of these two lines
    // matters.
    callable(u"f");
    VnFcnCallMgr::setExportFcnDiagramFlag(&b.diagram());
    EXPECT_TRUE(GetRootIOFcnCallInfo(&b.diagram()).getHasCallableFunctions());
}

TEST_F(RootFcnCallTest, AnInportThroughACommentingThroughVariantSinkDrivesItsTask)
{
    VNBlock& in = rootFcnCallInport(u"In1", 1);
    InlineVariantBlock& sink = variant(147, u"VSink", 2);
    // The active choice counts outputs from 0. Choice 1 is the sink's second output, the one
    // connected to the task below, so the walk can reach the task from In1.
    sink.setCompiledActiveVariantIndex(1); // the engine's active choice: the sink passes it through
    AsyncTaskSpecBlock& task = taskSpec(u"Task");
    b.connect(in, 0, sink, 0);
    b.connect(sink, 1, task, 0);

    VnFcnCallMgr::setExportFcnDiagramFlag(&b.diagram());
    EXPECT_EQ(static_cast<const VNBlock*>(task.getDrivingInport()), &in);
    EXPECT_EQ(task.getBaseTaskName(), "In1");
    EXPECT_FALSE(b.diagram().getIsExportFcnDiagram()) << "an asynchronous task block at the root";
    // Past the sink the walk asks with the sink's current choice.
    ASSERT_FALSE(choicesAfter.empty());
    // Indexing a map adds a missing key with the value 0. Expecting 1 therefore also fails when
    // the walk never asked about the sink.
    EXPECT_EQ(choicesAfter[&sink], 1);
}

// The inport drives a task through a Variant Sink and has a second destination: past the variant,
// or as its own next destination after the variant branch (which the walk must come back for).
class SecondDestination : public RootFcnCallTest {
protected:
    // Builds one of two diagrams and expects the same error from both. The ASSERT macros return
    // from the function they stand in, which is why this helper returns void; a failure there ends
    // check and not its caller.
    void check(bool afterVariant)
    {
        VNBlock& in = rootFcnCallInport(u"In1", 1);
        InlineVariantBlock& sink = variant(147, u"VSink", 2);
        sink.setCompiledActiveVariantIndex(0);
        AsyncTaskSpecBlock& task = taskSpec(u"Task");
        VNBlock& other = b.block(static_cast<InternalBlockTypeEnum>(50), u"Other", 1, 1);
        b.connect(in, 0, sink, 0);
        b.connect(sink, 0, task, 0);
        if (afterVariant) {
            b.connect(in, 0, other, 0);
        } else {
            // Other hangs on output 1 while the active choice is 0, the output that leads to the
            // task. The error is expected all the same, so a destination on the output that is not
            // active still counts as a second one.
            b.connect(sink, 1, other, 0);
        }
        fctest::Raised r = fctest::raised([&] { VnFcnCallMgr::setExportFcnDiagramFlag(&b.diagram()); });
        ASSERT_EQ(r.ids, std::vector<std::string>{"Vantric:FcnCall:RootInportFcnCallWithAsyncTaskSpecBlkMultDsts"});
        // The handle and the message must both point to the inport where the branches start, not
        // to the sink where the second one may leave.
        EXPECT_EQ(r.diagnostic.items[0].handles, std::vector<double>{in.getHandle()}) << "reported on the inport";
        EXPECT_NE(text(r.diagnostic.items[0]).find("model/In1"), std::string::npos);
        EXPECT_EQ(text(r.diagnostic.items[0]).find("VSink"), std::string::npos);
        EXPECT_EQ(static_cast<const VNBlock*>(task.getDrivingInport()), &in) << "what was set before the throw stays";
    }
};

TEST_F(SecondDestination, PastTheVariant)
{
    check(false);
}

TEST_F(SecondDestination, AfterTheVariantBranch)
{
    check(true);
}

// The report is capped: with 12 undriven tasks the items cover Task0 to Task9 in the order of
// creation, and Task10 and Task11 are left out.
TEST_F(RootFcnCallTest, TwelveUndrivenTaskBlocksGiveOneDiagnosticOfTenItems)
{
    std::vector<AsyncTaskSpecBlock*> tasks;
    for (int i = 0; i < 12; ++i) {
        tasks.push_back(&taskSpec(u"Task" + ConvertStdStringToUString(std::to_string(i), true)));
    }
    fctest::Raised r = fctest::raised([&] { VnFcnCallMgr::setExportFcnDiagramFlag(&b.diagram()); });
    // The size must hold before the loop, because the loop uses one index for the ids, the
    // diagnostic's items and the created tasks.
    ASSERT_EQ(r.ids.size(), 10u);
    for (std::size_t i = 0; i < r.ids.size(); ++i) {
        EXPECT_EQ(r.ids[i], "Vantric:FcnCall:AsyncTaskSpecBlkNotDrivenByRootInportFcnCall");
        EXPECT_EQ(r.diagnostic.items[i].handles, std::vector<double>{tasks[i]->getHandle()});
    }
}

TEST_F(RootFcnCallTest, OneInportDrivingATaskAndOneNotAreMixedConnections)
{
    VNBlock& in1 = rootFcnCallInport(u"In1", 1);
    VNBlock& in2 = rootFcnCallInport(u"In2", 2);
    AsyncTaskSpecBlock& task = taskSpec(u"Task");
    Subsystem fc = fcnCallSubsystem(u"FC");
    b.connect(in1, 0, task, 0);
    b.connect(task, 0, *fc.block, 0);
    // In2 reaches the subsystem directly, on its second input, while In1 goes through the task
    // block. The one subsystem is thus called in both ways, which makes the connections mixed.
    b.connect(in2, 0, *fc.block, 1);
    fctest::Raised r = fctest::raised([&] { VnFcnCallMgr::setExportFcnDiagramFlag(&b.diagram()); });
    ASSERT_EQ(r.ids, std::vector<std::string>{"Vantric:FcnCall:MixedRootFcnCallInportToAsyncTaskSpecConnections"});
    EXPECT_EQ(r.diagnostic.items[0].handles, std::vector<double>{in1.getHandle()});
    const std::string message = text(r.diagnostic.items[0]);
    const auto first = message.find("model/In1");
    const auto second = message.find("model/Task");
    const auto third = message.find("model/In2");
    // The three positions must be checked before they are compared. npos is the largest value of
    // its type, so a missing In2 would otherwise satisfy the last comparison.
    ASSERT_NE(first, std::string::npos) << message;
    ASSERT_NE(second, std::string::npos) << message;
    ASSERT_NE(third, std::string::npos) << message;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
}

// ---- settings ----------------------------------------------------------------------------------

std::vector<std::string> ids(const vnsvDiagnosticImpl* d)
{
    std::vector<std::string> out;
    // A null diagnostic means that nothing was reported and gives an empty list, so callers can
    // pass the result of a check without testing it first.
    if (d != nullptr) {
        for (const auto& item : d->items) {
            out.push_back(item.identifier());
        }
    }
    return out;
}

// Adds the common prefix itself, so callers pass just the last part of the identifier. In an
// EXPECT_FALSE a misspelt key would pass unnoticed, so keep its spelling equal to that of a
// matching EXPECT_TRUE.
bool has(const std::vector<std::string>& list, const std::string& key)
{
    return std::find(list.begin(), list.end(), "Vantric:FcnCall:" + key) != list.end();
}

TEST_F(RootFcnCallTest, AConcurrentExportModelWithASampleTimeConstraint)
{
    // The flag is set directly, because this test builds no blocks and never runs the
    // classification that would otherwise decide it.
    b.diagram().setIsExportFcnDiagram(true);
    BDConfigSetInfo::getSolverComponent(b.diagram()).concurrentTasks = true;
    b.diagram().setSTConstraint(1);
    // The check returns a raw pointer that the caller owns, or null when there is nothing to
    // report. The unique_ptr takes it over at once.
    std::unique_ptr<vnsvDiagnosticImpl> d(VnFcnCallMgr::checkBdSettingsForModelBlockFcnCalls(&b.diagram(), true, false));
    const auto found = ids(d.get());
    EXPECT_TRUE(has(found, "ExportFcnModelCannotExecConcurrently"));
    EXPECT_TRUE(has(found, "ExportFcnModelInvalidSampleTimeConstraint"));
    const auto& settings = b.diagram().getRequiredSettings();
    EXPECT_EQ(settings.at("SampleTimeConstraint"), std::vector<std::string>{"Unconstrained"});
    // The same call also records required settings on the diagram. For an export-function caller
    // the three multitasking settings must be absent from them, not present with some other value.
    for (const char* multitask : {"MultiTaskRateTransMsg", "MultiTaskDSMMsg", "MultiTaskCondExecSysMsg"}) {
        EXPECT_EQ(settings.count(multitask), 0u) << multitask;
    }
}

TEST_F(RootFcnCallTest, MultitaskingDiagnosticsOfADiagramThatIsNoExportModel)
{
    auto& debug = BDConfigSetInfo::getDebugComponent(b.diagram());
    // Each of these four values gives one item below. A reported value need not be 1:
    // multiTaskDSMMsg is reported here at 0, and invalidFcnCallConnMsg at 1 here and at 0 in a
    // later test.
    debug.multiTaskRateTransMsg = 1;
    debug.multiTaskDSMMsg = 0;
    debug.multiTaskCondExecSysMsg = 1;
    debug.invalidFcnCallConnMsg = 1;
    std::unique_ptr<vnsvDiagnosticImpl> d(VnFcnCallMgr::checkBdSettingsForModelBlockFcnCalls(&b.diagram(), false, false));
    // Comparing the whole list fixes the order of the items as well as their presence, so
    // reordering the checks changes this result.
    EXPECT_EQ(ids(d.get()), (std::vector<std::string>{"Vantric:FcnCall:FcnCallRootInvMultiTaskRateTransMsg",
                                                       "Vantric:FcnCall:FcnCallRootInvMultiTaskDSMMsg",
                                                       "Vantric:FcnCall:FcnCallRootInvMultiTaskCondExecSysMsg",
                                                       "Vantric:FcnCall:FcnCallRootInvInvalidFcnCallConnMsg"}));
    // An export-function caller skips the first two.
    std::unique_ptr<vnsvDiagnosticImpl> e(VnFcnCallMgr::checkBdSettingsForModelBlockFcnCalls(&b.diagram(), true, false));
    EXPECT_EQ(ids(e.get()), (std::vector<std::string>{"Vantric:FcnCall:FcnCallRootInvMultiTaskCondExecSysMsg",
                                                       "Vantric:FcnCall:FcnCallRootInvInvalidFcnCallConnMsg"}));
}

TEST_F(RootFcnCallTest, StrictBusIsCheckedOnlyWithoutSimplifiedInitialization)
{
    b.diagram().setStrictBusMsg(0);
    // With simplified initialization still on, the strict bus value of 0 gives no item, and the
    // result is null instead of an empty diagnostic. Switching that mode off below reports both
    // the mode and the bus value.
    EXPECT_EQ(VnFcnCallMgr::checkBdSettingsForModelBlockFcnCalls(&b.diagram(), false, false), nullptr);
    BDConfigSetInfo::getDebugComponent(b.diagram()).simplifiedInitMode = false;
    std::unique_ptr<vnsvDiagnosticImpl> d(VnFcnCallMgr::checkBdSettingsForModelBlockFcnCalls(&b.diagram(), false, false));
    EXPECT_EQ(ids(d.get()), (std::vector<std::string>{"Vantric:FcnCall:FcnCallRootNeedSimplifiedInitMode",
                                                       "Vantric:FcnCall:FcnCallRootInvStrictBusMsg"}));
}

TEST_F(RootFcnCallTest, DatasetLoggingOfRootOutputs)
{
    VNBlock& in = rootFcnCallInport(u"In1", 1);
    plainOutport(u"Out1", 1);
    // This test calls the settings check without the insertion step, so the inport's generator has
    // to be recorded by hand first.
    recordGeneratorFor(in);
    auto& sim = vnBlockDiagramSimParams::of(b.diagram());
    sim.set("SaveOutput", true);
    sim.set("SaveFormat", 4);
    // Runs the check afresh at each call, since the settings change between calls. The identifiers
    // are copied out before the diagnostic is deleted at the end of the lambda.
    auto check = [&] {
        std::unique_ptr<vnsvDiagnosticImpl> d(
            VnFcnCallMgr::checkBdSettingsForModelBlockFcnCalls(&b.diagram(), false, false));
        return ids(d.get());
    };
    {
        // The feature is off just inside these braces. The next check runs with its former value
        // back and expects a different identifier for the same settings.
        vnfeature::ScopedValue off(*VNFEAT_ExpFcnMdlDatasetLogging, 0);
        EXPECT_TRUE(has(check(), "DatasetOutputLoggingNotAllowedForRootIOFcnCallMdl"));
    }
    EXPECT_TRUE(has(check(), "DatasetOutputLoggingNotAllowedForAsyncFcnCallMdl")) << "not an export model";
    b.diagram().setIsExportFcnDiagram(true);
    EXPECT_FALSE(has(check(), "DatasetOutputLoggingNotAllowedForAsyncFcnCallMdl"));
    sim.set("SaveFormat", 2);
    // The export flag has to be cleared again here. Left on, it would suppress the error by
    // itself, as shown just above, and the last expectation would say nothing about the save
    // format.
    b.diagram().setIsExportFcnDiagram(false);
    EXPECT_FALSE(has(check(), "DatasetOutputLoggingNotAllowedForAsyncFcnCallMdl")) << "not Dataset";
}

// ---- insertion and build checks ----------------------------------------------------------------

TEST_F(RootFcnCallTest, TheEngineInsertsForEachRootFunctionCallInportOfAPlainDiagram)
{
    VNBlock& in1 = rootFcnCallInport(u"In1", 1);
    plainInport(u"In2", 2);
    VNBlock& in3 = rootFcnCallInport(u"In3", 3);
    VnFcnCallMgr::insertBlocksForFcnCallRootInports(&b.diagram());
    // The number in each pair is the inport's place counted from 0 among all root inports. The
    // plain In2 is skipped but keeps its place, so In3 comes with 2 and not 1.
    EXPECT_EQ(inserted, (std::vector<std::pair<const VNBlock*, int>>{{&in1, 0}, {&in3, 2}}));

    // A wrapper diagram has its blocks already.
    inserted.clear();
    b.block(static_cast<InternalBlockTypeEnum>(85), u"Wrapper", 0, 0);
    // The diagram has to be classified again after the wrapper block is added and before the
    // insertion, which then asks for no generator although both function-call inports are still
    // there.
    VnFcnCallMgr::setExportFcnDiagramFlag(&b.diagram());
    VnFcnCallMgr::insertBlocksForFcnCallRootInports(&b.diagram());
    EXPECT_TRUE(inserted.empty());
}

TEST_F(RootFcnCallTest, AnExistingRequiredSettingIsKept)
{
    callable(u"f");
    VnFcnCallMgr::setExportFcnDiagramFlag(&b.diagram());
    // The value differs from what a fixed-step model would need, so an overwrite would show. Only
    // this entry is kept as it was: Solver and the algebraic loop setting are still added beside
    // it.
    b.diagram().addRequiredSetting("SolverType", {"Variable-step"});
    VnFcnCallMgr::insertBlocksForFcnCallRootInports(&b.diagram());
    const auto& settings = b.diagram().getRequiredSettings();
    EXPECT_EQ(settings.at("SolverType"), std::vector<std::string>{"Variable-step"});
    EXPECT_EQ(settings.at("Solver"), std::vector<std::string>{"FixedStepDiscrete"});
    EXPECT_EQ(settings.at("ModelReferenceMinAlgLoopOccurrences"), std::vector<std::string>{"off"});
}

TEST_F(RootFcnCallTest, VariableStepSolvers)
{
    b.diagram().setSolverType(1);
    callable(u"f");
    VnFcnCallMgr::setExportFcnDiagramFlag(&b.diagram());
    ASSERT_TRUE(b.diagram().getIsExportFcnDiagram());
    // At this point the diagram has a callable function but no function-call inport, so the error
    // is the one for functions.
    EXPECT_EQ(fctest::firstId([&] { VnFcnCallMgr::insertBlocksForFcnCallRootInports(&b.diagram()); }),
              "Vantric:FcnCall:NoVarStepSolverForVantricFunction");

    VNBlock& in = rootFcnCallInport(u"In1", 1);
    rootFcnCallInport(u"In2", 2);
    // This must be set before the insertion, so that the inports have their generators when the
    // solver is checked. The root function-call error then replaces the one for functions,
    // although f is still in the diagram.
    generateOnInsertion = true;
    fctest::Raised r = fctest::raised([&] { VnFcnCallMgr::insertBlocksForFcnCallRootInports(&b.diagram()); });
    ASSERT_EQ(r.ids, std::vector<std::string>{"Vantric:FcnCall:NoVarStepSolverForRootFcnCall"});
    EXPECT_TRUE(r.diagnostic.items[0].handles.empty()) << "not tied to a block";
    EXPECT_NE(text(r.diagnostic.items[0]).find(ConvertUStringToStdString(in.getFullPath(false), true)), std::string::npos);
    // Both inports have the same problem, but the message names just the first one.
    EXPECT_EQ(text(r.diagnostic.items[0]).find("model/In2"), std::string::npos);
}

TEST_F(RootFcnCallTest, SettingsProblemsArriveAsCausesOfOneError)
{
    BDConfigSetInfo::getDebugComponent(b.diagram()).invalidFcnCallConnMsg = 0;
    callable(u"f");
    VnFcnCallMgr::setExportFcnDiagramFlag(&b.diagram());
    fctest::Raised r = fctest::raised([&] { VnFcnCallMgr::insertBlocksForFcnCallRootInports(&b.diagram()); });
    ASSERT_EQ(r.ids, std::vector<std::string>{"Vantric:FcnCall:VantricFunctionInvDiagSettings"});
    // The outer item says where the problem arose, and the settings at fault sit one level down as
    // the items of its single cause.
    ASSERT_EQ(r.diagnostic.items[0].causes.size(), 1u);
    EXPECT_EQ(ids(&r.diagnostic.items[0].causes[0]),
              std::vector<std::string>{"Vantric:FcnCall:FcnCallRootInvInvalidFcnCallConnMsg"});

    // The faulty setting stays as it is. Adding a function-call inport changes the outer
    // identifier from the function's to the inport's.
    rootFcnCallInport(u"In1", 1);
    generateOnInsertion = true;
    r = fctest::raised([&] { VnFcnCallMgr::insertBlocksForFcnCallRootInports(&b.diagram()); });
    ASSERT_EQ(r.ids, std::vector<std::string>{"Vantric:FcnCall:FcnCallRootInportInvDiagSettings"});
    EXPECT_FALSE(r.diagnostic.items[0].causes.empty());
}

TEST_F(RootFcnCallTest, CodeGenerationTargetChecksOfARootFunctionCallModel)
{
    rootFcnCallInport(u"In1", 1);
    generateOnInsertion = true;
    compileForCode();
    // Repeats the insertion on the same diagram and returns the first error raised, or an empty
    // string if there is none. Each step below changes a setting to bring out the next error, so
    // the steps depend on their order.
    auto first = [&] { return fctest::firstId([&] { VnFcnCallMgr::insertBlocksForFcnCallRootInports(&b.diagram()); }); };
    EXPECT_EQ(first(), "Vantric:FcnCall:RootFcnCallInportMustBeBuiltWithDPT");
    {
        // With this feature off the same diagram gives another error. The old value returns at the
        // closing brace, before the target is changed.
        vnfeature::ScopedValue off(*VNFEAT_AsyncFcnCallModelTopLevelBuild, 0);
        EXPECT_EQ(first(), "Vantric:FcnCall:NoXCGForRootFcnCallInport");
    }
    b.diagram().setIsDPTTarget(true);
    BDConfigSetInfo::getCodeGenComponent(b.diagram()).classicCallInterface = true;
    EXPECT_EQ(first(), "Vantric:FcnCall:RootFcnCallInportDoesNotSupportClassicCallInterface");
    // Put back so that the next error can come from the missing sample main alone.
    BDConfigSetInfo::getCodeGenComponent(b.diagram()).classicCallInterface = false;
    BDConfigSetInfo::getCodeGenComponent(b.diagram()).generateSampleDptMain = false;
    EXPECT_EQ(first(), "Vantric:FcnCall:RootFcnCallInportRequiresSampleDPTMain");
    // generateSampleDptMain is still false here, so it is the code-only build that removes the
    // error.
    BDConfigSetInfo::getCodeGenComponent(b.diagram()).generateCodeOnly = true;
    EXPECT_EQ(first(), "") << "a code-only build needs no sample main";
}

TEST_F(RootFcnCallTest, ARapidAcceleratorStatusThatIsMissingOrOfAnotherTypeIsNoRapidAcceleratorRun)
{
    rootFcnCallInport(u"In1", 1);
    generateOnInsertion = true;
    compileForCode();
    // This setting and the flag byte stay the same through the whole test, so the differing
    // results come from the simulation status alone.
    BDConfigSetInfo::getSolverComponent(b.diagram()).concurrentTasks = true;
    b.diagram().getEditParams().flagByte = 0x4;
    auto first = [&] { return fctest::firstId([&] { VnFcnCallMgr::insertBlocksForFcnCallRootInports(&b.diagram()); }); };
    auto& sim = vnBlockDiagramSimParams::of(b.diagram());
    EXPECT_EQ(first(), "") << "missing: concurrent without rapid accelerator checks nothing here";
    sim.set("RapidAcceleratorSimStatus", 3);
    EXPECT_EQ(first(), "") << "an int, not a status";
    // The number is 3 as in the step before, and just the stored type differs. The error appears
    // now, so the status is read by its type and an int of equal value is passed over.
    sim.set("RapidAcceleratorSimStatus", vnRapidAcceleratorSimStatus{3});
    EXPECT_EQ(first(), "Vantric:FcnCall:NoXCGForRootFcnCallInport");
}

TEST_F(RootFcnCallTest, ExportModelTargetAndSolverChecks)
{
    callable(u"f");
    VnFcnCallMgr::setExportFcnDiagramFlag(&b.diagram());
    compileForCode();
    // As in the test above, each call inserts anew, and each setting is put back once its error
    // has been seen.
    auto first = [&] { return fctest::firstId([&] { VnFcnCallMgr::insertBlocksForFcnCallRootInports(&b.diagram()); }); };
    EXPECT_EQ(first(), "Vantric:FcnCall:ExportFcnModelMustBeBuiltWithDPT");
    b.diagram().setIsDPTTarget(true);
    BDConfigSetInfo::getCodeGenComponent(b.diagram()).dvfFileLogging = true;
    EXPECT_EQ(first(), "Vantric:FcnCall:ExportFcnModelDvfFileLoggingNotSupported");
    BDConfigSetInfo::getCodeGenComponent(b.diagram()).dvfFileLogging = false;
    // An empty result here shows that the solver name, the priority order and the algebraic loop
    // setting start out acceptable. Each error below is then due to the one change made just
    // before it.
    EXPECT_EQ(first(), "");
    BDConfigSetInfo::getSolverComponent(b.diagram()).solverName = "ode45";
    EXPECT_EQ(first(), "Vantric:FcnCall:ExportFcnModelSolverName");
    // A second accepted solver name: the next error is about the priority order, not the solver.
    BDConfigSetInfo::getSolverComponent(b.diagram()).solverName = "FixedStepAuto";
    b.diagram().setPositivePriorityOrder(true);
    EXPECT_EQ(first(), "Vantric:FcnCall:ExportFcnModelNoPriorityOrder");
    b.diagram().setPositivePriorityOrder(false);
    ConfigSetModelRefComponent::of(b.diagram()).minAlgLoopOccurrences = true;
    EXPECT_EQ(first(), "Vantric:FcnCall:NoModelRefMinAlgLoopForVantricFunction");
}

TEST_F(RootFcnCallTest, TheCallCounterOfARootFunctionCall)
{
    int a = 0;
    int c = 0;
    // The two counters are separate variables, so the returned address tells which slot was
    // chosen: slot 0 is a and slot 1 is c.
    void* works[] = {&a, &c};
    VNBlock& in = rootFcnCallInport(u"In1", 1);
    VNBlock& wrapper = b.block(static_cast<InternalBlockTypeEnum>(85), u"Wrapper", 0, 0);
    vnSimBlock_tag plain;
    plain.block = &in;
    plain.dwork = &a;
    // Here the simulation block belongs to the inport itself, so its single work pointer is the
    // counter and no index is needed.
    EXPECT_EQ(VnFcnCallMgr::getExpFcnMdlRootFcnCallNumCallsPtr(&in, &plain), &a);

    vnSimBlock_tag wrapped;
    wrapped.block = &wrapper;
    // The flag marks the work data as an array with one slot for each wrapped block, so dworks is
    // read instead of dwork.
    wrapped.flags = vnSimBlock_tag::FLAG_DWORK_ARRAY;
    wrapped.dworks = works;
    // The engine is asked for the index of the inport, not of the wrapper. Its answer of 1 selects
    // works[1], which is c; an answer of 0 would not differ from always taking the first slot.
    contexts.engine.rec.answerWith("getBlockIndexInWrapperBlock", [&](const vntest::RecordedCall& call) {
        EXPECT_EQ(call.arg<const VNBlock*>(0), &in);
        return 1;
    });
    EXPECT_EQ(VnFcnCallMgr::getExpFcnMdlRootFcnCallNumCallsPtr(&in, &wrapped), &c);
}

} // namespace

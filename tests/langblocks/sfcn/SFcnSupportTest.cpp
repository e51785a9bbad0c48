// S-function support: the record queries, the frame-setting protocol with the environment it runs
// in, the crash listener, the check of exported functions, and the naming and building before
// compilation.

#include "langblocks/fcncall/SFcnMethodExists.hpp"
#include "langblocks/sfcn/SFcnEnvironmentSetupAndRestore.hpp"
#include "langblocks/sfcn/SFcnUtils.hpp"
#include "langblocks/sfcn/SFunctionBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/General.hpp"
#include "messages/Vantric/SFunctions.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/diagramgraph/vnCurrentGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/FatalException.hpp"
#include "platform/dxruntime/foundation/SegvCleanup.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "platform/dxruntime/interp/NatxWorkspace.hpp"
#include "platform/testing/CapturedOutput.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What the test's compiled frame-data method decides: the S-function's settings after the call.
struct Decision {
    std::vector<int> inputs;
    std::vector<int> outputs;
    bool crash = false;
};
Decision gDecision;

void decideFrames(SimStruct_tag* s, int /*port*/, int /*request*/)
{
    if (gDecision.crash) {
        Korbelt::System::Unix::SegvCleanup::raiseSegv(-1);
    }
    s->inputFrameData = gDecision.inputs;
    s->outputFrameData = gDecision.outputs;
}

class SFcnSupportTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts ctx;
    SimStruct_tag sim;
    vnSFcnInfo info;
    SFcnRec rec;
    vntest::TestBlock& sfcn = b.block(SFUNCTION_BLOCK, u"SF", 2, 4);
    int workspace = 0;

    SFcnSupportTest()
    {
        info.name = "sfun_test";
        info.block = &sfcn;
        info.simStruct = &sim;
        info.kind = 1;
        info.workspace = &workspace;
        rec.info = &info;
        sfcn.setSFcnInfo(&rec);
        sim.methods.setInputPortFrameData = &decideFrames;
        gDecision = Decision{};
        interp::clearRecordedCalls();
        clearDravexFcnsOfType();
    }
    ~SFcnSupportTest() override { sfcn.setSFcnInfo(nullptr); }

    std::u16string path() const { return sfcn.getFullPath(false); }

    // Every compiled frame setting back to undecided.
    void clearCompiledModes()
    {
        const VnPropagatedInfo<int> unset{&sfcn, -1};
        for (int i = 0; i < sfcn.getGrNumInputPorts(); ++i) {
            sfcn.setCompInputPortSamplingMode(i, &unset);
        }
        for (int j = 0; j < sfcn.getGrNumOutputPorts(); ++j) {
            sfcn.setCompOutputPortSamplingMode(j, &unset);
        }
    }

    // The process-wide environment an S-function call changes.
    struct Environment {
        vnGraph* graph;
        mnExceptionListener listener;
        void* workspace;
        double currentHandle;
        bool operator==(const Environment&) const = default;
    };
    Environment environment() const
    {
        return {vnCurrentGraph::getCurrentGraph(), mnGetExceptionListener(), inGetCurrentNatxWorkspace(),
                sfcn.getGraph()->getCurrentBlockHandle()};
    }

    static const resource_core::BaseMsgID& only(const vnsvDiagnosticImpl* d)
    {
        EXPECT_EQ(vnsvGetNumItemsInDiagnostic(d), 1u);
        return *d->items.at(0).message;
    }
};

TEST_F(SFcnSupportTest, FrameSettingsDecidedByTheSFunctionAreCheckedAndTheEnvironmentRestored)
{
    struct Case {
        const char* what;
        Decision decision;
        int engineDecidedOutput; // -1: none
        std::shared_ptr<resource_core::BaseMsgID> expected;
    };
    const std::string method = "mdlSetInputPortFrameData";
    const Case cases[] = {
        {"the requested port left inherited", {{-1, 0}, {0, 0, 0, 0}}, -1,
         std::make_shared<Vantric::Engine::SFcnDidnotSetPortFrameData>("input", 1, path(), method)},
        {"outputs 2 and 4 left inherited", {{1, 0}, {0, -1, 1, -1}}, -1,
         std::make_shared<Vantric::Engine::CannotHaveUnsetOutputFrameData>(path(), 4)},
        {"a contradiction on an output", {{1, 0}, {0, 1, 0, 0}}, 1,
         std::make_shared<Vantric::Engine::CannotChangePortFrameData>(method, "output", 2, path())},
        {"every port decided", {{1, 1}, {1, 0, 0, 1}}, -1, nullptr},
    };
    const int request = 1;
    for (const Case& c : cases) {
        clearCompiledModes();
        gDecision = c.decision;
        if (c.engineDecidedOutput != -1) {
            const VnPropagatedInfo<int> zero{&sfcn, 0};
            sfcn.setCompOutputPortSamplingMode(c.engineDecidedOutput, &zero);
        }
        const Environment before = environment();
        vnsvDiagnosticImpl* d = SFcnSetCompiledInputPortFrameData(&sfcn, 0, 0, &request);
        EXPECT_EQ(environment(), before) << c.what;
        if (c.expected == nullptr) {
            EXPECT_EQ(d, nullptr) << c.what;
            EXPECT_EQ(sfcn.getCompOutputPortSamplingMode(3), 1) << c.what;
        } else {
            ASSERT_NE(d, nullptr) << c.what;
            EXPECT_EQ(only(d), *c.expected) << c.what;
        }
        vnsvDiscardDiagnostic(d);
    }
}

TEST_F(SFcnSupportTest, AContradictionOnAnInputIsReportedBeforeOneOnAnOutput)
{
    gDecision = {{1, 1}, {1, 1, 1, 1}};
    const VnPropagatedInfo<int> zero{&sfcn, 0};
    sfcn.setCompInputPortSamplingMode(1, &zero);
    sfcn.setCompOutputPortSamplingMode(0, &zero);
    const int request = 1;
    vnsvDiagnosticImpl* d = SFcnSetCompiledInputPortFrameData(&sfcn, 0, 0, &request);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(only(d), Vantric::Engine::CannotChangePortFrameData("mdlSetInputPortFrameData", "input", 2, path()));
    vnsvDiscardDiagnostic(d);
}

TEST_F(SFcnSupportTest, ACrashInTheMethodLeavesAsAFatalExceptionAfterTheEnvironmentIsRestored)
{
    gDecision.crash = true;
    const Environment before = environment();
    const int request = 0;
    try {
        vnsvDiscardDiagnostic(SFcnSetCompiledInputPortFrameData(&sfcn, 0, 0, &request));
        ADD_FAILURE() << "no exception";
    } catch (const Korbelt::System::FatalException& e) {
        EXPECT_STREQ(e.what(), "FatalException(assert)");
    }
    EXPECT_EQ(environment(), before);
}

TEST_F(SFcnSupportTest, WithoutTheMethodTheEngineDecidesAndInheritedSettingsAreFilledIn)
{
    sim.methods.setInputPortFrameData = nullptr;
    sim.outputFrameData = {0, -1, -1, -1};
    const int request = 1;
    EXPECT_EQ(SFcnSetCompiledInputPortFrameData(&sfcn, 1, 0, &request), nullptr);
    EXPECT_EQ(sfcn.getCompInputPortSamplingMode(1), 1);
    EXPECT_EQ(sim.inputFrameData, (std::vector<int>{-1, 1}));
    EXPECT_EQ(sim.outputFrameData, (std::vector<int>{0, 1, 1, 1})) << "its own decision stays";
}

TEST_F(SFcnSupportTest, AFailingLanguageImplementationIsExplainedWithItsCause)
{
    sim.languageMark = true;
    int seenPort = -2;
    info.languageImpl = [&](vnSFcnInfo& called) {
        seenPort = called.simStruct->currentPort;
        EXPECT_EQ(SFcnGetCurrentlyCalled(), &called);
        EXPECT_EQ(called.methodSelector, 128.0);
        return vnsvCreateDiagnosticFromMessageID(Vantric::General::InternalError("language error"));
    };
    const int request = 1;
    vnsvDiagnosticImpl* d = SFcnSetCompiledInputPortFrameData(&sfcn, 1, 0, &request);
    EXPECT_EQ(seenPort, 1);
    EXPECT_EQ(SFcnGetCurrentlyCalled(), nullptr);
    EXPECT_EQ(sim.currentPort, -1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(only(d), Vantric::SFunctions::CNatxSFcnExecutionErr(path(), "sfun_test", "mdlSetInputPortFrameData", "0"));
    ASSERT_EQ(d->items[0].causes.size(), 1u);
    EXPECT_EQ(d->items[0].causes[0].items.at(0).identifier(), "Vantric:General:InternalError");
    vnsvDiscardDiagnostic(d);
}

TEST_F(SFcnSupportTest, AnErrorStatusOfTheSFunctionIsTheResultAndIsCleared)
{
    gDecision = {{1, 1}, {1, 1, 1, 1}};
    sim.errorStatus = "bad width";
    const int request = 1;
    vnsvDiagnosticImpl* d = SFcnSetCompiledInputPortFrameData(&sfcn, 0, 0, &request);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(only(d), Vantric::SFunctions::SFcnErrorStatus("sfun_test", path(), "bad width"));
    EXPECT_FALSE(sim.errorStatus.has_value());
    vnsvDiscardDiagnostic(d);
}

TEST_F(SFcnSupportTest, TheCrashListenerExplainsTheSFunctionOfABlockOrOfAModel)
{
    SFcnEnvironmentSetupAndRestore environment(&info);
    EXPECT_EQ(mnGetExceptionListener(), &SFcnExceptionListener);
    EXPECT_EQ(inGetCurrentNatxWorkspace(), &workspace);
    {
        vntest::CapturedOutput out;
        sim.modelRefKind = 2;
        SFcnExceptionListener();
        EXPECT_EQ(out.lines(), (std::vector<std::string>{
                                   "\t-------------------------------------------------------------",
                                   "\tThis segmentation violation occurred while executing the ",
                                   "\tS-function 'sfun_test' used by a Model block. ",
                                   "\tPlease report this problem to the Korbelt.",
                               }));
    }
    {
        vntest::CapturedOutput out;
        sim.modelRefKind = 0;
        SFcnExceptionListener();
        const std::vector<std::string> lines = out.lines();
        ASSERT_GE(lines.size(), 17u);
        EXPECT_EQ(lines[2], "\tS-function 'sfun_test' in block 'model/SF'.");
        EXPECT_EQ(lines[15], "\t  natx -g sfunction_name.c");
        EXPECT_EQ(lines[16], "\t-------------------------------------------------------------");
    }
    environment.restore();
    EXPECT_TRUE(environment.isRestored());
    EXPECT_EQ(mnGetExceptionListener(), nullptr);
    EXPECT_EQ(inGetCurrentNatxWorkspace(), nullptr);
}

TEST_F(SFcnSupportTest, FunctionCallInputsWithoutExportedFunctionsGiveOneDiagnostic)
{
    EXPECT_EQ(SFcnPostPropVerifyExportedFcns(&sfcn), nullptr) << "the S-function exports nothing";
    SetSFcnExportsFunctionCalls(&sfcn);
    sfcn.setPreCompInputPortDataType(0, 9);
    sfcn.setPreCompInputPortDataType(1, 9);
    vnsvDiagnosticImpl* d = SFcnPostPropVerifyExportedFcns(&sfcn);
    ASSERT_EQ(vnsvGetNumItemsInDiagnostic(d), 2u);
    EXPECT_EQ(*d->items[0].message, Vantric::SFunctions::SFcnNeedsToExportMethod(0, path()));
    EXPECT_EQ(*d->items[1].message, Vantric::SFunctions::SFcnNeedsToExportMethod(1, path()));
    EXPECT_EQ(d->items[0].handles, std::vector<double>{sfcn.getHandle()});
    vnsvDiscardDiagnostic(d);

    // An exported function on a data input.
    static const int handle = 0;
    rec.numExportedFcns = 2;
    rec.exportedFcns = new SFcnExportedFcn[2];
    rec.exportedFcns[0].handles[0] = &handle;
    rec.exportedFcns[1].handles[2] = &handle;
    rec.exportedFcns[1].flags = 1;
    sfcn.setPreCompInputPortDataType(1, 0);
    d = SFcnPostPropVerifyExportedFcns(&sfcn);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(only(d), Vantric::SFunctions::SFcnNeedsToSpecifyFcnCall(1, path()));
    vnsvDiscardDiagnostic(d);
    EXPECT_TRUE(GetSFcnInportIsLatched(&sfcn, 1));
    EXPECT_FALSE(GetSFcnInportIsLatched(&sfcn, 0));
    SFcnDestroyExportedFcnsInSubclass(&sfcn);
    EXPECT_EQ(rec.exportedFcns, nullptr);
    EXPECT_EQ(rec.numExportedFcns, 0);
    EXPECT_FALSE(GetSFcnInportIsLatched(&sfcn, 1));
}

TEST_F(SFcnSupportTest, BuildingAllSFunctionsNeitherRenamesNorBuildsSilently)
{
    rec.firstBuildMarker = true;
    rec.fcnName = "before";
    sfcn.setGrParamValue(0, "sfun_new");
    interp::ScopedFunction vn("vn", [](int, dxArray**, int, const dxArray* const*) {});
    interp::ScopedFunction builder("vnsfcnbuild", [](int, dxArray**, int, const dxArray* const*) {});
    vnfeature::ScopedValue all(*VNFEAT_BuildAllSFunctions, 1);
    vnfeature::ScopedValue silent(*VNFEAT_AllowSilentSFcnBuild, 1);
    EXPECT_EQ(ComplileSFunction(&sfcn), nullptr);
    EXPECT_EQ(rec.fcnName, "before");
    EXPECT_EQ(interp::recordedCalls(), std::vector<std::string>{"vn"});
}

TEST_F(SFcnSupportTest, AMissingSFunctionIsBuiltSilentlyOnlyWhenTheUserAllowsIt)
{
    rec.firstBuildMarker = true;
    sfcn.setGrParamValue(0, "  sfun_new ");
    sfcn.setGrParamValue(13, "");
    interp::ScopedFunction builder("vnsfcnbuild", [](int, dxArray**, int, const dxArray* const*) {});
    EXPECT_EQ(ComplileSFunction(&sfcn), nullptr);
    EXPECT_EQ(rec.fcnName, "sfun_new");
    EXPECT_EQ(rec.secondText, "");
    EXPECT_TRUE(interp::recordedCalls().empty()) << "off by default";
    {
        vnfeature::ScopedValue silent(*VNFEAT_AllowSilentSFcnBuild, 1);
        EXPECT_EQ(ComplileSFunction(&sfcn), nullptr);
        EXPECT_EQ(interp::recordedCalls(), std::vector<std::string>{"vnsfcnbuild"});
        interp::clearRecordedCalls();
        registerDravexFcnOfType("sfun_new", 3);
        EXPECT_EQ(ComplileSFunction(&sfcn), nullptr);
        EXPECT_TRUE(interp::recordedCalls().empty()) << "the S-function exists";
    }
    rec.firstBuildMarker = false;
    interp::clearRecordedCalls();
    EXPECT_EQ(ComplileSFunction(&sfcn), nullptr);
    EXPECT_TRUE(interp::recordedCalls().empty()) << "nothing to build without marker or sources";
}

TEST_F(SFcnSupportTest, ANameThatIsNoIdentifierIsEvaluated)
{
    sfcn.setGrParamValue(0, "names{2}");
    ctx.engine.rec.answerWith("evalBlockParamValue", [](const vntest::RecordedCall& c) {
        *c.arg<dxArray_tag**>(2) = dxCreateString("  sfun_eval");
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
    EXPECT_EQ(UpdateFcnNameInSubclass(&sfcn), nullptr);
    EXPECT_EQ(rec.fcnName, "sfun_eval");
    EXPECT_EQ(ctx.engine.rec.texts().back(), "evalBlockParamValue(SF, FunctionName, ptr)");

    ctx.engine.rec.answerWith("evalBlockParamValue", [](const vntest::RecordedCall& c) {
        *c.arg<dxArray_tag**>(2) = dxCreateDoubleScalar(3.0);
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });
    vnsvDiagnosticImpl* d = UpdateFcnNameInSubclass(&sfcn);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(only(d), Vantric::blocks::InvSFcnBlkName(path()));
    vnsvDiscardDiagnostic(d);
    EXPECT_EQ(rec.fcnName, "sfun_eval") << "kept";
}

TEST_F(SFcnSupportTest, FunctionCallOutputElementsAreAskedOfPortZeroOnly)
{
    const int table[4] = {0, 1, 0, 0};
    EXPECT_FALSE(SfcnElIsFcnCall(&sfcn, 0, 1)) << "no table";
    sim.fcnCallOutputTable = table;
    EXPECT_TRUE(SfcnElIsFcnCall(&sfcn, 0, 1));
    EXPECT_FALSE(SfcnElIsFcnCall(&sfcn, 0, 0));
    for (const int port : {1, 2, 3}) {
        EXPECT_FALSE(SfcnElIsFcnCall(&sfcn, port, 1)) << port;
        EXPECT_FALSE(SfcnSomeOutElsFcnCall(&sfcn, port)) << port;
    }
    b.compile();
    EXPECT_TRUE(SfcnSomeOutElsFcnCall(&sfcn, 0));
    sfcn.setCompAllElsFcnCalls(0, true);
    EXPECT_FALSE(SfcnSomeOutElsFcnCall(&sfcn, 0));
}

TEST_F(SFcnSupportTest, MethodQueriesByLevel)
{
    rec.level = 2;
    EXPECT_FALSE(SFcnUpdateMethodExists(&sfcn));
    sim.methods.update = [](SimStruct_tag*) {};
    EXPECT_TRUE(SFcnUpdateMethodExists(&sfcn));
    sim.methods.massMatrix = [](SimStruct_tag*) {};
    EXPECT_FALSE(SFcnMassMatrixMethodExists(&sfcn)) << "mass-matrix kind 0";
    sim.massMatrixKind = 1;
    EXPECT_TRUE(SFcnMassMatrixMethodExists(&sfcn));
    sim.methods.projection = [](SimStruct_tag*) {};
    sim.projectionFlag = true;
    EXPECT_FALSE(SFcnProjectionMethodExists(&sfcn));

    // An older S-function: update by kind and counts, derivatives by continuous states and rate.
    rec.level = 1;
    sim.methods.update = nullptr;
    info.kind = 1;
    sim.countA = 0;
    sim.countB = 1;
    EXPECT_FALSE(SFcnUpdateMethodExists(&sfcn));
    sim.countB = 0;
    EXPECT_TRUE(SFcnUpdateMethodExists(&sfcn));
    info.kind = 0;
    sim.countB = 1;
    EXPECT_TRUE(SFcnUpdateMethodExists(&sfcn));
    b.compile();
    EXPECT_FALSE(SFcnDerivMethodExists(&sfcn));
    sfcn.setCompNumContStates(2);
    BlockSamplingInfo::setBlockRate(nullptr, &sfcn, vnexec::execspec::sampletime::SampleTime::create(0.0, 0.0), false);
    EXPECT_TRUE(SFcnDerivMethodExists(&sfcn));
    EXPECT_TRUE(SFcnForcingFunctionMethodExists(&sfcn));
}

TEST_F(SFcnSupportTest, TheSFunctionOfAStateChartAndItsLoggingSupport)
{
    struct Case {
        int chartType; // the chart subsystem's state-chart block type (0: an ordinary subsystem)
        bool chart;
        bool logging;
    };
    for (const Case c : {Case{0, false, false}, Case{1, true, true}, Case{4, true, true}, Case{5, true, true},
                         Case{2, true, false}}) {
        lbtest::LangBlocksHost host;
        vntest::DiagramBuilder& d = host.builder();
        auto chart = d.subsystem(u"Chart", 0, 0);
        chart.block->setGrEnumParamValue(SubsystemBlock::PRM_QN_BLOCK_TYPE, c.chartType);
        VNBlock& other = d.add(CONSTANT_BLOCK, u"K", 0, 1, chart.graph);
        VNBlock& inner = d.add(SFUNCTION_BLOCK, u"SF", 0, 1, chart.graph);
        EXPECT_EQ(GetQuillanSFcnBlock(chart.block), &inner) << c.chartType;
        EXPECT_EQ(FindQuillanSFcnBlockForQuillanSubsystem(chart.block), &inner) << c.chartType;
        EXPECT_EQ(GetQuillanSFcnBlock(&other), nullptr);
        EXPECT_EQ(SfcnToQuillanSubsystem(&inner), c.chart ? chart.block : nullptr) << c.chartType;
        EXPECT_EQ(BlockIsQuillanSFunction(&inner), c.chart) << c.chartType;
        EXPECT_FALSE(BlockIsQuillanSFunction(&other));
        EXPECT_EQ(GetIsQNSFunctionForExtModeLoggingSupport(&inner), c.logging) << c.chartType;
    }
    EXPECT_FALSE(BlockIsQuillanSFunction(&sfcn)) << "at the root";
}

} // namespace

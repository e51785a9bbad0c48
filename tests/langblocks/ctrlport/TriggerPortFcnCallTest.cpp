// Function-call and callable-function trigger ports: the sample-time type rule, the checks after
// propagation, the record of the callers (end to end through a compiled diagram) and the functions
// that configure a port for other blocks.

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/sfcn/SFcnUtils.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/compileengine/VneActSrcs.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "tests/langblocks/ctrlport/TriggerPortTestSupport.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using trigtest::P;
using trigtest::throwsMessage;

class TriggerPortFcnCallTest : public trigtest::TriggerPortTest {
protected:
    // A periodic function-call port with held states.
    static void makePeriodic(TriggerPortBlock& t)
    {
        t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
        t.setGrEnumParamValue(P::STATES_WHEN_ENABLING, 0);
        t.setGrEnumParamValue(P::SAMPLE_TIME_TYPE, 1);
    }
};

TEST_F(TriggerPortFcnCallTest, OnlyAUserSubsystemOfAnExportFunctionModelWithTheSwitchOffBecomesTriggered)
{
    struct Case {
        bool exportFcn;
        int exportPeriodic;
        bool owner;
        bool synthesized;
        int sampleTimeType;
    };
    const Case cases[] = {
        {true, 0, true, false, 0},  {true, 0, true, true, 1},    {true, 0, false, false, 1},
        {true, 1, true, false, 1},  {false, 0, true, false, 1},  {false, 1, false, false, 1},
    };
    auto ss = b.subsystem(u"S", 1, 1);
    TriggerPortBlock& inner = trigger(ss);
    TriggerPortBlock& root = rootTrigger();
    for (const Case& c : cases) {
        vnfeature::ScopedValue feature(*VNFEAT_ExportPeriodicFcnCall, c.exportPeriodic);
        b.diagram().setIsExportFcnDiagram(c.exportFcn);
        ss.block->setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, c.synthesized);
        TriggerPortBlock& t = c.owner ? inner : root;
        makePeriodic(t);
        evaluate(t);
        EXPECT_EQ(t.getSampleTimeType(), c.sampleTimeType)
            << c.exportFcn << " " << c.exportPeriodic << " " << c.owner << " " << c.synthesized;
    }
    // The flag is bit 0 of the diagram's flag word; the other bits stay.
    b.diagram().setFlagWord(0x6);
    b.diagram().setIsExportFcnDiagram(true);
    EXPECT_EQ(b.diagram().getFlagWord(), 0x7U);

    // A callable function is always triggered, with the inherited rate.
    makePeriodic(inner);
    inner.setIsVantricFunction(1);
    inner.setFunctionName("f");
    evaluate(inner);
    EXPECT_EQ(inner.getSampleTimeType(), 0);
    inner.setPreCompBlockRateSpec(0.5, 0.0);
    inner.InitOrCheckPreCompileData();
    EXPECT_EQ(inner.getPreCompBlockRatePeriod(), -1.0);
    b.compile();
    inner.initSampleTimes();
    const VNBlock::SampleTimeHandle rate = BlockSamplingInfo::getBlockRate(&inner, 0);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->getKind(), vnexec::execspec::sampletime::SampleTime::INHERITED);
}

TEST_F(TriggerPortFcnCallTest, APeriodicRootPortNeedsAnExplicitPeriod)
{
    TriggerPortBlock& t = rootTrigger();
    makePeriodic(t);
    t.setGrPrmValue(P::SAMPLE_TIME, "-1");
    evaluate(t);
    b.compile();
    EXPECT_TRUE(throwsMessage([&] { t.DoPostPropagationTasks(); },
                              Vantric::FcnCall::InvRootLvlPeriodicFcnCallPort(t.getFullPath(false))));
    t.setGrPrmValue(P::SAMPLE_TIME, "0.1");
    EXPECT_NO_THROW(t.DoPostPropagationTasks());
    // The check reads the parameter, not the effective type an export-function model gave.
    vnfeature::ScopedValue feature(*VNFEAT_ExportPeriodicFcnCall, 0);
    t.setGrPrmValue(P::SAMPLE_TIME, "[-1 0]");
    EXPECT_TRUE(throwsMessage([&] { t.DoPostPropagationTasks(); },
                              Vantric::FcnCall::InvRootLvlPeriodicFcnCallPort(t.getFullPath(false))));
}

TEST_F(TriggerPortFcnCallTest, ATriggeredFunctionCallSubsystemCannotVarySizesOnlyWhenEnabling)
{
    auto ss = b.subsystem(u"S", 1, 1);
    TriggerPortBlock& t = trigger(ss);
    t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    t.setGrEnumParamValue(P::PROPAGATE_VAR_SIZE, 2);
    evaluate(t);
    b.compile();
    EXPECT_TRUE(throwsMessage([&] { t.DoPostPropagationTasks(); },
                              Vantric::Engine::TriggeredFcnCallCannotBeITVS(t.getFullPath(false))));
    t.setGrEnumParamValue(P::PROPAGATE_VAR_SIZE, 3);
    EXPECT_NO_THROW(t.DoPostPropagationTasks());
    // A periodic port is not held to it.
    t.setGrEnumParamValue(P::PROPAGATE_VAR_SIZE, 2);
    t.setGrEnumParamValue(P::SAMPLE_TIME_TYPE, 1);
    EXPECT_NO_THROW(t.DoPostPropagationTasks());
}

TEST_F(TriggerPortFcnCallTest, AFunctionCallPortHandsItsStatesToTheSubsystem)
{
    auto ss = b.subsystem(u"S", 1, 1);
    TriggerPortBlock& t = trigger(ss);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    S.setStatesResetSetting(2);
    t.setGrEnumParamValue(P::STATES_WHEN_ENABLING, 1);
    S.getDecoratorList().PostEvalParams(&S);
    EXPECT_EQ(S.getStatesResetSetting(), 2); // an edge port leaves it alone
    t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    int storage = 0;
    t.setOutputSignalData(&storage);
    S.getDecoratorList().PostEvalParams(&S);
    EXPECT_EQ(S.getStatesResetSetting(), 1);
    EXPECT_EQ(t.getOutputSignalData(), nullptr);
    EXPECT_EQ(t.getSubsysCtrlInputPortIdx(), -1);
}

TEST_F(TriggerPortFcnCallTest, EndToEndTheCallersOfATwoElementCallAreRecorded)
{
    // A subsystem gets a function-call port from the factory through the graph-add template.
    auto ss = b.subsystem(u"S", 1, 1);
    auto& t = dynamic_cast<TriggerPortBlock&>(b.add(TRIGGERPORT_BLOCK, u"function", 0, 0, ss.graph));
    SubsystemBlock& S = sstest::subsystemOf(ss);
    ASSERT_EQ(ss.graph->getControlPortBlock(CONTROLPORT_TRIGGER), &t);
    ASSERT_EQ(ss.block->getGrNumInputPorts(), 2);
    EXPECT_EQ(ss.block->getGrInputPort(1)->getKind(), INPUT_PORT_TRIGGER);
    ASSERT_NE(S.getDecoratorList().FindEntry(SUBSYSTEM_DECORATOR_TRIGGER_PORT), S.getDecoratorList().end());
    t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    evaluate(t);
    EXPECT_EQ(S.getSubsystemType(), SUBSYSTEM_FUNCTION_CALL);

    // Two callers: element 1 of an S-function's three-element output, and another block.
    auto& sfcn = b.block(SFUNCTION_BLOCK, u"SFcn", 0, 1);
    auto& other = b.block(CONSTANT_BLOCK, u"Gen", 0, 1);
    b.setWidth(sfcn, false, 0, 3);
    SimStruct_tag simulation;
    vnSFcnInfo sfcnInfo;
    sfcnInfo.simStruct = &simulation;
    SFcnRec info;
    info.info = &sfcnInfo;
    sfcn.setSFcnInfo(&info);
    EXPECT_EQ(GetSFcnSimStruct(&sfcn), &simulation);
    EXPECT_EQ(GetSFcnSimStruct(&other), nullptr);
    b.addCompileHook([&](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder&) {
        if (step == vntest::DiagramBuilder::CompileStep::Connections) {
            ss.block->getCompilerData()->addActSrc(1, VneActSrc(&sfcn, 0, 1, 1, 0, 3));
            ss.block->getCompilerData()->addActSrc(1, VneActSrc(&other, 0, 0, 1, 1, 1));
        }
    });

    S.getDecoratorList().PostEvalParams(&S);
    b.compile();
    const VnDims two(2);
    t.postSubsysSetCompInputPortDimsFcn(ss.block, 1, &two);
    S.getDecoratorList().PostDoPostPropagationTasks(&S);
    EXPECT_EQ(t.getNumZcSignals(), 0);
    EXPECT_EQ(t.getSFcnCallerHandles(), (std::vector<SimStruct_tag*>{&simulation, nullptr}));
    EXPECT_EQ(t.getCallerWidths(), (std::vector<std::int32_t>{3, 0}));
    EXPECT_EQ(t.getCallerElementIdx(), (std::vector<std::int32_t>{1, -1}));
    EXPECT_FALSE(t.getIsPeriodicFcnCall());
    EXPECT_EQ(S.getJacobianFlag(), 5);

    // Periodic: a two-element call is refused by the subsystem.
    t.setGrEnumParamValue(P::SAMPLE_TIME_TYPE, 1);
    EXPECT_TRUE(throwsMessage([&] { S.getDecoratorList().PostDoPostPropagationTasks(&S); },
                              Vantric::Engine::PeriodicFCSSMustHaveScalarCall(S.getFullPath(false))));
    EXPECT_TRUE(t.getIsPeriodicFcnCall());
    EXPECT_TRUE(S.IsPeriodicFCSS());

    // An edge port contributes one zero-crossing element per trigger element and records nobody.
    t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_RISING);
    evaluate(t);
    S.getDecoratorList().PostEvalParams(&S);
    t.postSubsysSetCompInputPortDimsFcn(ss.block, 1, &two);
    S.getDecoratorList().PostDoPostPropagationTasks(&S);
    EXPECT_EQ(t.getNumZcSignals(), 2);
    EXPECT_TRUE(t.getSFcnCallerHandles().empty());
}

TEST_F(TriggerPortFcnCallTest, ConfiguringAPortForAConditionallyExecutedModelBlock)
{
    TriggerPortBlock& t = rootTrigger();
    t.setGrBooleanParamValue(P::SHOW_OUTPUT_PORT, true);
    t.setGrEnumParamValue(P::OUTPUT_DATA_TYPE, 2);
    SetTrigportParamsToSupportCondExecModelBlock(&t, "reset", "0.2", "periodic");
    EXPECT_EQ(t.getGrParamIntValue(P::TRIGGER_TYPE), TRIGGER_FUNCTION_CALL);
    EXPECT_EQ(t.getGrParamIntValue(P::STATES_WHEN_ENABLING), 1);
    EXPECT_EQ(t.getGrParamIntValue(P::SHOW_OUTPUT_PORT), 0);
    EXPECT_EQ(t.getGrParamIntValue(P::OUTPUT_DATA_TYPE), 100);
    EXPECT_EQ(t.getGrParamIntValue(P::SAMPLE_TIME_TYPE), 1);
    EXPECT_STREQ(t.getGrParamStoredText(P::SAMPLE_TIME), "0.2");

    // The two-block form takes another port's texts.
    auto ss = b.subsystem(u"S", 1, 1);
    TriggerPortBlock& copy = trigger(ss);
    SetTrigportParamsToSupportCondExecModelBlock(&copy, &t);
    EXPECT_EQ(copy.getGrParamIntValue(P::STATES_WHEN_ENABLING), 1);
    EXPECT_EQ(copy.getGrParamIntValue(P::SAMPLE_TIME_TYPE), 1);
    EXPECT_STREQ(copy.getGrParamStoredText(P::SAMPLE_TIME), "0.2");

    // The latch form: triggered and held; the sample time stays.
    SetTrigportParamsToSupportFcnCallLatch(&t);
    EXPECT_EQ(t.getGrParamIntValue(P::STATES_WHEN_ENABLING), 0);
    EXPECT_EQ(t.getGrParamIntValue(P::SAMPLE_TIME_TYPE), 0);
    EXPECT_STREQ(t.getGrParamStoredText(P::SAMPLE_TIME), "0.2");

    // A refused write stops the configuration and reports it.
    t.setGrBooleanParamValue(P::SHOW_OUTPUT_PORT, true);
    EXPECT_THROW(SetTrigportParamsToSupportCondExecModelBlock(&t, "sometimes", "0.4", "periodic"),
                 vnsv::except::DiagnosticException);
    EXPECT_EQ(t.getGrParamIntValue(P::SHOW_OUTPUT_PORT), 1);
    EXPECT_EQ(t.getGrParamIntValue(P::SAMPLE_TIME_TYPE), 0);
    EXPECT_STREQ(t.getGrParamStoredText(P::SAMPLE_TIME), "0.2");
}

TEST_F(TriggerPortFcnCallTest, VariantControlIsVettedByTheEngineFirst)
{
    auto ss = b.subsystem(u"S", 1, 1);
    TriggerPortBlock& t = trigger(ss);
    EXPECT_EQ(TriggerPortBlock::setVariantControl(&t, u"V == 1", 0), nullptr);
    EXPECT_EQ(TriggerPortBlock::getVariantControl(&t, 0), u"V == 1");
    contexts.engine.rec.answerWith("checkVariantControl", [](const vntest::RecordedCall&) -> vnsvDiagnosticImpl* {
        return vnsvCreateDiagnosticFromMessageID(Vantric::Engine::TriggeredFcnCallCannotBeITVS(u"x"));
    });
    vnsvDiagnosticImpl* refused = TriggerPortBlock::setVariantControl(&t, u"W", 0);
    ASSERT_NE(refused, nullptr);
    VNBlock::DiscardDiagnostic(refused);
    EXPECT_EQ(TriggerPortBlock::getVariantControl(&t, 0), u"V == 1");
    t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    t.setIsVantricFunction(1);
    t.setGrBooleanParamValue(P::VARIANT, true);
    EXPECT_TRUE(t.getIsVariantVantricFunction());
}

} // namespace

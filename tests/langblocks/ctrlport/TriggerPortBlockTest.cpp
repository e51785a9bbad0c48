// The trigger port block: construction and copies, parameter evaluation, the checks when it joins
// a graph, pre-compile data and rates, the output and trigger-signal type checks, icons and the
// graphical-interface record.

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/Subsystems.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "tests/langblocks/ctrlport/TriggerPortTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using trigtest::P;
using trigtest::throwsMessage;

// The tests mostly follow one pattern: set parameters, call evaluate(), then read the getters that
// return evaluated state. Reading before evaluate() shows either the earlier result or the raw
// parameter, and several tests rely on that difference.
class TriggerPortBlockTest : public trigtest::TriggerPortTest {
protected:
    // Changes just the parameter. A port that was evaluated before keeps its old cached type until
    // evaluate() runs again.
    void setFcnCall(TriggerPortBlock& t) { t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL); }
};

// A port has two sources for its trigger type: the parameter and a cache filled by evaluation.
// getStoredTriggerType() shows the cache, while GetBlockTriggerType() prefers the cache and falls
// back on the parameter as long as the cache is unset.
TEST_F(TriggerPortBlockTest, TheFactoryConfiguresAndACopyStartsOver)
{
    TriggerPortBlock& t = rootTrigger();
    EXPECT_EQ(t.getBlockType(), TRIGGERPORT_BLOCK);
    EXPECT_EQ(t.getStoredTriggerType(), TRIGGER_NOT_YET_KNOWN);
    EXPECT_TRUE(t.testBlockFlag(0x02));
    EXPECT_TRUE(t.testBlockFlag(ControlPortBlock::BLK_FLAG_CAN_HAVE_OUTPUT));
    EXPECT_TRUE(t.unnamed09());
    EXPECT_EQ(t.getSavedRateSpec()->period, -1.0);
    EXPECT_EQ(t.getSavedRateSpec()->rateType, 12);

    // Evaluated, the cache answers even when the parameter changes later.
    setFcnCall(t);
    // A function-call port at the root may not inherit its states, and inherit (2) is the default.
    // Without this explicit 0, held, the evaluation on the next line would throw.
    t.setGrEnumParamValue(P::STATES_WHEN_ENABLING, 0);
    evaluate(t);
    t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_FALLING);
    EXPECT_EQ(GetBlockTriggerType(&t), TRIGGER_FUNCTION_CALL);
    EXPECT_STREQ(t.getTypeStrForLoopErrMsg(), "FcnCall");

    // A clone reads the parameter again: its cache holds 4.
    std::unique_ptr<VNBlock> copy(t.Clone());
    // The smart pointer owns the block returned by Clone(), so this reference is good for as long
    // as copy lives. The cast throws if the clone is a different block type.
    auto& clone = dynamic_cast<TriggerPortBlock&>(*copy);
    EXPECT_TRUE(clone.getIsClone());
    EXPECT_EQ(clone.getStoredTriggerType(), TRIGGER_NOT_YET_KNOWN);
    // The parameter was copied with its latest value, falling, whereas the original still answers
    // function call from its cache.
    EXPECT_EQ(GetBlockTriggerType(&clone), TRIGGER_FALLING);
    EXPECT_STREQ(clone.getTypeStrForLoopErrMsg(), "Trigger");
    // The clone has not been evaluated and still answers 0. An evaluated edge port would answer 2
    // regardless of the parameter.
    EXPECT_EQ(clone.getEffectiveStatesWhenEnabling(), 0);
}

// Shows which results a default evaluation refreshes and which ones an evaluation in another mode
// leaves alone.
TEST_F(TriggerPortBlockTest, ABlockIsVirtualWhileItHasNoOutputAndTheOutputFollowsShowOutputPort)
{
    auto ss = b.subsystem(u"S", 1, 1);
    TriggerPortBlock& t = trigger(ss);
    evaluate(t);
    EXPECT_EQ(t.getGrNumOutputPorts(), 0);
    EXPECT_TRUE(t.isVirtual(VNBlkVirtualQueryType{}));
    t.setGrBooleanParamValue(P::SHOW_OUTPUT_PORT, true);
    // The port count follows the parameter through evaluation, so changing ShowOutputPort has to
    // be followed by this call.
    evaluate(t);
    EXPECT_EQ(t.getGrNumOutputPorts(), 1);
    EXPECT_FALSE(t.isVirtual(VNBlkVirtualQueryType{}));
    // A later evaluation of another mode keeps the port count and the sample-time type.
    t.setGrBooleanParamValue(P::SHOW_OUTPUT_PORT, false);
    setFcnCall(t);
    t.setGrEnumParamValue(P::SAMPLE_TIME_TYPE, 1);
    // Mode 2 refreshes the trigger type but not the other two results. The parameters now ask for
    // no output and a periodic sample time, yet the port count stays 1 and the sample-time type 0.
    evaluate(t, 2);
    EXPECT_EQ(t.getGrNumOutputPorts(), 1);
    EXPECT_EQ(t.getSampleTimeType(), 0);
    EXPECT_EQ(t.getStoredTriggerType(), TRIGGER_FUNCTION_CALL);
    // A disabled ShowOutputPort gives no port.
    t.setGrBooleanParamValue(P::SHOW_OUTPUT_PORT, true);
    t.setGrParamEnabled(P::SHOW_OUTPUT_PORT, false);
    // The default mode picks up everything again: the sample-time type becomes 1, and the port
    // count falls to 0 because a disabled ShowOutputPort counts as off even though its value is
    // on.
    evaluate(t);
    EXPECT_EQ(t.getGrNumOutputPorts(), 0);
    EXPECT_EQ(t.getSampleTimeType(), 1);
}

// ShowOutputPort is on and no DialogCallback is called, so the missing port is the evaluation's
// own decision. States are set to 1, reset, because inherit is refused at the root, and the value
// comes back unchanged.
TEST_F(TriggerPortBlockTest, AFunctionCallPortAtTheRootHasNoOutputPort)
{
    TriggerPortBlock& t = rootTrigger();
    setFcnCall(t);
    t.setGrEnumParamValue(P::STATES_WHEN_ENABLING, 1);
    t.setGrBooleanParamValue(P::SHOW_OUTPUT_PORT, true);
    evaluate(t);
    EXPECT_EQ(t.getGrNumOutputPorts(), 0);
    EXPECT_EQ(t.getEffectiveStatesWhenEnabling(), 1);
}

// An initial state takes effect when four conditions meet: an edge type, a value other than 256,
// the feature switch on and no enable port beside the trigger port. Otherwise the evaluated state
// is -1.
TEST_F(TriggerPortBlockTest, InitialTriggerSignalState)
{
    auto plain = b.subsystem(u"Plain", 1, 1);
    auto both = b.subsystem(u"Both", 1, 1);
    // This enable port is the one difference between the two subsystems, so the last row of the
    // table isolates its effect.
    b.addControlPort(both, CONTROLPORT_ENABLE);
    TriggerPortBlock& edge = trigger(plain);
    TriggerPortBlock& beside = trigger(both);
    // port points at a block owned by the diagram and is not freed here; an expected value of -1
    // stands for no initial state.
    struct Case {
        TriggerPortBlock* port;
        int type;
        int value;
        int feature;
        int expected;
    };
    // In the first row a rising port with value 2, negative, and the switch on keeps 2. The fourth
    // row asks for 1 with the switch off and gets -1, and the fifth gets -1 because a function
    // call has no signal level to start from.
    const Case cases[] = {
        {&edge, TRIGGER_RISING, 2, 1, 2},          {&edge, TRIGGER_EITHER, 0, 1, 0},
        {&edge, TRIGGER_RISING, 256, 1, -1},       // the compatibility choice
        {&edge, TRIGGER_RISING, 1, 0, -1},         // the switch off
        {&edge, TRIGGER_FUNCTION_CALL, 1, 1, -1},  // function call: never
        {&beside, TRIGGER_RISING, 1, 1, -1},       // beside an enable port: never
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that the switch value lasts for one row and does not leak
        // into the next.
        vnfeature::ScopedValue feature(*VNFEAT_SpecifyTrigSignIC, c.feature);
        c.port->setGrEnumParamValue(P::TRIGGER_TYPE, c.type);
        // The 0 written here also serves the end of the test, where the edge port must report 2
        // although its parameter still says 0.
        c.port->setGrEnumParamValue(P::STATES_WHEN_ENABLING, 0);
        c.port->setGrEnumParamValue(P::INITIAL_TRIGGER_SIGNAL_STATE, c.value);
        evaluate(*c.port);
        EXPECT_EQ(c.port->getInitTrigSignalState(), c.expected) << c.type << " " << c.value << " " << c.feature;
        // The test is for zero or more, because 0 is itself a valid state (the "zero" choice);
        // checking for a nonzero value would lose the second row.
        EXPECT_EQ(c.port->getHasInitTrigSignalState(), c.expected >= 0);
    }
    edge.setGrEnumParamValue(P::INITIAL_TRIGGER_SIGNAL_STATE, 256);
    EXPECT_EQ(edge.getDlgPrmInitTrigState(), -1);
    // The last row that used this port left it on function call, so the type has to go back to an
    // edge before the final check.
    edge.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_RISING);
    evaluate(edge);
    EXPECT_EQ(edge.getEffectiveStatesWhenEnabling(), 2); // an edge port stands for "inherit"
}

// Two separate places refuse the combination: evaluation of a port already in the subsystem, and
// the check made before a port joins a graph. Both raise the same message, with a different path.
TEST_F(TriggerPortBlockTest, AFunctionCallPortBesideAnEnablePortIsRefused)
{
    auto ss = b.subsystem(u"S", 1, 1);
    b.addControlPort(ss, CONTROLPORT_ENABLE);
    TriggerPortBlock& t = trigger(ss);
    setFcnCall(t);
    t.setGrEnumParamValue(P::STATES_WHEN_ENABLING, 0);
    EXPECT_TRUE(throwsMessage([&] { evaluate(t); },
                              Vantric::Subsystems::TrigFcnCallNotAllowedInEnab(t.getFullPath(false))));
    // Steps 1 to 4 ran; the trigger type was not stored.
    EXPECT_EQ(t.getStoredTriggerType(), TRIGGER_NOT_YET_KNOWN);

    // Joining such a graph names the graph.
    TriggerPortBlock loose(&b.blockContext());
    // This port belongs to no graph. The check gets the target graph as an argument, so the
    // question can be asked without adding the block.
    loose.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    auto other = b.subsystem(u"E", 1, 1);
    b.addControlPort(other, CONTROLPORT_ENABLE);
    EXPECT_TRUE(throwsMessage([&] { loose.checkCanAddToGraph(false, other.graph); },
                              Vantric::Subsystems::TrigFcnCallNotAllowedInEnab(other.graph->getFullPath(false))));
    // Same port and same graph with only the type changed, which shows that the enable port
    // excludes function calls and not edges.
    loose.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_RISING);
    EXPECT_NO_THROW(loose.checkCanAddToGraph(false, other.graph));

    // No trigger port of any type joins a reset port.
    auto reset = b.subsystem(u"R", 1, 1);
    b.addControlPort(reset, CONTROLPORT_RESET);
    // The port still has the rising type just accepted beside an enable port, so here the reset
    // port alone causes the refusal.
    EXPECT_TRUE(throwsMessage([&] { loose.checkCanAddToGraph(false, reset.graph); },
                              Vantric::Subsystems::NoTrigWithReset(reset.graph->getFullPath(false))));
}

// Inherit, value 2 and the default, takes the states from the owning subsystem, so a function-call
// port without an owner cannot use it.
TEST_F(TriggerPortBlockTest, InheritedStatesNeedAnOwningSubsystem)
{
    TriggerPortBlock& t = rootTrigger();
    // StatesWhenEnabling is not touched, so the default inherit is what the evaluation refuses.
    setFcnCall(t);
    EXPECT_TRUE(throwsMessage([&] { evaluate(t); },
                              Vantric::Subsystems::InheritStatesNotAllowedInRoot(t.getFullPath(false))));
    // A port in no graph counts as having no owner (and does not fail on the missing graph).
    TriggerPortBlock loose(&b.blockContext());
    loose.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    loose.setGrEnumParamValue(P::STATES_WHEN_ENABLING, 2);
    loose.setGrBooleanParamValue(P::IS_VANTRIC_FUNCTION, true);
    EXPECT_TRUE(throwsMessage([&] { evaluate(loose); },
                              Vantric::Subsystems::InheritStatesNotAllowedInRoot(loose.getFullPath(false))));
    // The flag asks for a callable function, but without an owner the port does not act as one.
    EXPECT_FALSE(loose.getActsAsVantricFunction());
    // An explicit choice, 1 for reset, needs no owner, so the same port evaluates once inherit is
    // gone.
    loose.setGrEnumParamValue(P::STATES_WHEN_ENABLING, 1);
    EXPECT_NO_THROW(evaluate(loose));
    EXPECT_EQ(loose.getGrNumOutputPorts(), 0);
    // Inside a subsystem inherit is fine.
    auto ss = b.subsystem(u"S", 1, 1);
    TriggerPortBlock& inner = trigger(ss);
    setFcnCall(inner);
    EXPECT_NO_THROW(evaluate(inner));
    // The getter returns 2 itself; it does not replace inherit with the value of the owner.
    EXPECT_EQ(inner.getEffectiveStatesWhenEnabling(), 2);
}

// For a callable function, evaluation first checks the name, then overrides several settings and
// reports to the subsystem context. The checks below follow that order.
TEST_F(TriggerPortBlockTest, ACallableFunctionNeedsAValidNameAndIsAlwaysTriggered)
{
    auto ss = b.subsystem(u"S", 1, 1);
    TriggerPortBlock& t = trigger(ss);
    setFcnCall(t);
    t.setIsVantricFunction(1);
    // An identifier may not begin with a digit, so "1abc" is refused while "step_1" passes further
    // down.
    t.setFunctionName("1abc");
    EXPECT_TRUE(throwsMessage([&] { evaluate(t); },
                              Vantric::blocks::InvBlkDvfName(t.getFullPath(false), u"Function name")));
    // A refused name ends the evaluation before the subsystem hears of it.
    EXPECT_EQ(ssContext.rec.count("callableFunctionParamsEvaluated"), 0U);

    t.setFunctionName("step_1");
    // The next three settings ask for what a callable function does not get: periodic timing, an
    // output port and reset states. Evaluation turns 1, on and 1 into triggered (0), no port and
    // held (0), and leaves no error.
    t.setGrEnumParamValue(P::SAMPLE_TIME_TYPE, 1);
    t.setGrBooleanParamValue(P::SHOW_OUTPUT_PORT, true);
    t.setGrEnumParamValue(P::STATES_WHEN_ENABLING, 1);
    evaluate(t);
    EXPECT_TRUE(t.getActsAsVantricFunction());
    EXPECT_EQ(t.getSampleTimeType(), 0);
    EXPECT_EQ(t.getGrNumOutputPorts(), 0);
    EXPECT_EQ(t.getEffectiveStatesWhenEnabling(), 0);
    // Asserted first because back() on an empty vector is undefined behaviour.
    ASSERT_EQ(ssContext.rec.count("callableFunctionParamsEvaluated"), 1U);
    EXPECT_EQ(ssContext.rec.texts().back(), "callableFunctionParamsEvaluated(S)");
    // An edge port is never a callable function, whatever IsVantricFunction says.
    t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_RISING);
    // This getter follows the trigger type parameter at once. The evaluated answer,
    // getActsAsVantricFunction(), is read after evaluate() has run again.
    EXPECT_FALSE(t.getIsVantricFunction());
    evaluate(t);
    EXPECT_FALSE(t.getActsAsVantricFunction());
}

// The order is evaluate(), set a rate, then InitOrCheckPreCompileData(): the last step uses the
// evaluated sample-time type to decide whether the port keeps the rate it was given.
TEST_F(TriggerPortBlockTest, PreCompileDataAndRates)
{
    auto ss = b.subsystem(u"S", 1, 1);
    TriggerPortBlock& t = trigger(ss);
    // The checks below read output port 0, so the block needs one.
    t.setGrBooleanParamValue(P::SHOW_OUTPUT_PORT, true);
    evaluate(t);
    t.setPreCompBlockRateSpec(0.5, 0.1);
    t.InitOrCheckPreCompileData();
    // The given rate of 0.5 with offset 0.1 moves into the saved specification, and the block's
    // own rate becomes -1 with offset 0. Code that needs the original numbers has to read the
    // saved one.
    EXPECT_EQ(t.getSavedRateSpec()->period, 0.5);
    EXPECT_EQ(t.getSavedRateSpec()->offset, 0.1);
    EXPECT_EQ(t.getPreCompBlockRatePeriod(), -1.0);
    EXPECT_EQ(t.getPreCompBlockRateOffset(), 0.0);
    EXPECT_EQ(t.getPreCompBlockRateSpec().rateType, 12);
    // The "auto" choice is stored as 100, but that number must not pass for a data-type id, so the
    // port gets -1.
    EXPECT_EQ(t.getPreCompOutputPortDataType(0), -1);
    EXPECT_TRUE(t.getPreCompOutputPortDims(0).isDynamic());
    EXPECT_EQ(t.getPreCompOutputPortSymbolicDims(0), 0);
    EXPECT_TRUE(t.getPreCompOutputPortNotReusable(0));
    EXPECT_FALSE(t.getPreCompOutputPortGlobalInCG(0));
    EXPECT_TRUE(t.getPreCompNDSignalCompliant());
    EXPECT_NE(t.getPreCompFlags() & 0x4000U, 0U);

    // An explicit output type gives its data-type id.
    t.setGrEnumParamValue(P::OUTPUT_DATA_TYPE, 2);
    // Runs again without a new evaluation, so the output type is taken from the parameter: "int8"
    // has value 2 and gives id 2.
    t.InitOrCheckPreCompileData();
    EXPECT_EQ(t.getPreCompOutputPortDataType(0), 2);

    // A periodic function-call port keeps its own rate.
    setFcnCall(t);
    t.setGrEnumParamValue(P::SAMPLE_TIME_TYPE, 1);
    // Both the function-call type and the periodic choice have to pass through evaluation before
    // the rate is handled differently.
    evaluate(t);
    // The rate is given again because the earlier calls replaced it with -1; this time 0.5 must
    // survive.
    t.setPreCompBlockRateSpec(0.5, 0.0);
    t.InitOrCheckPreCompileData();
    EXPECT_EQ(t.getPreCompBlockRatePeriod(), 0.5);
}

// User types count by what they finally stand for: SmallInt leads to int8 and passes, WideInt
// leads to int16 and is refused.
TEST_F(TriggerPortBlockTest, OutputTypeMustResolveToDoubleOrInt8)
{
    TriggerPortBlock& t = rootTrigger();
    VNTypeSys::DataTypeTable& table = b.diagram().getDataTypeTable();
    const int small = table.registerDataType("SmallInt", 0);
    table.setDataTypeIdAliasedTo(small, VN_DTYPE_INT8);
    const int wide = table.registerDataType("WideInt", 0);
    table.setDataTypeIdAliasedTo(wide, VN_DTYPE_INT16);
    // The first argument is the type as declared, the second the type behind its aliases. The
    // check goes by the second, while the error text names the first, so the user reads "WideInt"
    // and not int16.
    EXPECT_NO_THROW(t.checkOutputPortDataType(VN_DTYPE_DOUBLE, VN_DTYPE_DOUBLE));
    EXPECT_NO_THROW(t.checkOutputPortDataType(small, table.getDataTypeAliasedThruTo(small)));
    EXPECT_TRUE(throwsMessage([&] { t.checkOutputPortDataType(wide, table.getDataTypeAliasedThruTo(wide)); },
                              Vantric::DataType::OutputMustBeInt8OrDbl(1, t.getFullPath(false), "WideInt")));
}

// Three types are built so that each fails one particular check: being an enumeration, lacking a
// conversion and being unable to represent zero.
TEST_F(TriggerPortBlockTest, TheTriggerSignalTypeIsCheckedUnlessAFunctionCallCarriesIt)
{
    auto ss = b.subsystem(u"S", 1, 1);
    TriggerPortBlock& t = trigger(ss);
    VNTypeSys::DataTypeTable& table = b.diagram().getDataTypeTable();
    const int color = table.registerDataType("Color", 0);
    // The table hands out a pointer to its own entry, so this write changes the type for the whole
    // diagram.
    table.getDataType(color)->isEnum = true;
    const int opaque = table.registerDataType("Opaque", 0);
    table.getDataType(opaque)->hasConversion = false;
    const int offset = table.registerDataType("Offset", 0);
    table.getDataType(offset)->category = VNTypeSys::DT_CATEGORY_FIXPT;
    // The real value of a stored integer n is 0.5 * n + 0.25. Zero would need n = -0.5, which is
    // no integer, so this type cannot represent zero. Zero is the level that edges are detected
    // against.
    table.getDataType(offset)->fixptSlope = 0.5;
    table.getDataType(offset)->fixptBias = 0.25;
    // The messages name the subsystem and not the trigger port, because the signal enters at the
    // subsystem's input.
    const std::u16string path = ss.block->getFullPath(false);
    EXPECT_TRUE(throwsMessage([&] { t.postSubsysSetCompInputPortDataTypeFcn(ss.block, color); },
                              Vantric::DataType::TriggerSignalCannotBeEnumType(path, "Color")));
    EXPECT_TRUE(throwsMessage([&] { t.postSubsysSetCompInputPortDataTypeFcn(ss.block, opaque); },
                              Vantric::DataType::TriggerPortsMustHaveConvertBetweenRegistered(path, "Opaque")));
    EXPECT_TRUE(throwsMessage([&] { t.postSubsysSetCompInputPortDataTypeFcn(ss.block, offset); },
                              Vantric::DataType::TrigPortsDataTypeNeedRepresentZero(path, "Offset")));
    EXPECT_NO_THROW(t.postSubsysSetCompInputPortDataTypeFcn(ss.block, VN_DTYPE_DOUBLE));
    // The function-call type on an edge port is tested like any other (it converts: it passes).
    EXPECT_NO_THROW(t.postSubsysSetCompInputPortDataTypeFcn(ss.block, VN_DTYPE_FCN_CALL));
    // The entry stays changed for the rest of the test. That sharpens the last check: the
    // function-call port accepts the very type that the edge port has just refused.
    table.getDataType(VN_DTYPE_FCN_CALL)->hasConversion = false;
    EXPECT_TRUE(throwsMessage([&] { t.postSubsysSetCompInputPortDataTypeFcn(ss.block, VN_DTYPE_FCN_CALL); },
                              Vantric::DataType::TriggerPortsMustHaveConvertBetweenRegistered(
                                  path, table.getDataTypeName(VN_DTYPE_FCN_CALL))));
    // ... and on a function-call port not at all.
    setFcnCall(t);
    EXPECT_NO_THROW(t.postSubsysSetCompInputPortDataTypeFcn(ss.block, VN_DTYPE_FCN_CALL));
}

// The initial state and the signal's data type are known at different stages, so the conflict
// surfaces after propagation and not when the parameters are evaluated.
TEST_F(TriggerPortBlockTest, ANegativeInitialStateNeedsASignedTriggerSignal)
{
    auto ss = b.subsystem(u"S", 1, 1);
    TriggerPortBlock& t = trigger(ss);
    // 2 is the "negative" choice of the initial-state table.
    t.setGrEnumParamValue(P::INITIAL_TRIGGER_SIGNAL_STATE, 2);
    evaluate(t);
    // The dimensions and data types set below are compiled data, so the diagram is compiled before
    // they are written.
    b.compile();
    // Input 1 of the subsystem carries the trigger signal here; the data types below are set on
    // the same index, and the two have to agree.
    t.postSubsysSetCompInputPortDimsFcn(ss.block, 1, nullptr);
    ss.block->setCompInputPortDataType(1, VN_DTYPE_INT8);
    EXPECT_NO_THROW(t.DoPostPropagationTasks());
    EXPECT_EQ(t.getCompForceEmitLevel(), 2);
    EXPECT_TRUE(t.testCompFlag(0x200));
    // uint8 has no negative values, so a signal of this type could not have started below zero;
    // int8 above could.
    ss.block->setCompInputPortDataType(1, VN_DTYPE_UINT8);
    EXPECT_TRUE(throwsMessage([&] { t.DoPostPropagationTasks(); },
                              Vantric::Engine::InitTrigStateCannotBeNegative(t.getFullPath(false), "uint8")));
    // With the switch off the initial state does not count, so the same uint8 signal passes. No
    // evaluate() call comes in between, which means the switch is read while the check runs.
    vnfeature::ScopedValue off(*VNFEAT_SpecifyTrigSignIC, 0);
    EXPECT_NO_THROW(t.DoPostPropagationTasks());
}

// The window and the record both collect what they are given, so drawing and reporting can be
// compared as plain text, order included.
TEST_F(TriggerPortBlockTest, IconsAndTheGraphicalInterfaceRecord)
{
    auto ss = b.subsystem(u"S", 1, 1);
    TriggerPortBlock& t = trigger(ss);
    const krrect rect{0, 0, 20, 40};
    WinRec_tag window;
    t.Draw(&window, &rect);
    // The final 1 is the drawing code for a rising edge; falling gives -1 and either gives 0, as
    // the conversion checks below show.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"FrameAndFillIcon(0, 0, 20, 40)", "DrawTriggerIcon(0, 0, 20, 40, 1)"}));
    setFcnCall(t);
    // Calls accumulate in the window, so the list is emptied before each drawing.
    window.calls.clear();
    t.Draw(&window, &rect);
    // The text is placed at the middle of the icon: 20 is half of 40 and 10 is half of 20. The
    // alignment is set a second time after the text, so later drawing does not continue with the
    // centred one.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"FrameAndFillIcon(0, 0, 20, 40)", "MoveTo(20, 10)",
                                                      "SetTextAlignment(1, 2)", "DrawString(f())",
                                                      "SetTextAlignment(0, 3)"}));
    // The icon takes its label from the engine context, so the answer is prepared before drawing.
    // The interface record below uses the same name.
    contexts.engine.rec.answer<std::u16string>("getBlockNameText", u"fcn");
    window.calls.clear();
    t.drawIconInRect(&window, &rect);
    // Unlike Draw(), this call draws no frame of its own.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"DrawFcnCallIcon(0, 0, 20, 40, fcn, )"}));
    EXPECT_EQ(TriggerPortBlock::ConvertTriggerTypeForIconDraw(TRIGGER_FALLING), -1);
    EXPECT_EQ(TriggerPortBlock::ConvertTriggerTypeForIconDraw(TRIGGER_EITHER), 0);
    // 7 is not a trigger type; an unknown number falls back to the same code as either.
    EXPECT_EQ(TriggerPortBlock::ConvertTriggerTypeForIconDraw(7), 0);

    vnsGraphicalInterface info;
    // The port is still a function call here, so the first record must report these states.
    t.setGrEnumParamValue(P::STATES_WHEN_ENABLING, 1);
    t.fillInGraphicalInterfaceInformation(info);
    t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_EITHER);
    // A second call appends a record and does not replace the first, so one object holds both port
    // types for comparison.
    t.fillInGraphicalInterfaceInformation(info);
    ASSERT_EQ(info.getTrigports().size(), 2U);
    EXPECT_EQ(info.getTrigports()[0].name, u"fcn");
    EXPECT_EQ(info.getTrigports()[0].triggerType, "function-call");
    EXPECT_EQ(info.getTrigports()[0].statesWhenEnabling, "reset");
    EXPECT_EQ(info.getTrigports()[1].triggerType, "either");
    // The parameter still holds 1, reset, but an edge port leaves the field empty because the
    // setting does not apply to it.
    EXPECT_EQ(info.getTrigports()[1].statesWhenEnabling, "");
    EXPECT_STREQ(t.getDlgPrmSampleTimeTypeEnumStr(), "triggered");
    EXPECT_STREQ(GetTriggerTsTypeEnumString(&t), "triggered");
}

// The notice goes out for a callable function alone, so the rename is tried as a refused empty
// name, on an edge port and on a callable function.
TEST_F(TriggerPortBlockTest, RenamingAFunctionCallPortRedrawsAndTellsTheGraphicalClasses)
{
    auto ss = b.subsystem(u"S", 1, 1);
    TriggerPortBlock& t = trigger(ss);
    vnsvDiagnosticImpl* refused = t.NameChange(vnsvString(u""));
    EXPECT_NE(refused, nullptr);
    // A refused name comes back as a diagnostic object and not as an exception, so the caller has
    // to dispose of it.
    VNBlock::DiscardDiagnostic(refused);
    EXPECT_EQ(t.NameChange(vnsvString(u"edge")), nullptr);
    EXPECT_EQ(contexts.graphical.rec.count("callableFunctionNameChanged"), 0U);
    setFcnCall(t);
    t.setIsVantricFunction(1);
    EXPECT_EQ(t.NameChange(vnsvString(u"f")), nullptr);
    EXPECT_EQ(t.getName(), u"f");
    // The record already shows the new name f, so the notice is sent after the block has taken the
    // name.
    EXPECT_EQ(contexts.graphical.rec.texts(), (std::vector<std::string>{"callableFunctionNameChanged(f, model/S)"}));
}

TEST_F(TriggerPortBlockTest, CapabilitiesAndCodeGeneration)
{
    TriggerPortBlock& t = rootTrigger();
    const VnBlockCapabilities* capabilities = t.getCapabilities();
    ASSERT_NE(capabilities, nullptr);
    // The size is asserted before entries are read by index.
    ASSERT_EQ(capabilities->entries.size(), 3U);
    EXPECT_EQ(capabilities->entries[0].capability, 6);
    EXPECT_EQ(capabilities->entries[2].capability, 13);
    EXPECT_EQ(capabilities->entries[1].support, 1);
    int argument = 0;
    // The int only supplies an address to pass along; the count on the next line shows that the
    // call reaches the engine context.
    t.XCGCG(&argument);
    EXPECT_EQ(contexts.engine.rec.count("triggerPortXCGCG"), 1U);
    t.setGrBooleanParamValue(P::DISALLOW_CONST_TS_AND_PRM_TS, true);
    EXPECT_TRUE(t.DisallowConstTsAndPrmTs());
    EXPECT_NO_THROW(t.copyRootControlPortParametersToInport(nullptr)) << "no Inport: nothing to copy";
}

// At the root, the Inport that stands for the trigger port takes its signal attributes: the seven
// texts in the trigger port's order, the trigger signal's sample time as the Inport's sample time
// and sample-time type 5.
TEST_F(TriggerPortBlockTest, ARootTriggerPortCopiesItsSignalAttributesToAnInport)
{
    TriggerPortBlock& t = rootTrigger();
    // A source block with no inputs and one output at the root, which is the place where an Inport
    // can stand for the trigger port.
    auto& in = dynamic_cast<InportBlock&>(b.add(INPORT_BLOCK, u"In1", 0, 1));
    // Each value differs from the trigger port's default, and the two limits have opposite signs,
    // so a skipped or swapped parameter shows up in the checks below.
    t.setGrParamValue(P::PORT_DIMENSIONS, u"[2 3]");
    t.setGrParamValue(P::TRIGGER_SIGNAL_SAMPLE_TIME, u"0.25");
    t.setGrParamValue(P::SAMPLE_TIME, u"7"); // the port's own rate is not the signal's
    t.setGrParamValue(P::OUT_MIN, u"-4");
    t.setGrParamValue(P::OUT_MAX, u"4");
    t.setGrParamValue(P::OUT_DATA_TYPE_STR, u"int8");
    t.setGrBooleanParamValue(P::INTERPOLATE, false);
    // Pins the starting value, so that the 5 found after the copy must have been written by it.
    ASSERT_EQ(in.getGrEnumPrmValue(InportBlockPrmDescs::SAMPLE_TIME_TYPE), 2);

    t.copyRootControlPortParametersToInport(&in);
    using IP = InportBlockPrmDescs;
    EXPECT_EQ(in.getGrParamUValue(IP::PORT_DIMENSIONS, false), u"[2 3]");
    // 0.25 comes from TriggerSignalSampleTime; a 7 here would mean that the port's own SampleTime
    // had been copied instead.
    EXPECT_EQ(in.getGrParamUValue(IP::SAMPLE_TIME, false), u"0.25");
    EXPECT_EQ(in.getGrEnumPrmValue(IP::SAMPLE_TIME_TYPE), 5);
    EXPECT_EQ(in.getGrParamUValue(IP::OUT_MIN, false), u"-4");
    EXPECT_EQ(in.getGrParamUValue(IP::OUT_MAX, false), u"4");
    EXPECT_EQ(in.getGrParamUValue(IP::OUT_DATA_TYPE_STR, false), u"int8");
    EXPECT_EQ(in.getGrParamIntValue(IP::INTERPOLATE), 0);
    // The Inport evaluates with what it took.
    EXPECT_EQ(contexts.engine.evalBlockParams(&in, true), nullptr);
}

} // namespace

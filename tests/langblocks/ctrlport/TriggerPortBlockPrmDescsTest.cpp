// The trigger port's parameter list: its descriptors, choice tables and defaults, the dialog rules
// and the accessors of its string parameters.

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/common/VNEnumPrmDesc.hpp"
#include "messages/Vantric/dialog.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "tests/langblocks/ctrlport/TriggerPortTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using trigtest::P;

// The empty subclass gives the tests below a suite name of their own, while the diagram builder b,
// the recording contexts and the helpers rootTrigger() and trigger() come with the shared base.
// Tests that read nothing but the descriptor tables use plain TEST under the name
// TriggerPortPrmDescs. GoogleTest fails a suite that mixes TEST and TEST_F, so the two names have
// to stay different.
class TriggerPortPrmDescsTest : public trigtest::TriggerPortTest {};

// Position, name and ID are tied together here. The P constants serve as indices throughout these
// tests, so a descriptor that moves without its constant would make them read a different
// parameter.
TEST(TriggerPortPrmDescs, TheTwentyFourDescriptorsComeInDialogOrder)
{
    // The place in this array is the expected index, counted from 0: PropagateVarSize is the
    // eighth name and so has index 7. A new parameter goes in at the position of its P constant,
    // and the array needs an entry for every index below NUM_PARAMS, because the loop reads
    // names[i].
    const char* const names[] = {"TriggerType",
                                 "IsVantricFunction",
                                 "FunctionName",
                                 "Variant",
                                 "VariantControl",
                                 "GeneratePreprocessorConditionals",
                                 "StatesWhenEnabling",
                                 "PropagateVarSize",
                                 "ShowOutputPort",
                                 "OutputDataType",
                                 "SampleTimeType",
                                 "SampleTime",
                                 "ZeroCross",
                                 "DisallowConstTsAndPrmTs",
                                 "ZeroCrossTolerance",
                                 "InitialTriggerSignalState",
                                 "PortDimensions",
                                 "TriggerSignalSampleTime",
                                 "OutMin",
                                 "OutMax",
                                 "OutDataTypeStr",
                                 "Interpolate",
                                 "FunctionPrototype",
                                 "NumCallersAllowed"};
    const P& descs = P::getInstance();
    // The test stops on a wrong count, since the loop would otherwise ask for descriptors by
    // indices the list may not have.
    ASSERT_EQ(descs.getNumPrmDescs(), P::NUM_PARAMS);
    for (int i = 0; i < P::NUM_PARAMS; ++i) {
        // ASSERT, because the next two lines dereference the descriptor; an EXPECT would carry on
        // with a null pointer.
        ASSERT_NE(descs.getPrmDescAt(i), nullptr) << i;
        EXPECT_EQ(descs.getPrmDescAt(i)->getName(), names[i]) << i;
        EXPECT_EQ(descs.getPrmDescAt(i)->getID(), i);
    }
    EXPECT_EQ(descs.getPropagateVarSizePrmDesc()->getID(), P::PROPAGATE_VAR_SIZE);
    // The line above still holds if the constant and its descriptor shift together. The literal 7
    // does not, so a parameter inserted earlier in the list is noticed here too.
    EXPECT_EQ(P::PROPAGATE_VAR_SIZE, 7);
    ASSERT_NE(descs.getBlockDescription().getID(), nullptr);
    // Two dereferences: getID() returns a pointer to the message handle, and the second star
    // reaches the message itself. The assertion above covers the outer pointer.
    EXPECT_EQ(**descs.getBlockDescription().getID(), Vantric::dialog::VN_DSCPT_TRIGPORT());
    // The key must be an empty string and not a null pointer; EXPECT_STREQ tells the two apart.
    EXPECT_STREQ(descs.getHelpKey(), "");
}

// These integers are what the block stores and what its code compares with, so changing a value
// changes behaviour even when the dialog looks the same.
TEST(TriggerPortPrmDescs, ChoiceTablesCarryTheValuesEveryUserComparesAgainst)
{
    // Flattens a table into pairs of message key and value in entry order, so that one comparison
    // checks count, order, keys and numbers together. An entry without a message ID gives an empty
    // key instead of a dereferenced null pointer.
    const auto values = [](const EnumMsgIds& table) {
        std::vector<std::pair<std::string, int>> out;
        for (int i = 0; i < table.numEntries(); ++i) {
            const EnumMsgIdPairs& entry = table.entries()[i];
            out.emplace_back(entry.text().getID() == nullptr ? "" : (*entry.text().getID())->getKey(), entry.value());
        }
        return out;
    };
    using V = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(values(P::TriggerType_EnumStr),
              (V{{"rising_CB", 0}, {"falling_CB", 1}, {"either_CB", 2}, {"function_call_CB", 3}}));
    EXPECT_EQ(values(P::EnableStates_EnumStr), (V{{"held_CB", 0}, {"reset_CB", 1}, {"inherit_CB", 2}}));
    EXPECT_EQ(values(P::TriggeredSampleTimeType_EnumStr), (V{{"triggered_CB", 0}, {"periodic_CB", 1}}));
    // The compatibility choice comes first, with 256, not 3.
    EXPECT_EQ(values(P::InitTrigState_EnumStr),
              (V{{"NoTriggerOnFirstEval_CB", 256}, {"zero_CB", 0}, {"positive_CB", 1}, {"negative_CB", 2}}));
    // This table holds plain text instead of message IDs, so the lambda cannot read it and the
    // entries are checked one by one. The count is asserted first because entries[2] is read
    // below. The values 100, 0 and 2 are not positions: "auto" is entry 0 but has value 100.
    ASSERT_EQ(P::TriggerOutportDataType_EnumStr.numEntries, 3);
    EXPECT_STREQ(P::TriggerOutportDataType_EnumStr.entries[0].text, "auto");
    EXPECT_EQ(P::TriggerOutportDataType_EnumStr.entries[0].value, 100);
    EXPECT_EQ(P::TriggerOutportDataType_EnumStr.entries[1].value, 0);
    EXPECT_STREQ(P::TriggerOutportDataType_EnumStr.entries[2].text, "int8");
    EXPECT_EQ(P::TriggerOutportDataType_EnumStr.entries[2].value, 2);
    // The lookup goes from text to value and takes the parameter's own spelling with a hyphen,
    // "function-call", not the message key function_call_CB.
    EXPECT_EQ(GetTriggerTypeEnumValue("function-call"), 3);
    EXPECT_EQ(GetTriggerTypeEnumValue("either"), 2);
}

// Defaults are read before any call to evaluate(), through the integer, the value text and the
// stored text, since callers use these different routes to the same parameter.
TEST_F(TriggerPortPrmDescsTest, ANewPortHasTheTableDefaults)
{
    TriggerPortBlock& t = rootTrigger();
    EXPECT_EQ(t.getName(), u"Trigger");
    EXPECT_EQ(t.getGrParamIntValue(P::TRIGGER_TYPE), 0);
    // With no evaluated type to go by, the answer comes from the parameter: value 0 gives
    // TRIGGER_RISING.
    EXPECT_EQ(GetBlockTriggerType(&t), TRIGGER_RISING);
    EXPECT_STREQ(t.getGrParamValue(P::IS_VANTRIC_FUNCTION, false), "off");
    EXPECT_EQ(t.getFunctionName(), "");
    EXPECT_STREQ(t.getGrParamValue(P::VARIANT, false), "off");
    EXPECT_EQ(TriggerPortBlock::getVariantControl(&t, P::VARIANT_CONTROL), u"Variant");
    EXPECT_EQ(t.getGrParamIntValue(P::STATES_WHEN_ENABLING), 2);
    EXPECT_EQ(t.getGrParamIntValue(P::PROPAGATE_VAR_SIZE), 3);
    EXPECT_EQ(P::getInstance().getPropagateVarSize(&t), 3);
    EXPECT_STREQ(t.getGrParamValue(P::SHOW_OUTPUT_PORT, false), "off");
    // 100 is the value of the "auto" entry in the output type table, not its index; the next line
    // reads the same setting as text.
    EXPECT_EQ(t.getGrParamIntValue(P::OUTPUT_DATA_TYPE), 100);
    EXPECT_STREQ(t.getGrParamValue(P::OUTPUT_DATA_TYPE, false), "auto");
    EXPECT_EQ(t.getGrParamIntValue(P::SAMPLE_TIME_TYPE), 0);
    EXPECT_STREQ(t.getGrParamStoredText(P::SAMPLE_TIME), "1");
    EXPECT_STREQ(t.getGrParamValue(P::ZERO_CROSS, false), "on");
    EXPECT_STREQ(t.getGrParamStoredText(P::ZERO_CROSS_TOLERANCE), "auto");
    // -1 is how this getter reports the compatibility choice, whose table value is 256.
    EXPECT_EQ(t.getDlgPrmInitTrigState(), -1);
    EXPECT_STREQ(t.getGrParamStoredText(P::PORT_DIMENSIONS), "-1");
    EXPECT_STREQ(t.getGrParamStoredText(P::TRIGGER_SIGNAL_SAMPLE_TIME), "-1");
    EXPECT_STREQ(t.getGrParamStoredText(P::OUT_MIN), "[]");
    EXPECT_STREQ(t.getGrParamStoredText(P::OUT_DATA_TYPE_STR), "Inherit: auto");
    EXPECT_STREQ(t.getGrParamValue(P::INTERPOLATE, false), "on");
    EXPECT_STREQ(t.getGrParamStoredText(P::FUNCTION_PROTOTYPE), "y = f(u)");
    EXPECT_FALSE(t.getGrParamVisible(P::FUNCTION_PROTOTYPE));
    EXPECT_STREQ(t.getGrParamStoredText(P::NUM_CALLERS_ALLOWED), "");
    // The size is asserted before element 0 is read. The association groups three parameters under
    // the name "Output", and their order counts, because vectors compare element by element.
    ASSERT_EQ(t.getGrPrmAssocs().size(), 1U);
    EXPECT_EQ(t.getGrPrmAssocs()[0].indices, (std::vector<int>{P::OUT_MIN, P::OUT_MAX, P::OUT_DATA_TYPE_STR}));
    EXPECT_EQ(t.getGrPrmAssocs()[0].name, "Output");
    EXPECT_EQ(t.getGrNumOutputPorts(), 0);
}

// Each half sets the value first and then calls DialogCallback with the index of the changed
// parameter, because the rules decide from the values they find at that moment.
TEST_F(TriggerPortPrmDescsTest, FunctionCallInASubsystemOpensTheFunctionCallSettings)
{
    auto ss = b.subsystem(u"S", 1, 1);
    TriggerPortBlock& t = trigger(ss);
    // Starts from the opposite of the expected result, so that the enabled state checked further
    // down has to come from the callback.
    t.setGrParamEnabled(P::IS_VANTRIC_FUNCTION, false);
    t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    t.DialogCallback(P::TRIGGER_TYPE);
    EXPECT_FALSE(t.getGrParamEnabled(P::ZERO_CROSS));
    EXPECT_TRUE(t.getGrParamEnabled(P::STATES_WHEN_ENABLING));
    EXPECT_TRUE(t.getGrParamEnabled(P::SAMPLE_TIME_TYPE));
    EXPECT_TRUE(t.getGrParamEnabled(P::PROPAGATE_VAR_SIZE));
    EXPECT_TRUE(t.getGrParamVisible(P::PROPAGATE_VAR_SIZE));
    EXPECT_TRUE(t.getGrParamEnabled(P::IS_VANTRIC_FUNCTION));
    EXPECT_TRUE(t.getGrParamVisible(P::IS_VANTRIC_FUNCTION));
    // Visible and enabled are separate flags. The initial state loses both for a function call,
    // whereas ZeroCross is checked for being disabled.
    EXPECT_FALSE(t.getGrParamVisible(P::INITIAL_TRIGGER_SIGNAL_STATE));
    EXPECT_FALSE(t.getGrParamEnabled(P::INITIAL_TRIGGER_SIGNAL_STATE));
    EXPECT_TRUE(t.getGrParamEnabled(P::SHOW_OUTPUT_PORT));
    // Inside a subsystem the root-level signal attributes stay disabled.
    EXPECT_FALSE(t.getGrParamEnabled(P::PORT_DIMENSIONS));
    EXPECT_FALSE(t.getGrParamEnabled(P::TRIGGER_SIGNAL_SAMPLE_TIME));

    // Back to an edge: states and sizes off again, zero crossing and the initial state back.
    t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_EITHER);
    // The same block goes through the rule a second time, so the rule must undo its earlier
    // changes and not merely set flags for a function call.
    t.DialogCallback(P::TRIGGER_TYPE);
    EXPECT_TRUE(t.getGrParamEnabled(P::ZERO_CROSS));
    EXPECT_FALSE(t.getGrParamEnabled(P::STATES_WHEN_ENABLING));
    EXPECT_FALSE(t.getGrParamEnabled(P::PROPAGATE_VAR_SIZE));
    EXPECT_FALSE(t.getGrParamEnabled(P::IS_VANTRIC_FUNCTION));
    EXPECT_TRUE(t.getGrParamVisible(P::INITIAL_TRIGGER_SIGNAL_STATE));
    EXPECT_TRUE(t.getGrParamEnabled(P::INITIAL_TRIGGER_SIGNAL_STATE));
}

// The root reverses the subsystem case: a function call closes the output and the signal
// attributes, while an edge opens them. The callable-function setting is hidden as well, since no
// subsystem owns the port.
TEST_F(TriggerPortPrmDescsTest, AtTheRootFunctionCallDisablesTheOutputAndEdgesEnableTheSignalAttributes)
{
    TriggerPortBlock& t = rootTrigger();
    t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    t.DialogCallback(P::TRIGGER_TYPE);
    EXPECT_FALSE(t.getGrParamEnabled(P::SHOW_OUTPUT_PORT));
    EXPECT_FALSE(t.getGrParamEnabled(P::IS_VANTRIC_FUNCTION));
    EXPECT_FALSE(t.getGrParamVisible(P::IS_VANTRIC_FUNCTION));
    // The index is streamed into the message, so a failure says which of the six attributes broke
    // the rule.
    for (int index : {P::PORT_DIMENSIONS, P::OUT_MIN, P::OUT_MAX, P::OUT_DATA_TYPE_STR, P::INTERPOLATE,
                      P::TRIGGER_SIGNAL_SAMPLE_TIME}) {
        EXPECT_FALSE(t.getGrParamEnabled(index)) << index;
    }
    // The six attributes were just found disabled, so finding them enabled afterwards shows that
    // the rule also works in this direction.
    t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_RISING);
    t.DialogCallback(P::TRIGGER_TYPE);
    EXPECT_TRUE(t.getGrParamEnabled(P::SHOW_OUTPUT_PORT));
    for (int index : {P::PORT_DIMENSIONS, P::OUT_MIN, P::OUT_MAX, P::OUT_DATA_TYPE_STR, P::INTERPOLATE,
                      P::TRIGGER_SIGNAL_SAMPLE_TIME}) {
        EXPECT_TRUE(t.getGrParamEnabled(index)) << index;
    }
}

// SampleTime depends on two parameters, so the callbacks of both must reach the same answer. A
// rule tied to one of them would leave the field stale when the other changed last.
TEST_F(TriggerPortPrmDescsTest, SampleTimeIsEnabledOnlyForAPeriodicFunctionCallWhicheverChangedLast)
{
    // One row: the two values to set, the index passed to DialogCallback and the state SampleTime
    // must end in.
    struct Case {
        int triggerType;
        int sampleTimeType;
        int changed;
        bool enabled;
    };
    // Sample-time type 1 is periodic and 0 is triggered. The rows come in pairs that differ in the
    // reported index alone: for a function call with type 1 the field must open whether
    // TriggerType or SampleTimeType is reported.
    const Case cases[] = {
        {TRIGGER_FUNCTION_CALL, 1, P::TRIGGER_TYPE, true},  {TRIGGER_FUNCTION_CALL, 1, P::SAMPLE_TIME_TYPE, true},
        {TRIGGER_FUNCTION_CALL, 0, P::TRIGGER_TYPE, false}, {TRIGGER_FUNCTION_CALL, 0, P::SAMPLE_TIME_TYPE, false},
        {TRIGGER_RISING, 1, P::TRIGGER_TYPE, false},        {TRIGGER_RISING, 1, P::SAMPLE_TIME_TYPE, false},
    };
    auto ss = b.subsystem(u"S", 1, 1);
    TriggerPortBlock& t = trigger(ss);
    for (const Case& c : cases) {
        // Presets the opposite of the expected state, so a callback that does nothing fails the
        // row. This has to come before DialogCallback, or it would overwrite the result.
        t.setGrParamEnabled(P::SAMPLE_TIME, !c.enabled);
        t.setGrEnumParamValue(P::TRIGGER_TYPE, c.triggerType);
        t.setGrEnumParamValue(P::SAMPLE_TIME_TYPE, c.sampleTimeType);
        t.DialogCallback(c.changed);
        EXPECT_EQ(t.getGrParamEnabled(P::SAMPLE_TIME), c.enabled)
            << c.triggerType << " " << c.sampleTimeType << " " << c.changed;
    }
    // An index no rule names changes nothing.
    t.setGrParamEnabled(P::SAMPLE_TIME, true);
    // Read after the enable call above, so that a refresh caused by that call is not counted
    // against the callback.
    const int refreshes = t.getGrDynamicInfo()->enableRefreshes;
    t.DialogCallback(P::ZERO_CROSS_TOLERANCE);
    EXPECT_TRUE(t.getGrParamEnabled(P::SAMPLE_TIME));
    // The flag alone would not show an update that ends in the same state; the unchanged counter
    // does.
    EXPECT_EQ(t.getGrDynamicInfo()->enableRefreshes, refreshes);
}

// The test walks one port through three states: callable function, callable function with Variant
// on, and plain trigger again. Each step starts from what the previous one left, so their order
// matters.
TEST_F(TriggerPortPrmDescsTest, ACallableFunctionHidesTheTriggerSettingsAndShowsItsName)
{
    auto ss = b.subsystem(u"S", 1, 1);
    TriggerPortBlock& t = trigger(ss);
    // The type is set before the flag because an edge port does not count as a callable function,
    // whatever IsVantricFunction holds.
    t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    t.setGrBooleanParamValue(P::IS_VANTRIC_FUNCTION, true);
    // The callable-function rule shows VariantControl only if it is enabled; disabling it by hand
    // here exercises the hidden branch.
    t.setGrParamEnabled(P::VARIANT_CONTROL, false);
    t.DialogCallback(P::IS_VANTRIC_FUNCTION);
    // TriggerType is checked for being locked, the eight settings in the loop for being hidden.
    EXPECT_FALSE(t.getGrParamEnabled(P::TRIGGER_TYPE));
    for (int index : {P::SHOW_OUTPUT_PORT, P::STATES_WHEN_ENABLING, P::SAMPLE_TIME_TYPE, P::SAMPLE_TIME,
                      P::ZERO_CROSS, P::OUTPUT_DATA_TYPE, P::PROPAGATE_VAR_SIZE, P::INITIAL_TRIGGER_SIGNAL_STATE}) {
        EXPECT_FALSE(t.getGrParamVisible(index)) << index;
    }
    EXPECT_TRUE(t.getGrParamVisible(P::FUNCTION_NAME));
    EXPECT_TRUE(t.getGrParamVisible(P::VARIANT));
    EXPECT_TRUE(t.getGrParamEnabled(P::VARIANT));
    // VariantControl was disabled: it and the preprocessor setting stay hidden.
    EXPECT_FALSE(t.getGrParamVisible(P::VARIANT_CONTROL));
    EXPECT_FALSE(t.getGrParamVisible(P::GENERATE_PREPROCESSOR_CONDITIONALS));

    // Variant on: VariantControl and the preprocessor setting become enabled and visible.
    t.setGrBooleanParamValue(P::VARIANT, true);
    // This setting is hidden and disabled at this point, so its appearance below must be the work
    // of the Variant callback.
    t.setGrParamEnabled(P::GENERATE_PREPROCESSOR_CONDITIONALS, false);
    t.DialogCallback(P::VARIANT);
    EXPECT_TRUE(t.getGrParamEnabled(P::VARIANT_CONTROL));
    EXPECT_TRUE(t.getGrParamVisible(P::VARIANT_CONTROL));
    EXPECT_TRUE(t.getGrParamVisible(P::GENERATE_PREPROCESSOR_CONDITIONALS));
    // The same callback that left VariantControl hidden earlier now keeps it visible, because the
    // Variant rule has enabled it in between.
    t.DialogCallback(P::IS_VANTRIC_FUNCTION);
    EXPECT_TRUE(t.getGrParamVisible(P::VARIANT_CONTROL));

    // Off again: the trigger settings come back.
    t.setGrBooleanParamValue(P::IS_VANTRIC_FUNCTION, false);
    t.DialogCallback(P::IS_VANTRIC_FUNCTION);
    EXPECT_TRUE(t.getGrParamEnabled(P::TRIGGER_TYPE));
    EXPECT_TRUE(t.getGrParamVisible(P::SHOW_OUTPUT_PORT));
    EXPECT_TRUE(t.getGrParamVisible(P::PROPAGATE_VAR_SIZE));
    EXPECT_FALSE(t.getGrParamVisible(P::FUNCTION_NAME));
}

TEST_F(TriggerPortPrmDescsTest, ZeroCrossAndOutputTypeFollowTheirOwnFields)
{
    auto ss = b.subsystem(u"S", 1, 1);
    TriggerPortBlock& t = trigger(ss);
    // This switch is a field of the block and not a parameter. The ZeroCross callback reads it
    // afresh on each call: true disables the parameter, false enables it again.
    t.setPreCompZCFindingDisabled(true);
    t.DialogCallback(P::ZERO_CROSS);
    EXPECT_FALSE(t.getGrParamEnabled(P::ZERO_CROSS));
    t.setPreCompZCFindingDisabled(false);
    t.DialogCallback(P::ZERO_CROSS);
    EXPECT_TRUE(t.getGrParamEnabled(P::ZERO_CROSS));
    // ShowOutputPort still has its default, off, so there is no output whose type could be chosen.
    t.DialogCallback(P::SHOW_OUTPUT_PORT);
    EXPECT_FALSE(t.getGrParamEnabled(P::OUTPUT_DATA_TYPE));
    t.setGrBooleanParamValue(P::SHOW_OUTPUT_PORT, true);
    t.DialogCallback(P::SHOW_OUTPUT_PORT);
    EXPECT_TRUE(t.getGrParamEnabled(P::OUTPUT_DATA_TYPE));
}

TEST_F(TriggerPortPrmDescsTest, StringAccessors)
{
    auto ss = b.subsystem(u"S", 1, 1);
    TriggerPortBlock& t = trigger(ss);
    // NumCallersAllowed takes nothing and reports nothing.
    EXPECT_EQ(setTrigPortNumCallersAllowed(&t, u"3", P::NUM_CALLERS_ALLOWED), nullptr);
    // The setter above reported no error although it dropped the "3"; reading back gives the empty
    // string.
    EXPECT_EQ(getTrigPortNumCallersAllowed(&t, P::NUM_CALLERS_ALLOWED), u"");

    // A function name outside a callable function is stored without a notice.
    EXPECT_EQ(setFunctionName(&t, u"step", P::FUNCTION_NAME), nullptr);
    // The name goes in as UTF-16 and reads back the same way here, while the block's own getter on
    // the next line returns it as a narrow string.
    EXPECT_EQ(getFunctionName(&t, P::FUNCTION_NAME), u"step");
    EXPECT_EQ(t.getFunctionName(), "step");
    EXPECT_EQ(contexts.graphical.rec.count("callableFunctionNameChanged"), 0U);

    // In a callable function the graphical classes hear of it, unless the diagram is loading.
    t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    t.setIsVantricFunction(1);
    // The notices below depend on the owning subsystem counting as a callable function, so the
    // test stops if it does not. A block of another type would make the cast throw.
    ASSERT_TRUE(dynamic_cast<SubsystemBlock&>(*ss.block).GetIsVantricFunctionBlock());
    setFunctionName(&t, u"f1", P::FUNCTION_NAME);
    // The record carries the block's name, "Trigger", and the owner's path; the new function name
    // f1 is not part of it.
    EXPECT_EQ(contexts.graphical.rec.texts(), (std::vector<std::string>{"callableFunctionNameChanged(Trigger, model/S)"}));
    // The flag is set on the whole diagram and cleared right after the one setter, so the steps
    // that follow run outside loading.
    vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(true);
    setFunctionName(&t, u"f2", P::FUNCTION_NAME);
    vnBlockDiagramLoadSave::get(&b.diagram())->setLoading(false);
    // The count stays at 1 although the name did change to f2: loading suppresses the notice, not
    // the store.
    EXPECT_EQ(contexts.graphical.rec.count("callableFunctionNameChanged"), 1U);
    EXPECT_EQ(t.getFunctionName(), "f2");

    // FunctionPrototype is the owning function subsystem's.
    ssContext.rec.answer<std::string>("getFunctionPrototype", "[a] = f1(b)");
    // The text is the answer prepared on the subsystem context and not the port's own default "y =
    // f(u)", which shows that the getter asks the owner.
    EXPECT_EQ(getSSFunctionPrototypeString(&t, P::FUNCTION_PROTOTYPE), u"[a] = f1(b)");
    EXPECT_EQ(setSSFunctionPrototypeString(&t, u"y = f1(u)", P::FUNCTION_PROTOTYPE), nullptr);
    EXPECT_EQ(ssContext.rec.count("setFunctionPrototype"), 1U);
    // ... and nothing where the owner is no callable function, or there is no owner.
    t.setIsVantricFunction(0);
    // The return value is not looked at; the unchanged count on the next line is what shows that
    // nothing reached the owner.
    setSSFunctionPrototypeString(&t, u"y = g(u)", P::FUNCTION_PROTOTYPE);
    EXPECT_EQ(ssContext.rec.count("setFunctionPrototype"), 1U);
    TriggerPortBlock& root = rootTrigger();
    // Without an owner the getter gives an empty string and not the stored default, and the setter
    // reports no error.
    EXPECT_EQ(root.getFunctionPrototypeString(), u"");
    EXPECT_EQ(root.setFunctionPrototypeString(u"y = h(u)"), nullptr);
}

} // namespace

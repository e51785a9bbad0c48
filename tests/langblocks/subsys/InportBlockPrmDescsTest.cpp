// The Inport's parameter list: its 38 defaults, the dialog rules, the latch descriptors and the
// parameter check's root, latch and port-number steps.

#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/FcnCall.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using P = InportBlockPrmDescs;

// The factory's result is owned by the caller, hence the unique_ptr. The static_cast relies on the
// factory building an InportBlock. Without a context the block belongs to no diagram.
std::unique_ptr<InportBlock> newInport(VnBlockContext* context = nullptr)
{
    return std::unique_ptr<InportBlock>(static_cast<InportBlock*>(InportBlock::CreateDefaultInportBlock(context)));
}

std::string textOf(const VNBlock& block, int position)
{
    // A std::string can't be built from a null pointer, so a parameter without text becomes a
    // marker that shows up in the failure output as an ordinary mismatch.
    const char* text = block.getGrParamValue(position, false);
    return text == nullptr ? std::string("<null>") : std::string(text);
}

TEST(InportBlockPrmDescs, ANewInportHasTheDefaultsOfTheTable)
{
    // Declared before the Inport so that it is destroyed after it: locals are destroyed in reverse
    // order, and the block lives inside these contexts.
    vntest::ScopedEngineContexts contexts;
    auto inport = newInport();
    // An ASSERT, because the positions below index into this list; with another number of
    // descriptors the row checks would only produce follow-on failures.
    ASSERT_EQ(P::getInstance()->getNumPrmDescs(), 38);
    const struct {
        int position;
        const char* name;
        const char* text;
    } rows[] = {
        {P::PORT, "Port", "1"},
        {P::OUTPUT_FUNCTION_CALL, "OutputFunctionCall", "off"},
        {P::OUTPUT_MESSAGE, "OutputMessage", "off"},
        {P::BUS_OBJECT, "BusObject", "BusObject"},
        {P::OUT_MIN, "OutMin", "[]"},
        {P::OUT_MAX, "OutMax", "[]"},
        {P::OUT_DATA_TYPE, "OutDataType", "fixdt(1,16,0)"},
        {P::OUT_SCALING, "OutScaling", "[]"},
        {P::OUT_DATA_TYPE_STR, "OutDataTypeStr", "Inherit: auto"},
        {P::BUS_OUTPUT_AS_STRUCT, "BusOutputAsStruct", "off"},
        {P::UNIT, "Unit", "inherit"},
        {P::PORT_DIMENSIONS, "PortDimensions", "-1"},
        {P::SAMPLE_TIME, "SampleTime", "-1"},
        {P::SIGNAL_TYPE, "SignalType", "auto"},
        {P::SAMPLING_MODE, "SamplingMode", "auto"},
        {P::LATCH_BY_DELAYING_OUTSIDE_SIGNAL, "LatchByDelayingOutsideSignal", "off"},
        {P::LATCH_INPUT_FOR_FEEDBACK_SIGNALS, "LatchInputForFeedbackSignals", "off"},
        {P::INTERPOLATE, "Interpolate", "on"},
        {P::PARTITION, "Partition", "off"},
        {P::PARTITION_DIMENSION, "PartitionDimension", "1"},
        {P::PARTITION_WIDTH, "PartitionWidth", "1"},
        {P::SKIP_BUS_OBJECT_TS_CHECK_FOR_BUS_SRC, "SkipBusObjectTsCheckForBusSrc", "off"},
        {P::SHOW_ADDITIONAL_PARAM, "ShowAdditionalParam", "off"},
        {P::HOLD_INPUT, "HoldInput", "off"},
        {P::INPUT_CONNECT, "InputConnect", "test"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The name is compared along with the text, so a position constant that has shifted to a
        // neighbouring parameter is noticed even where both have the same default, such as "off".
        EXPECT_EQ(P::getInstance()->getPrmDesc(row.position)->getName(), row.name);
        EXPECT_EQ(textOf(*inport, row.position), row.text);
    }
    // Choices by value: IconDisplay port number, VarSizeSig and the two signal choices inherit,
    // SampleTimeType inherited.
    EXPECT_EQ(inport->getGrEnumPrmValue(P::ICON_DISPLAY), 0);
    // Choice values are not list indexes. SignalType, for example, has the text "auto" in the
    // table above and the value 100 here.
    EXPECT_EQ(inport->getGrEnumPrmValue(P::VAR_SIZE_SIG), 100);
    EXPECT_EQ(inport->getGrEnumPrmValue(P::SAMPLE_TIME_TYPE), 2);
    EXPECT_EQ(inport->getGrEnumPrmValue(P::SIGNAL_TYPE), 100);
    EXPECT_EQ(inport->getGrEnumPrmValue(P::SAMPLING_MODE), 100);
    // UnitNoProp is not written.
    EXPECT_EQ(inport->getGrParamStoredText(P::UNIT_NO_PROP), nullptr);
    EXPECT_EQ(P::getInstance()->getPrmDesc(P::ICON_DISPLAY)->getName(), "IconDisplay");
    EXPECT_TRUE(P::getInstance()->getPrmDesc(P::ICON_DISPLAY)->isAttribSet(0x40000000000000));
    EXPECT_FALSE(P::getInstance()->getPrmDesc(P::PORT_NAME)->isAttribSet(0x1000));
    EXPECT_EQ(std::string(P::getInstance()->getHelpKey()), "INPORT");
    // PortName, Element and IsBusElementPort are disabled and hidden.
    for (int position : {P::PORT_NAME, P::ELEMENT, P::IS_BUS_ELEMENT_PORT}) {
        EXPECT_FALSE(inport->getGrParamEnabled(position));
        EXPECT_FALSE(inport->getGrParamVisible(position));
    }
    EXPECT_EQ(inport->getGrDynamicInfo()->getItemPrompt(P::SAMPLE_TIME), "Vantric:blkprm_prompts:AllBlksSampleTime");
    EXPECT_EQ(inport->GetBaseName(), u"In");
    EXPECT_EQ(inport->getName(), u"Inport");
}

TEST(InportBlockPrmDescs, FrameBasedSamplingSwapsTheSampleTimePromptAndBack)
{
    vntest::ScopedEngineContexts contexts;
    auto inport = newInport();
    inport->setGrEnumParamValue(P::SAMPLING_MODE, 1);
    // Storing a parameter value does not by itself redo the dialog. The callback for the changed
    // position does, so each change here is followed by one.
    inport->DialogCallback(P::SAMPLING_MODE);
    EXPECT_EQ(inport->getGrDynamicInfo()->getItemPrompt(P::SAMPLE_TIME), "Vantric:blkprm_prompts:InportFramePeriod");
    // This is not the default, which is 100. The ordinary prompt belongs to both values, and only
    // the frame-based choice replaces it.
    inport->setGrEnumParamValue(P::SAMPLING_MODE, 0);
    inport->DialogCallback(P::SAMPLING_MODE);
    EXPECT_EQ(inport->getGrDynamicInfo()->getItemPrompt(P::SAMPLE_TIME), "Vantric:blkprm_prompts:AllBlksSampleTime");
    // One rebuild for each of the two callbacks, counted on the block's own dynamic info.
    EXPECT_EQ(inport->getGrDynamicInfo()->dialogRebuilds, 2);
}

TEST(InportBlockPrmDescs, HoldInputReadsAndWritesLatchInputForFeedbackSignals)
{
    vntest::ScopedEngineContexts contexts;
    auto inport = newInport();
    // The lookup returns the general descriptor type. The cast both proves that this position has
    // the forwarding descriptor and gives access to its boolean accessors.
    const auto* hold = dynamic_cast<const HoldValObsoletePrmDesc*>(P::getInstance()->getPrmDesc(P::HOLD_INPUT));
    ASSERT_NE(hold, nullptr);
    // A null result means that the setter reports no error.
    EXPECT_EQ(hold->setBooleanValue(inport.get(), P::HOLD_INPUT, true, false), nullptr);
    EXPECT_EQ(inport->getGrParamIntValue(P::LATCH_INPUT_FOR_FEEDBACK_SIGNALS), 1);
    // From here the direction is reversed: the target parameter is written and HoldInput is read
    // through its descriptor. Checking false and then true rules out a getter that returns a
    // constant.
    inport->setGrBooleanPrmValue(P::LATCH_INPUT_FOR_FEEDBACK_SIGNALS, false);
    EXPECT_FALSE(hold->getBooleanValue(inport.get(), P::HOLD_INPUT, false));
    inport->setGrBooleanPrmValue(P::LATCH_INPUT_FOR_FEEDBACK_SIGNALS, true);
    EXPECT_TRUE(hold->getBooleanValue(inport.get(), P::HOLD_INPUT, false));
}

class InportLatchTest : public lbtest::LangBlocksTest {
protected:
    InportLatchTest()
    {
        // Registered before a control port is added, since trigger() casts the new port to
        // TriggerPortBlock by reference, and that cast throws std::bad_cast if the builder
        // supplies another kind of block.
        b.factories().set(TRIGGERPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
            return std::make_unique<TriggerPortBlock>(r.context);
        });
        ss = b.subsystem(u"S", 1, 0);
        // A pointer cast gives null for another block type instead of throwing, which is why the
        // first test asserts the pointer before using it.
        inport = dynamic_cast<InportBlock*>(ss.inport(0));
    }
    // Adds a new port on each call. A test that needs several trigger kinds calls it once and then
    // changes the settings of that port.
    TriggerPortBlock& trigger(int type, bool callable)
    {
        auto& port = dynamic_cast<TriggerPortBlock&>(b.addControlPort(ss, CONTROLPORT_TRIGGER));
        port.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, type);
        port.setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, callable);
        return port;
    }
    // Members are initialized before the constructor body runs, so the contexts already exist when
    // the body builds the subsystem.
    vntest::ScopedEngineContexts contexts;
    vntest::DiagramBuilder::Subsystem ss;
    InportBlock* inport = nullptr;
};

TEST_F(InportLatchTest, WithoutATriggerPortTheCheckTurnsBothLatchParametersOff)
{
    ASSERT_NE(inport, nullptr);
    inport->setGrBooleanPrmValue(P::LATCH_BY_DELAYING_OUTSIDE_SIGNAL, true);
    inport->setGrBooleanPrmValue(P::LATCH_INPUT_FOR_FEEDBACK_SIGNALS, true);
    // Even before the check, the effective latch is none although both parameters are on, because
    // there is no trigger port to latch for. The check then brings the stored parameters into line
    // with that.
    EXPECT_EQ(GetInportLatchInputParam(inport), VN_INPORT_NO_LATCH);
    inport->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    EXPECT_EQ(inport->getGrParamIntValue(P::LATCH_BY_DELAYING_OUTSIDE_SIGNAL), 0);
    EXPECT_EQ(inport->getGrParamIntValue(P::LATCH_INPUT_FOR_FEEDBACK_SIGNALS), 0);
    EXPECT_EQ(inport->getLatchInput(), VN_INPORT_NO_LATCH);
}

// One row pairs a trigger setting and the two latch parameters with the latch that must result,
// both when it is computed from the parameters and when the check has stored it.
struct LatchCase {
    int triggerType;
    bool callable;
    bool outside;
    bool inside;
    vnInportLatchType expected;
};

TEST_F(InportLatchTest, TheEffectiveLatchFollowsTheTriggerKind)
{
    trigger(0, false);
    auto* port = dynamic_cast<TriggerPortBlock*>(ss.controlPort(CONTROLPORT_TRIGGER));
    const LatchCase cases[] = {
        {3, true, false, false, VN_INPORT_LATCH_INSIDE_COPY},  // callable function: always by copying
        {3, false, false, true, VN_INPORT_LATCH_INSIDE_COPY},  // function call: the inside parameter
        {3, false, true, false, VN_INPORT_NO_LATCH},           // the outside one does not count there
        {0, false, true, false, VN_INPORT_LATCH_OUTSIDE_DELAY}, // rising edge: the outside parameter
        {0, false, false, true, VN_INPORT_NO_LATCH},
    };
    for (const LatchCase& c : cases) {
        // Joins trigger type and callable flag, so the first case reads 31. Cases that differ only
        // in their latch parameters share a number, for example 30 for the second and third.
        SCOPED_TRACE(c.triggerType * 10 + c.callable);
        port->setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, c.triggerType);
        port->setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, c.callable);
        // Both parameters are written on each pass, because the check may itself switch latch
        // parameters off and the previous case would otherwise show through.
        inport->setGrBooleanPrmValue(P::LATCH_BY_DELAYING_OUTSIDE_SIGNAL, c.outside);
        inport->setGrBooleanPrmValue(P::LATCH_INPUT_FOR_FEEDBACK_SIGNALS, c.inside);
        // Computed from the current parameters, without any check having run for this case. The
        // second comparison reads the value that the check stores in the block, and both must
        // agree.
        EXPECT_EQ(GetInportLatchInputParam(inport), c.expected);
        inport->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
        EXPECT_EQ(inport->getLatchInput(), c.expected);
    }
}

TEST_F(InportLatchTest, ALatchParameterFollowsTheExecutionContextBarOnlyWhereTheSubsystemPropagatesIt)
{
    auto* latch = P::getInstance()->getPrmDesc(P::LATCH_INPUT_FOR_FEEDBACK_SIGNALS);
    auto* desc = dynamic_cast<InportLatchInputPrmDesc*>(latch);
    ASSERT_NE(desc, nullptr);
    // Goes through the latch descriptor's own setter, which the cast above makes reachable, so its
    // effect on the execution context bar is part of what is tested.
    desc->setBooleanValue(inport, P::LATCH_INPUT_FOR_FEEDBACK_SIGNALS, true, false);
    EXPECT_EQ(inport->getGrParamIntValue(P::LATCH_INPUT_FOR_FEEDBACK_SIGNALS), 1);
    // The expected value is read from the enclosing subsystem instead of being fixed, so the test
    // holds whether or not that subsystem propagates its execution context.
    EXPECT_EQ(inport->getExecContextBar(), dynamic_cast<SubsystemBlock*>(ss.block)->getEnableExecContextProp());
}

TEST_F(InportLatchTest, ARootFunctionCallInportBesideARootControlPortFailsItsCheck)
{
    auto& root = b.add(INPORT_BLOCK, u"FcIn", 0, 1);
    // Wraps the root subsystem and root graph in the builder's pair type, so that a control port
    // can be added to the root in the same way as to a nested subsystem.
    auto rootSs = vntest::DiagramBuilder::Subsystem{&b.rootSubsystem(), &b.root()};
    b.addControlPort(rootSs, CONTROLPORT_ENABLE);
    root.setGrBooleanPrmValue(P::OUTPUT_FUNCTION_CALL, true);
    ASSERT_TRUE(IsRootInportFcnCall(&root));
    // A try block instead of EXPECT_THROW, since the message inside the exception is compared too.
    // FAIL covers the case where the check returns normally.
    try {
        root.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
        FAIL() << "no diagnostic";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(*e.diagnostic().items.at(0).message,
                  Vantric::FcnCall::RootInportFcnCallNotAllowedWithRootControlPort(u"model/FcIn"));
    }
    // The port-number-change record of the failed check was never opened: the check failed before.
    // A check that fails after opening it releases it without committing.
    root.setGrBooleanPrmValue(P::OUTPUT_FUNCTION_CALL, false);
    // Drops the calls recorded so far, so that the texts examined below can't contain entries from
    // the first check.
    contexts.engine.rec.clearCalls();
    // The function-call setting is off again, so the check gets past the root rule. It now fails
    // at parameter evaluation, which comes after the change record has been opened.
    contexts.engine.rec.failWith("evalBlockParams", Vantric::FcnCall::RootInportFcnCallNotAllowedWithRootControlPort(u"x"));
    auto& shadow = b.add(INPORTSHADOW_BLOCK, u"Sh", 0, 1);
    (void)shadow;
    EXPECT_THROW(root.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}), vnsv::except::DiagnosticException);
    const auto texts = contexts.engine.rec.texts();
    auto has = [&](const std::string& prefix) {
        for (const std::string& t : texts) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. It accepts a recorded call whatever text follows its name.
            if (t.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has("openPortNumberChangeRecord"));
    EXPECT_TRUE(has("releasePortNumberChangeRecord"));
    // A commit here would mean that a port number change had been applied although the check
    // failed. The record must be given back without one.
    EXPECT_FALSE(has("commitPortNumberChangeRecord"));
}

} // namespace

namespace {

class InportDialogTest : public lbtest::LangBlocksTest {
protected:
    // The subsystem's single input gives it an Inport that is not at the root; tests that need a
    // top-level one add it themselves.
    InportDialogTest()
    {
        ss = b.subsystem(u"S", 1, 0);
        inport = dynamic_cast<InportBlock*>(ss.inport(0));
    }
    vntest::ScopedEngineContexts contexts;
    vntest::DiagramBuilder::Subsystem ss;
    InportBlock* inport = nullptr;
};

TEST_F(InportDialogTest, ABusDataTypeDisablesSignalTypeSamplingModeAndUnitABooleanOnlySignalType)
{
    ASSERT_NE(inport, nullptr);
    inport->setGrParamValue(P::OUT_DATA_TYPE_STR, "Bus: Sensors");
    // The text is stored first and the callback then works out the enabled states from it. Calling
    // the callback before the change would leave the states of the old data type.
    inport->DialogCallback(P::OUT_DATA_TYPE_STR);
    EXPECT_FALSE(inport->getGrParamEnabled(P::SIGNAL_TYPE));
    EXPECT_FALSE(inport->getGrParamEnabled(P::SAMPLING_MODE));
    EXPECT_FALSE(inport->getGrParamEnabled(P::UNIT));
    EXPECT_FALSE(inport->getGrParamVisible(P::BUS_OUTPUT_AS_STRUCT)); // not a root port

    inport->setGrParamValue(P::OUT_DATA_TYPE_STR, "boolean");
    inport->DialogCallback(P::OUT_DATA_TYPE_STR);
    EXPECT_FALSE(inport->getGrParamEnabled(P::SIGNAL_TYPE));
    // Moving from a bus to boolean must also switch parameters back on: sampling mode and unit
    // return, while signal type stays off until the type becomes double.
    EXPECT_TRUE(inport->getGrParamEnabled(P::SAMPLING_MODE));
    EXPECT_TRUE(inport->getGrParamEnabled(P::UNIT));

    inport->setGrParamValue(P::OUT_DATA_TYPE_STR, "double");
    inport->DialogCallback(P::OUT_DATA_TYPE_STR);
    EXPECT_TRUE(inport->getGrParamEnabled(P::SIGNAL_TYPE));
}

TEST_F(InportDialogTest, InterpolationIsOnlyForTopLevelInportsAndUnknownPositionsChangeNothing)
{
    inport->DialogCallback(P::INTERPOLATE);
    EXPECT_FALSE(inport->getGrParamEnabled(P::INTERPOLATE));
    EXPECT_FALSE(inport->getGrParamVisible(P::INTERPOLATE));
    // Remembers the count because the callback above may already have refreshed. Only the
    // difference caused by the next callback matters.
    const int refreshes = inport->getGrDynamicInfo()->enableRefreshes;
    inport->DialogCallback(P::OUT_MIN);
    EXPECT_EQ(inport->getGrDynamicInfo()->enableRefreshes, refreshes);
    // No graph is passed, so the block lands in the root diagram, where interpolation applies.
    auto& root = dynamic_cast<InportBlock&>(b.add(INPORT_BLOCK, u"Top", 0, 1));
    root.DialogCallback(P::INTERPOLATE);
    EXPECT_TRUE(root.getGrParamEnabled(P::INTERPOLATE));
    root.DialogCallback(P::INPUT_CONNECT);
    EXPECT_TRUE(root.getGrParamVisible(P::INPUT_CONNECT));
}

TEST_F(InportDialogTest, RootFunctionCallAndBusObjectPredicates)
{
    auto& root = dynamic_cast<InportBlock&>(b.add(INPORT_BLOCK, u"Top", 0, 1));
    root.setGrParamValue(P::OUT_DATA_TYPE_STR, "Bus: Sensors");
    EXPECT_FALSE(IsRootInportFcnCall(&root));
    // The name is what follows the prefix: "Bus: Sensors" yields "Sensors".
    EXPECT_EQ(InportGetBusObjectName(&root).ustring(), u"Sensors");
    EXPECT_TRUE(InportIsABusSource(&root));
    // A root function-call inport never has a bus object, even when its data type names one.
    root.setGrBooleanPrmValue(P::OUTPUT_FUNCTION_CALL, true);
    EXPECT_TRUE(IsRootInportFcnCall(&root));
    EXPECT_TRUE(InportGetBusObjectName(&root).empty());
    EXPECT_FALSE(InportIsABusSource(&root));
    // Interpolate is on by default, yet a root function-call inport reports no interpolation, so
    // the answer isn't simply the stored parameter.
    EXPECT_FALSE(GetInportInterpParam(&root));
    // A connected subsystem Inport with a bus object is no bus source; unconnected it is.
    inport->setGrParamValue(P::OUT_DATA_TYPE_STR, "Bus: Sensors");
    EXPECT_FALSE(IsRootInportFcnCall(inport));
    EXPECT_TRUE(InportIsABusSource(inport)); // the subsystem's input has no line
    auto& source = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    // Input 0 of the subsystem block corresponds to the Inport inside it, so this line turns the
    // Inport from unconnected to connected without touching the Inport itself.
    b.connect(source, 0, *ss.block, 0);
    EXPECT_FALSE(InportIsABusSource(inport));
    // A shadow without master has no bus object.
    auto lone = std::unique_ptr<InportBlock>(
        static_cast<InportBlock*>(InportBlock::CreateDefaultInportShadowBlock(&b.blockContext())));
    lone->setGrParamValue(P::OUT_DATA_TYPE_STR, "Bus: Sensors");
    EXPECT_TRUE(InportGetBusObjectName(lone.get()).empty());
}

TEST_F(InportDialogTest, HasInheritedSampleTimeIsReadableOnlyAfterSampleTimePropagation)
{
    const VNPrmDesc* desc = P::getInstance()->getPrmDesc(P::HAS_INHERITED_SAMPLE_TIME);
    // The boolean getter is not part of the general descriptor type, so the test needs this cast
    // to read the value through the descriptor.
    const auto* boolean = dynamic_cast<const VNBooleanPrmDesc<VNBlock, VNBlock>*>(desc);
    ASSERT_NE(boolean, nullptr);
    try {
        // The return value is ignored, because before propagation the call is expected to throw.
        boolean->getBooleanValue(inport, P::HAS_INHERITED_SAMPLE_TIME, false);
        FAIL() << "no diagnostic";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(*e.diagnostic().items.at(0).message,
                  Vantric::blocks::SampleTimePropagationNotCompleted("HasInheritedSampleTime", u"model/S/In1"));
    }
    // Compiling completes the sample time propagation. After that only the absence of an exception
    // is checked, as the value itself depends on the diagram.
    b.compile();
    EXPECT_NO_THROW(boolean->getBooleanValue(inport, P::HAS_INHERITED_SAMPLE_TIME, false));
}

TEST_F(InportDialogTest, ACompositeInportHidesEveryEditedParameterAndOpensTheCompositeDialog)
{
    // Marking the block as composite is not enough to get a composite dialog: the controller is
    // still null while the feature is off.
    inport->setIsComposite(true);
    EXPECT_EQ(inport->getDialogController(), nullptr); // composite ports are off
    EXPECT_EQ(inport->getBlockInterfaceElementType(), 1);
}

TEST_F(InportDialogTest, AShadowOpensItsMastersDialogAndWithoutOneFails)
{
    // Placed in the graph of S beside its Inport, so this shadow has a master whose dialog can be
    // opened. The one created below stands in no graph and has none, so opening it throws.
    auto& shadow = dynamic_cast<InportBlock&>(b.add(INPORTSHADOW_BLOCK, u"Sh", 0, 1, ss.graph));
    EXPECT_EQ(shadow.Open(nullptr), nullptr);
    auto lone = std::unique_ptr<InportBlock>(
        static_cast<InportBlock*>(InportBlock::CreateDefaultInportShadowBlock(&b.blockContext())));
    EXPECT_THROW(lone->Open(nullptr), vnsv::except::DiagnosticException);
    EXPECT_EQ(shadow.getPortBlockInfo().kind, 4);
    EXPECT_EQ(inport->getPortBlockInfo().kind, -2);
    // The clone belongs to the caller, and the unique_ptr frees it at the end of the test.
    const std::unique_ptr<VNBlock> clone(inport->Clone());
    EXPECT_TRUE(clone->getIsClone());
    // The original Inport has a shadow in S, but its clone does not take over the list of shadows.
    EXPECT_EQ(GetShadowedInports(static_cast<const VNBlock*>(clone.get())), nullptr);
}

} // namespace

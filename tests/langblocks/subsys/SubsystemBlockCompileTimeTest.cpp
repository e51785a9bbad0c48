/*
 * Exercises a subsystem block through the calls made around a diagram compile and checks the state
 * each call leaves behind. The tests build small diagrams with the fixture's builder, attach
 * control ports, iterators or event listeners where needed, call the block directly, then read
 * results from the block, its ports, the compiled diagram or a catalog. Those attachments have to
 * be in place before the call under test, because the results are derived from them. Scoped
 * feature values select the behaviour for a stretch of a test, and call recorders both script the
 * engine's answers and count the calls that reach it.
 */
#include "langblocks/subsys/SubsystemBlock.hpp"

#include "archapp/SystemArchitectureAppMgr.hpp"
#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/config/EventListenerBlockMgr.hpp"
#include "langblocks/ctrlport/ActionPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlock.hpp"
#include "langblocks/ctrlport/TriggerPortBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlockFeatures.hpp"
#include "messages/Vantric/Subsystems.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VnRTPrmAttribs.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VnExecGraph.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/configset/ConfigSetModelRef.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSimParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/fcncatalog/CompVantricFunctionCatalog.hpp"
#include "platform/blockdiagram/fcncatalog/GraphFunctionCatalog.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/sampletime/ModelWideEventSampleTime.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/testing/RecordingRootDiagramServices.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using sstest::subsystemOf;
using Subsystem = vntest::DiagramBuilder::Subsystem;

// Shared set-up for all the tests below. GoogleTest constructs a new fixture for each test, so
// diagrams do not carry over between tests, but subsystems added in a loop inside one test pile up
// in the same builder.
class SubsystemCompileTimeTest : public lbtest::LangBlocksTest {
public:
    SubsystemCompileTimeTest()
    {
        // addTrigger() casts the new control port by reference, so the builder has to produce a
        // real TriggerPortBlock; another type would throw std::bad_cast. Registering in the
        // constructor puts the factories in place before a test body adds its first port.
        b.factories().set(TRIGGERPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
            return std::make_unique<TriggerPortBlock>(r.context);
        });
        b.factories().set(ACTIONPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
            return std::make_unique<ActionPortBlock>(r.context);
        });
    }

    TriggerPortBlock& addTrigger(const Subsystem& ss, int triggerType)
    {
        auto& t = dynamic_cast<TriggerPortBlock&>(b.addControlPort(ss, CONTROLPORT_TRIGGER));
        t.setGrEnumParamValue(TriggerPortBlockPrmDescs::TRIGGER_TYPE, triggerType);
        return t;
    }
    // Goes through addTrigger() for the function-call type, then sets the flag and the name that
    // turn the subsystem into one that defines a callable function. With the flag left off it
    // would be an ordinary function-call subsystem.
    TriggerPortBlock& addCallableTrigger(const Subsystem& ss, const char* name)
    {
        TriggerPortBlock& t = addTrigger(ss, TRIGGER_FUNCTION_CALL);
        t.setGrBooleanParamValue(TriggerPortBlockPrmDescs::IS_VANTRIC_FUNCTION, true);
        t.setFunctionName(name);
        return t;
    }
    // Takes two steps: the block is created inside the subsystem's own graph, then entered in that
    // graph's iterator slot. Keep both, so that the block is in the graph and is also known as its
    // control block.
    VNBlock& addIterator(const Subsystem& ss, InternalBlockTypeEnum type)
    {
        VNBlock& it = b.add(type, u"Iterator", 0, 0, ss.graph);
        ss.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, &it);
        return it;
    }
    // The subsystem must already have an info record, because the pointer is dereferenced
    // directly.
    SubsystemInfoRecord& record(const Subsystem& ss) { return *ss.block->getSubsystemInfoRecord(); }
};

} // namespace

TEST_F(SubsystemCompileTimeTest, EndToEndTriggerIndicesActionTypeCompiledSlotsAndExecutionIndex)
{
    // Each of the three subsystems has one data input, at index 0, so an input brought by a
    // control port sits at index 1. That is why the rising edge is expected to report 1 and the
    // action data type is read from input 1.
    const Subsystem fc = b.subsystem(u"FC", 1, 1);
    addTrigger(fc, TRIGGER_FUNCTION_CALL);
    const Subsystem edge = b.subsystem(u"Edge", 1, 1);
    addTrigger(edge, TRIGGER_RISING);
    const Subsystem action = b.subsystem(u"Action", 1, 1);
    b.addControlPort(action, CONTROLPORT_ACTION);
    action.block->setPreCompTriggerPortIndex(5); // left as it is by an if-action subsystem
    VNBlock& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    b.connect(src, 0, *fc.block, 0);

    // The set-up is run by hand on all three blocks before the compile, and the compiled diagram
    // returned below is what the slot and index lookups are made on.
    for (const Subsystem* s : {&fc, &edge, &action}) {
        s->block->InitOrCheckPreCompileData();
    }
    VNCompBD& compiled = b.compile();

    EXPECT_EQ(fc.block->getPreCompTriggerPortIndex(), -1) << "function-call trigger";
    EXPECT_EQ(edge.block->getPreCompTriggerPortIndex(), 1) << "the trigger input's index";
    EXPECT_EQ(action.block->getPreCompTriggerPortIndex(), 5);
    EXPECT_EQ(action.block->getPreCompInputPortDataType(1), VN_DTYPE_ACTION);
    EXPECT_EQ(action.block->getPreCompInputPortDataType(0), -1) << "the data input is left to propagation";
    for (const Subsystem* s : {&fc, &edge, &action}) {
        SCOPED_TRACE(s == &fc ? "function call" : s == &edge ? "rising edge" : "if action");
        // The lookup yields the address of the slot, not its content, so there are two levels to
        // check: a non-null address means the subsystem has a slot, and a null value in it means
        // nothing has been stored there.
        bdCompInfo** slot = compiled.getCompInfoSlot(s->block);
        ASSERT_NE(slot, nullptr) << "each compiled subsystem has its slot";
        EXPECT_EQ(*slot, nullptr) << "empty until the compiled information is stored";
        EXPECT_TRUE((s->block->getPreCompFlags() & 0x4000) != 0);
        EXPECT_TRUE(s->block->getPreCompNDSignalCompliant());
        EXPECT_EQ(s->block->getPreCompNumModes(), -1);
        EXPECT_TRUE(s->block->getPreCompDisableInputScalarExpansion());
    }

    SubsystemBlock& fcBlock = subsystemOf(fc);
    // The index is written twice for the same block, first 2 and then 1. The entry's address is
    // taken in between, so an equal address, a value of 1 and a count of 1 together show that the
    // second write reused the entry.
    fcBlock.setExecInfoIndex(2);
    const int* entry = compiled.getExecInfoIndexEntry(fc.block);
    ASSERT_NE(entry, nullptr);
    fcBlock.setExecInfoIndex(1);
    EXPECT_EQ(compiled.getExecInfoIndexEntry(fc.block), entry) << "replaced in place, not reallocated";
    EXPECT_EQ(*entry, 1);
    EXPECT_EQ(compiled.getNumExecInfoIndexEntries(), 1U);
    EXPECT_EQ(fcBlock.getExecInfoIndex(), 1);
    // The index stored last, 1, selects the record in the execution diagram. Without a diagram the
    // result is null.
    const VNSysExecInfo* info = fcBlock.GetSubsystemExecInfo(&b.executionDiagram());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info, b.executionDiagram().getSystemExecInfo(1));
    EXPECT_EQ(fcBlock.GetSubsystemExecInfo(nullptr), nullptr);
}

TEST_F(SubsystemCompileTimeTest, PortsAreResetToDynamicAndACallableFunctionsTriggerIsOneWide)
{
    const Subsystem ss = b.subsystem(u"F", 2, 1);
    addCallableTrigger(ss, "f");
    // Concrete values go in first so that the reset can be seen: widths 4 and 3 and FINAL_START
    // would still be there if the set-up did not overwrite them.
    ss.block->setPreCompInputPortDims(0, VnDims(4));
    ss.block->setPreCompOutputPortDims(0, VnDims(3));
    ss.block->setPreCompOutputPortICAttribs(0, VNICAttribs::FINAL_START);
    ss.block->InitOrCheckPreCompileData();

    EXPECT_TRUE(ss.block->getPreCompInputPortDims(0).isDynamic());
    EXPECT_TRUE(ss.block->getPreCompOutputPortDims(0).isDynamic());
    EXPECT_EQ(ss.block->getGrOutputPort(0)->preComp().icAttribs, VNICAttribs::UNSET);
    EXPECT_EQ(ss.block->getGrInputPort(1)->preComp().frameData, -1);
    EXPECT_EQ(ss.block->getGrOutputPort(0)->preComp().dimensionsMode, -1);
    // The data inputs are 0 and 1, so the trigger is input 2. Unlike them it does not become
    // dynamic: it gets one dimension of width 1.
    const VnDims& trigger = ss.block->getPreCompInputPortDims(2);
    EXPECT_EQ(trigger.getNumDims(), 1);
    EXPECT_EQ(trigger.getWidth(), 1);
    EXPECT_EQ(ss.block->getPreCompTriggerPortIndex(), -1);
}

TEST_F(SubsystemCompileTimeTest, FixedInMinorStepByTriggerAndIterator)
{
    // setup receives the fixture and a new subsystem and attaches what the case needs; fixed is
    // the flag expected after the set-up call.
    struct Case {
        const char* name;
        std::function<void(SubsystemCompileTimeTest&, const Subsystem&)> setup;
        bool fixed;
    };
    // The kind of iterator matters, not just a filled iterator slot: For and While fix the
    // subsystem in minor steps, while For Each leaves it like a plain one.
    const std::vector<Case> cases = {
        {"plain", [](auto&, const auto&) {}, false},
        {"For Each", [](auto& t, const auto& s) { t.addIterator(s, FOREACH_BLOCK); }, false},
        {"For", [](auto& t, const auto& s) { t.addIterator(s, FORITERATOR_BLOCK); }, true},
        {"While", [](auto& t, const auto& s) { t.addIterator(s, WHILEITERATOR_BLOCK); }, true},
        {"trigger", [](auto& t, const auto& s) { t.addTrigger(s, TRIGGER_RISING); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Subsystem ss = b.subsystem(u"S", 1, 1);
        c.setup(*this, ss);
        // Starts from the opposite of the expected value, so a case passes only if the set-up
        // really writes the flag. For "plain" the flag goes from true to false, for "trigger" from
        // false to true.
        ss.block->setPreCompFixedInMinorStep(!c.fixed);
        ss.block->InitOrCheckPreCompileData();
        EXPECT_EQ(ss.block->getPreCompFixedInMinorStep(), c.fixed);
    }
}

TEST_F(SubsystemCompileTimeTest, ConstantSampleTimeIsDisallowedByTheCleanUpSwitchTriggerAndIterator)
{
    // cleanup and specifyTrigSign are the values given to the two feature switches, and disallow
    // is the expected result as 0 or 1.
    struct Case {
        const char* name;
        int cleanup;
        int specifyTrigSign;
        std::function<void(SubsystemCompileTimeTest&, const Subsystem&)> setup;
        int disallow;
    };
    // Returns a set-up function for one kind of trigger. The three numbers are captured by value
    // because the returned function runs later, in the loop, when the arguments of this call are
    // gone.
    const auto trigger = [](int type, int sampleTimeType, int initState) {
        return [=](SubsystemCompileTimeTest& t, const Subsystem& s) {
            TriggerPortBlock& p = t.addTrigger(s, type);
            p.setGrEnumParamValue(TriggerPortBlockPrmDescs::SAMPLE_TIME_TYPE, sampleTimeType);
            p.setGrEnumParamValue(TriggerPortBlockPrmDescs::INITIAL_TRIGGER_SIGNAL_STATE, initState);
        };
    };
    // With cleanup 2 both rows are disallowed, even the plain one. With cleanup 1 a row needs a
    // cause: an iterator, a function-call trigger with sample time type 1, or a rising edge whose
    // initial state is not 256 while the sign switch is on. So initial state 0 gives 1 with the
    // switch on and 0 with it off.
    const std::vector<Case> cases = {
        {"cleanup 2, plain", 2, 1, [](auto&, const auto&) {}, 1},
        {"cleanup 2, rising edge, no initial state", 2, 1, trigger(TRIGGER_RISING, 0, 256), 1},
        {"cleanup 1, plain", 1, 1, [](auto&, const auto&) {}, 0},
        {"cleanup 1, iterator", 1, 1, [](auto& t, const auto& s) { t.addIterator(s, FORITERATOR_BLOCK); }, 1},
        {"periodic function call", 1, 0, trigger(TRIGGER_FUNCTION_CALL, 1, 256), 1},
        {"triggered function call", 1, 0, trigger(TRIGGER_FUNCTION_CALL, 0, 256), 0},
        {"initial state zero, switch on", 1, 1, trigger(TRIGGER_RISING, 0, 0), 1},
        {"initial state negative choice, switch on", 1, 1, trigger(TRIGGER_RISING, 0, 2), 1},
        {"compatibility choice, switch on", 1, 1, trigger(TRIGGER_RISING, 0, 256), 0},
        {"initial state zero, switch off", 1, 0, trigger(TRIGGER_RISING, 0, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches have to be set before InitOrCheckPreCompileData() runs, and they hold
        // until the end of this pass of the loop.
        const vnfeature::ScopedValue cleanup(*VNFEAT_ConstSampleTimeCleanup, c.cleanup);
        const vnfeature::ScopedValue sign(*VNFEAT_SpecifyTrigSignIC, c.specifyTrigSign);
        const Subsystem ss = b.subsystem(u"S", 1, 1);
        c.setup(*this, ss);
        // Stores the other value first: a case expecting 1 starts at 0 and a case expecting 0
        // starts at 1, so an untouched flag fails in either direction.
        ss.block->setPrecompDisallowConstTs(1 - c.disallow);
        ss.block->InitOrCheckPreCompileData();
        EXPECT_EQ(ss.block->getPrecompDisallowConstTs(), c.disallow);
    }
}

TEST_F(SubsystemCompileTimeTest, TheTestingHooksBitTwoMakesTheSubsystemConcurrentAndStateReadsAreCleared)
{
    const Subsystem ss = b.subsystem(u"S", 0, 0);
    // Raised beforehand so that its clearing by the set-up is visible. It is written on the info
    // record and read back through the subsystem block.
    record(ss).setBehaviourFlag(SubsystemInfoRecord::CANNOT_BE_REUSED_DUE_TO_STATE_RW, true);
    {
        // 0x3 sets bits 0 and 1 and leaves bit 2 clear, so the subsystem must not become
        // concurrent. The inner scope ends this value before 0x4, which is bit 2 alone, is
        // installed below.
        const vnfeature::ScopedValue hook(*VNFEAT_TestVantricFunctionCodegen, 0x3);
        ss.block->InitOrCheckPreCompileData();
        EXPECT_FALSE(subsystemOf(ss).getCompCanBeInvokedConcurrently()) << "bits 0 and 1 only";
        EXPECT_FALSE(subsystemOf(ss).getCannotBeReusedDueToStateRW());
    }
    const vnfeature::ScopedValue hook(*VNFEAT_TestVantricFunctionCodegen, 0x4);
    ss.block->InitOrCheckPreCompileData();
    EXPECT_TRUE(subsystemOf(ss).getCompCanBeInvokedConcurrently());
}

TEST_F(SubsystemCompileTimeTest, TheComponentInterfaceIsCheckedOnlyWithTheFlagAndAnInstalledManager)
{
    const Subsystem ss = b.subsystem(u"S", 0, 0);
    auto& appMgr = vn::sysarch::SystemArchitectureAppMgr::of(b.diagram());

    // Only half of the condition is met at this point: the flag is set, but there is no manager to
    // refresh.
    b.diagram().setSettingsFlags(VNRootBD::SETTINGS_COMPONENT_INTERFACES);
    ASSERT_EQ(appMgr.getComponentInterfaceMgr(), nullptr);
    ss.block->InitOrCheckPreCompileData(); // no manager installed yet: the refresh is skipped
    EXPECT_TRUE((ss.block->getPreCompFlags() & 0x4000) != 0) << "the rest of the set-up still runs";

    vntest::RecordingRootDiagramServices services;
    b.diagram().setRootDiagramServices(&services);
    auto manager = std::make_unique<vn::sysarch::design::ComponentInterfaceMgr>(&b.diagram(), appMgr.getRootModel());
    // setComponentInterfaceMgr() takes the manager over and leaves the local unique_ptr null, so
    // the raw pointer is kept beforehand to look at the pending checksums afterwards.
    auto* installed = manager.get();
    appMgr.setComponentInterfaceMgr(manager);
    EXPECT_EQ(manager, nullptr);
    ss.block->InitOrCheckPreCompileData();
    ASSERT_EQ(installed->getPendingChecksums().size(), 1U);
    EXPECT_EQ(installed->getPendingChecksums().begin()->first, ss.block);

    b.diagram().setSettingsFlags(0);
    // Uses a different subsystem on purpose: entries are keyed by block, so running the first one
    // again might not change the count even if a check were made.
    const Subsystem other = b.subsystem(u"T", 0, 0);
    other.block->InitOrCheckPreCompileData();
    EXPECT_EQ(installed->getPendingChecksums().size(), 1U) << "flag clear: no check";
    // services is a local and is destroyed before the fixture's diagram, so the diagram has to let
    // go of the pointer before the test ends.
    b.diagram().setRootDiagramServices(nullptr);
}

TEST_F(SubsystemCompileTimeTest, ACallableFunctionIsRegisteredAndMarkedForSeveralInstances)
{
    const Subsystem ss = b.subsystem(u"F", 1, 1);
    addCallableTrigger(ss, "f");
    // Describes one argument of the function: port map position 0 refers to block x with a
    // single-precision output, and the 0 to 0 entry put in fInOutMap below is the pair expected
    // back from getArgMap(0).
    VNBlock& argIn = b.block(ARGIN_BLOCK, u"x", 0, 1, ss.graph);
    ss.graph->getPortMap().setArgIn(0, &argIn);
    argIn.setPreCompOutputPortDataType(0, VN_DTYPE_SINGLE);
    subsystemOf(ss).getFcnCallArgSpecs().fFunctionName = "f";
    subsystemOf(ss).getFcnCallArgSpecs().fInOutMap[0] = 0;
    // Set on the subsystem before the set-up call, which is expected to pass it on to the function
    // in the catalog.
    subsystemOf(ss).setCompCanBeInvokedConcurrently(true);
    // The catalog belongs to the compiled diagram, so the compile has to come before the set-up
    // call whose registration is looked up.
    VNCompBD& compiled = b.compile();
    vn::fcncall::CompVantricFunctionCatalog& catalog = compiled.getCompFunctionCatalog();

    ss.block->InitOrCheckPreCompileData();
    // The function is found by its name together with its defining block. The same pointer is read
    // again after every later set-up call, so those calls have to update this entry rather than
    // replace it.
    vn::fcncall::CompVantricFunction* f = catalog.getCompFcnFromDefiningBlock(subsystemOf(ss).GetVantricFunctionName(), ss.block);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->getCanBeInvokedConcurrently());
    EXPECT_EQ(f->getArgMap(0), (vn::fcncall::ArgIndexMap{{0, 0}}));
    EXPECT_FALSE(f->getInstanceFlag()) << "top model, packaging not reusable";

    // Tested, rapid-accelerator status 0, multi-instance on, reusable packaging: several instances.
    f->setTestedFlag(true);
    vnBlockDiagramSimParams::of(b.diagram()).set("RapidAcceleratorSimStatus", vnRapidAcceleratorSimStatus{0});
    b.diagram().setCodeInterfacePackaging(2);
    {
        // Everything else already asks for several instances, so the switch alone accounts for the
        // false here and the true after it is set to 1.
        const vnfeature::ScopedValue multi(*VNFEAT_VantricFunctionMultiInstance, 0);
        ss.block->InitOrCheckPreCompileData();
        EXPECT_FALSE(f->getInstanceFlag()) << "multi-instance off: single instance";
    }
    const vnfeature::ScopedValue multi(*VNFEAT_VantricFunctionMultiInstance, 1);
    ss.block->InitOrCheckPreCompileData();
    EXPECT_TRUE(f->getInstanceFlag());

    // A referenced model asks its number of instances instead.
    f->setInstanceFlag(false);
    // The instance flag was lowered just above because the previous step left it true. With target
    // type 1 the count decides: 1 leaves the flag false, 2 raises it.
    b.diagram().setModelRefTargetType(1);
    ConfigSetModelRefComponent::of(b.diagram()).numInstances = 1;
    ss.block->InitOrCheckPreCompileData();
    EXPECT_FALSE(f->getInstanceFlag());
    ConfigSetModelRefComponent::of(b.diagram()).numInstances = 2;
    ss.block->InitOrCheckPreCompileData();
    EXPECT_TRUE(f->getInstanceFlag());

    // The status must be a simulation-status value.
    vnBlockDiagramSimParams::of(b.diagram()).set("RapidAcceleratorSimStatus", 3);
    // The settings are held as boost::any, and any_cast matches the exact type, so a plain int 3
    // is refused although the accepted value is also built from a number. An empty any fails the
    // same way. The target type is still 1, so the status is read for a referenced model too.
    EXPECT_THROW(ss.block->InitOrCheckPreCompileData(), boost::bad_any_cast);
    vnBlockDiagramSimParams::of(b.diagram()).set("RapidAcceleratorSimStatus", boost::any());
    EXPECT_THROW(ss.block->InitOrCheckPreCompileData(), boost::bad_any_cast);
}

TEST_F(SubsystemCompileTimeTest, InitTermAndResetSubsystemsRegisterTheirModelWideEventRates)
{
    struct Case {
        int eventType;
        const char* identifier;
        std::u16string rate; // empty: none registered
    };
    // The name follows the event type: 9 gives "Reset" whether the identifier is empty or null, 10
    // uses its own identifier, and 7 gives "Init" even with an identifier present. Type 6
    // registers no rate.
    const std::vector<Case> cases = {
        {9, "", u"Reset"}, {9, nullptr, u"Reset"}, {10, "r1", u"r1"}, {7, "ignored", u"Init"},
        {8, nullptr, u"Term"}, {6, nullptr, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eventType);
        const Subsystem ss = b.subsystem(u"S", 0, 0);
        EventListenerBlockMgr manager;
        // The listener must be configured before initSampleTimes(), which works out the rate from
        // the event type and the identifier.
        sstest::addEventListener(b, ss.graph, manager).configure(c.eventType, c.identifier);
        ss.block->initSampleTimes();
        const auto rate = BlockSamplingInfo::getBlockRate(ss.block, 0);
        if (c.rate.empty()) {
            EXPECT_EQ(rate, nullptr);
            continue;
        }
        // The cast gives null if the rate is of another class, so the assertion below checks the
        // kind of rate as well as its presence. The local rate keeps the object alive while event
        // points into it.
        const auto* event = dynamic_cast<const vnexec::execspec::sampletime::ModelWideEventSampleTime*>(rate.get());
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->getEventName(), c.rate);
        EXPECT_EQ(event->getEventType(), c.eventType);
    }
    const Subsystem plain = b.subsystem(u"P", 0, 0);
    plain.block->initSampleTimes();
    EXPECT_EQ(BlockSamplingInfo::getBlockRate(plain.block, 0), nullptr) << "no event listener: no rate";
}

TEST_F(SubsystemCompileTimeTest, PlacementInsideInitTermOrResetSubsystems)
{
    // This subsystem and the next differ in their number of outputs: both have a rising-edge
    // trigger, but the one with an output is refused and the one without is accepted.
    const Subsystem withOutputs = b.subsystem(u"A", 1, 1);
    addTrigger(withOutputs, TRIGGER_RISING);
    ASSERT_TRUE(subsystemOf(withOutputs).IsCondExecSubsystem());
    EXPECT_FALSE(withOutputs.block->getGrCanBePlacedWithinIRTSystem());

    const Subsystem withoutOutputs = b.subsystem(u"B", 1, 0);
    addTrigger(withoutOutputs, TRIGGER_RISING);
    EXPECT_TRUE(withoutOutputs.block->getGrCanBePlacedWithinIRTSystem());

    // Has no outputs, so the rule about conditionally executed subsystems with outputs cannot be
    // what refuses it.
    const Subsystem callable = b.subsystem(u"C", 0, 0);
    addCallableTrigger(callable, "g");
    EXPECT_FALSE(callable.block->getGrCanBePlacedWithinIRTSystem()) << "function-defining";

    {
        // The registry lasts only to the end of this block, so the resettable subsystem is built
        // and queried while it is alive.
        const sstest::RegistryWithResettable registry(2);
        const Subsystem resettable = b.subsystem(u"R", 1, 1);
        b.addControlPort(resettable, CONTROLPORT_RESET);
        EXPECT_FALSE(resettable.block->getGrCanBePlacedWithinIRTSystem());
    }

    // One output and no control port: an output by itself does not prevent placement.
    const Subsystem plain = b.subsystem(u"P", 1, 1);
    EXPECT_TRUE(plain.block->getGrCanBePlacedWithinIRTSystem());
}

TEST_F(SubsystemCompileTimeTest, AVariantSubsystemIsRefusedWhenTheFirstBlockSearchFindsAType21Block)
{
    struct Case {
        const char* name;
        std::function<void(vntest::DiagramBuilder&, const Subsystem&)> setup;
        bool placeable;
    };
    // CONSTANT_BLOCK stands for the type 21 block in these cases. The search looks in the graph
    // and goes down into the first subsystem it meets. In the third case that is I, which is
    // empty, so the constant in J is not found and placement stays allowed.
    const std::vector<Case> cases = {
        {"type 21 directly", [](auto& d, const auto& s) { d.block(CONSTANT_BLOCK, u"K", 0, 1, s.graph); }, false},
        {"type 21 in the first subsystem",
         [](auto& d, const auto& s) {
             const Subsystem inner = d.subsystem(u"I", 0, 0, s.graph);
             d.block(CONSTANT_BLOCK, u"K", 0, 1, inner.graph);
         },
         false},
        {"only the first subsystem is searched",
         [](auto& d, const auto& s) {
             d.subsystem(u"I", 0, 0, s.graph);
             const Subsystem second = d.subsystem(u"J", 0, 0, s.graph);
             d.block(CONSTANT_BLOCK, u"K", 0, 1, second.graph);
         },
         true},
        {"other blocks only", [](auto& d, const auto& s) { d.block(GROUND_BLOCK, u"G", 0, 1, s.graph); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Subsystem ss = b.subsystem(u"V", 0, 0);
        c.setup(b, ss);
        EXPECT_TRUE(ss.block->getGrCanBePlacedWithinIRTSystem()) << "Variant off";
        // The same subsystem is asked again with only Variant changed, so the contents count only
        // once it is on.
        ss.block->setGrBooleanParamValue(SubsystemBlock::PRM_VARIANT, true);
        EXPECT_EQ(ss.block->getGrCanBePlacedWithinIRTSystem(), c.placeable);
    }
}

TEST_F(SubsystemCompileTimeTest, GraphFunctionsOfCallableFunctionsAndCharts)
{
    const Subsystem callable = b.subsystem(u"F", 0, 0);
    addCallableTrigger(callable, "f");
    const Subsystem inner = b.subsystem(u"In", 0, 0, callable.graph);
    // The name "h" is registered in the inner graph and in the callable subsystem's own graph, yet
    // it is expected only once among the collated names.
    inner.graph->getFunctionCatalog().registerFunction("h", inner.block);
    callable.graph->getFunctionCatalog().registerFunction("h", inner.block);

    vn::fcncall::GraphFunctionCatalog catalog;
    // Two things are recorded: the subsystem's own function as a marked entry paired with its
    // block, and the names found in its graph, collated under that same block.
    callable.block->registerGraphFunctions(catalog);
    ASSERT_EQ(catalog.getEntries().size(), 1U);
    EXPECT_EQ(catalog.getEntries()[0], std::make_pair(subsystemOf(callable).GetVantricFunctionName(), callable.block));
    EXPECT_EQ(catalog.getEntryFlag(0), 1) << "the entry is marked";
    EXPECT_EQ(catalog.getCollatedNames(callable.block), (std::vector<std::string>{"h"}));

    const Subsystem plain = b.subsystem(u"P", 0, 0);
    // The catalog already holds one entry, so a size that stays at 1 shows that the plain
    // subsystem added none.
    plain.block->registerGraphFunctions(catalog);
    EXPECT_EQ(catalog.getEntries().size(), 1U) << "an ordinary subsystem defines nothing";
    EXPECT_TRUE(catalog.getCollatedNames(plain.block).empty());
}

TEST_F(SubsystemCompileTimeTest, SimulationThroughGeneratedCode)
{
    const Subsystem ss = b.subsystem(u"S", 1, 1);
    ss.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    ss.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_COMPONENT, "on");
    {
        // Both parameters are already on, so the false result comes from the switch being 1
        // instead of 2.
        const vnfeature::ScopedValue sim(*VNFEAT_SimulateBlocksThroughCodegen, 1);
        EXPECT_FALSE(ss.block->getRequireSimThruCG()) << "the switch must be 2";
    }
    const vnfeature::ScopedValue sim(*VNFEAT_SimulateBlocksThroughCodegen, 2);
    EXPECT_TRUE(ss.block->getRequireSimThruCG()) << "setting 5 off";
    // Argument 1 is the setting number. The script answers true for 5 and false for any other, so
    // once 5 is on, the query for 7 gets false and that becomes the result.
    b.blockContext().rec.answerWith("querySimStatusSetting", [](const vntest::RecordedCall& call) {
        return call.arg<int>(1) == 5;
    });
    EXPECT_FALSE(ss.block->getRequireSimThruCG()) << "setting 5 on: setting 7 answers";
    ss.block->setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, true);
    // Dropping the script restores the answers under which the result was true earlier, so the
    // false below is due to the synthesized flag and not to the settings.
    b.blockContext().rec.clearScripts();
    EXPECT_FALSE(ss.block->getRequireSimThruCG()) << "synthesized";
    ss.block->setBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED, false);
    ss.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_COMPONENT, "off");
    EXPECT_FALSE(ss.block->getRequireSimThruCG());
    // The component parameter is still off, which gave false just above; the dataflow mark alone
    // turns the answer to true.
    subsystemOf(ss).setSyntForDataflow();
    EXPECT_TRUE(ss.block->getRequireSimThruCG()) << "synthesized for dataflow: always asks the settings";
}

TEST_F(SubsystemCompileTimeTest, ATerminateSubsystemNeedsTheModelTerminateFunction)
{
    const Subsystem ss = b.subsystem(u"Term", 0, 0);
    EventListenerBlockMgr manager;
    sstest::addEventListener(b, ss.graph, manager).configure(8);
    // The diagnostic needs the switch on, mode field 1 and a model without the terminate function,
    // all at once. Each of the three is taken away in turn, and then the call must not throw.
    VNCompBD& compiled = b.compile();
    compiled.setModeField(1);
    b.diagram().setIncludeMdlTerminateFcn(false);

    {
        const vnfeature::ScopedValue off(*VNFEAT_InitTermSubsystems, 0);
        EXPECT_NO_THROW(ss.block->DoPostPropagationTasks());
    }
    const vnfeature::ScopedValue on(*VNFEAT_InitTermSubsystems, 1);
    // The run with the switch off may already have reached the context, so its calls are dropped;
    // the count of 1 below belongs to the throwing run alone.
    ssContext.rec.clearCalls();
    // The message is inspected, so the exception is caught by hand; the ADD_FAILURE() after the
    // call reports a run that does not throw.
    try {
        ss.block->DoPostPropagationTasks();
        ADD_FAILURE() << "no diagnostic";
    } catch (const vnsv::except::DiagnosticException& e) {
        ASSERT_FALSE(e.diagnostic().empty());
        EXPECT_EQ(*e.diagnostic().items[0].message, Vantric::Subsystems::RequireMdlTerminateFcn(ss.block->getFullPath()));
    }
    // The call ended in an exception and the hook was still recorded, which places the hook before
    // the check.
    EXPECT_EQ(ssContext.rec.count("postPropagation"), 1U) << "the context's hook runs first";

    compiled.setModeField(0);
    EXPECT_NO_THROW(ss.block->DoPostPropagationTasks());
    compiled.setModeField(1);
    b.diagram().setIncludeMdlTerminateFcn(true);
    EXPECT_NO_THROW(ss.block->DoPostPropagationTasks());
}

TEST_F(SubsystemCompileTimeTest, ZeroCrossingMarksAreClearedUnlessADecoratorRegistersThem)
{
    const Subsystem ss = b.subsystem(u"S", 2, 0);
    for (int i = 0; i < 2; ++i) {
        // The flags start as 0x1001 and have to end as 0x1, so the extra bit shows that the other
        // flags are preserved.
        ss.block->getGrInputPort(i)->setFlags(0x1000 | 0x1);
    }
    // The returned pointer is null in every call of this test, so the port flags are what tells
    // the cases apart.
    EXPECT_EQ(subsystemOf(ss).RegisterZcSignalInfo(), nullptr);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ss.block->getGrInputPort(i)->getFlags(), 0x1U) << "only bit 0x1000 goes";
    }

    // A trigger port with zero-crossing signals registers them through its decorator: the marks stay.
    const Subsystem triggered = b.subsystem(u"T", 1, 0);
    TriggerPortBlock& trigger = addTrigger(triggered, TRIGGER_RISING);
    trigger.setNumZcSignals(1);
    triggered.block->getGrInputPort(0)->setFlags(0x1000);
    EXPECT_EQ(subsystemOf(triggered).RegisterZcSignalInfo(), nullptr);
    EXPECT_EQ(triggered.block->getGrInputPort(0)->getFlags(), 0x1000U);
    // Same subsystem with the count set back to 0: there is nothing to register any more, so the
    // mark that survived above is cleared.
    trigger.setNumZcSignals(0);
    EXPECT_EQ(subsystemOf(triggered).RegisterZcSignalInfo(), nullptr);
    EXPECT_EQ(triggered.block->getGrInputPort(0)->getFlags(), 0U);
}

TEST_F(SubsystemCompileTimeTest, ExecutionGraphDependencies)
{
    const Subsystem ss = b.subsystem(u"S", 1, 0);
    addTrigger(ss, TRIGGER_RISING);
    using namespace VnExecGraph;
    SubsystemBlock& s = subsystemOf(ss);
    // Input 0 is the data input, so input 1 is the trigger. The block answers for it by itself, as
    // the count of zero engine calls below confirms.
    EXPECT_TRUE(s.getExeGraphDependencyBetweenNodes(VERTEX_INPUT_PORT, 1, VERTEX_SINK, 0, nullptr, 0))
        << "a control input feeds the sink";
    EXPECT_EQ(b.blockContext().rec.count("getExeGraphDependencyBetweenNodes"), 0U);
    b.blockContext().rec.answer("getExeGraphDependencyBetweenNodes", true);
    EXPECT_TRUE(s.getExeGraphDependencyBetweenNodes(VERTEX_INPUT_PORT, 0, VERTEX_SINK, 0, nullptr, 7))
        << "a data input: the engine decides";
    // The recorded text shows the arguments passed on unchanged after the block: source type 0 and
    // index 0, sink type 3 and index 0, the null pointer and the final 7.
    EXPECT_EQ(b.blockContext().rec.last("getExeGraphDependencyBetweenNodes")->text(),
              "getExeGraphDependencyBetweenNodes(S, 0, 0, 3, 0, null, 7)");
    b.blockContext().rec.answer("getExeGraphVertexTypeNum", 4);
    EXPECT_EQ(s.getExeGraphVertexTypeNum(1, 2), 4);

    struct Case {
        int srcType, srcIndex, dstType, dstIndex;
        bool dependency;
    };
    // In these rows an input port leads to a different input and to an output, but not to itself.
    // The rows that start at the sink or end at the source have no dependency.
    for (const Case& c : {Case{VERTEX_INPUT_PORT, 0, VERTEX_INPUT_PORT, 0, false},
                          Case{VERTEX_INPUT_PORT, 0, VERTEX_INPUT_PORT, 1, true},
                          Case{VERTEX_INPUT_PORT, 0, VERTEX_OUTPUT_PORT, 0, true},
                          Case{VERTEX_SINK, 0, VERTEX_OUTPUT_PORT, 1, false},
                          Case{VERTEX_OUTPUT_PORT, 0, VERTEX_SOURCE, 1, false}}) {
        EXPECT_EQ(SubsystemBlock::getExeGraphDefaultDependencyBetweenNodes(c.srcType, c.srcIndex, c.dstType, c.dstIndex),
                  c.dependency)
            << c.srcType << "," << c.srcIndex << " -> " << c.dstType << "," << c.dstIndex;
    }
}

TEST_F(SubsystemCompileTimeTest, CompiledQueriesAndTheUtilitiesMethodQueriesOnSubsystems)
{
    const Subsystem outer = b.subsystem(u"O", 0, 0);
    outer.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    const Subsystem inner = b.subsystem(u"I", 0, 0, outer.graph);
    inner.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    // Sits two levels below the outer subsystem, so IsInSystem() has to look beyond the direct
    // parent graph.
    VNBlock& deep = b.block(GROUND_BLOCK, u"G", 0, 0, inner.graph);
    VNBlock& top = b.block(GROUND_BLOCK, u"T", 0, 0);
    VNCompBD& compiled = b.compile();
    bdCompInfo* outerInfo = compiled.getCompInfoOfGraph(outer.graph);
    ASSERT_NE(outerInfo, nullptr);
    // The compiled record is attached to the outer subsystem by hand. The inner one is left
    // without, which is why its method query at the end of the test must answer false.
    SubsystemBlockTestAccess::setCompInfo(subsystemOf(outer), outerInfo);
    SubsystemBlock& O = subsystemOf(outer);

    EXPECT_TRUE(O.IsInSystem(&deep)) << "a system below";
    EXPECT_FALSE(O.IsInSystem(&top));
    EXPECT_EQ(O.getDescendantSubsysNum(), outerInfo->getNumDescendantSubsystems());
    EXPECT_EQ(O.getDescendantSubsysNum(), 1);

    // Method-flag word: 6 update, 7 derivatives, 8 forcing function, 9 mass matrix, 10 projection,
    // 23 constraints.
    outerInfo->setMethodFlags((1U << 6) | (1U << 7) | (1U << 9) | (1U << 23));
    // Bits 6, 7, 9 and 23 are set, so update, derivatives, mass matrix and constraints exist. Bits
    // 8 and 10 are clear, so forcing function and projection do not.
    EXPECT_TRUE(BlockUpdateMethodExists(outer.block));
    EXPECT_TRUE(BlockDerivMethodExists(outer.block));
    EXPECT_FALSE(BlockForcingFunctionMethodExists(outer.block));
    EXPECT_TRUE(BlockMassMatrixMethodExists(outer.block));
    EXPECT_FALSE(BlockProjectionMethodExists(outer.block));
    EXPECT_TRUE(BlockConstraintsMethodExists(outer.block));
    // Bit 6 is still set; scheduling field 1 alone hides the update method, and field 2 brings it
    // back.
    outerInfo->setSchedulingField(1);
    EXPECT_FALSE(BlockUpdateMethodExists(outer.block)) << "output and update as one";
    outerInfo->setSchedulingField(2);
    EXPECT_TRUE(BlockUpdateMethodExists(outer.block));
    // Replaces the whole word. The scheduling field is still 2, so the update method is now
    // missing because bit 6 is gone.
    outerInfo->setMethodFlags((1U << 8) | (1U << 10));
    EXPECT_FALSE(O.UpdateMethodExists());
    EXPECT_TRUE(O.ForcingFunctionMethodExists());
    EXPECT_TRUE(O.ProjectionMethodExists());
    EXPECT_FALSE(subsystemOf(inner).DerivMethodExists()) << "no compiled record: no methods";
}

TEST_F(SubsystemCompileTimeTest, VariableSizeOutportsWithEmptyInitialConditionsRegisterTheirParameter)
{
    vntest::ScopedEngineContexts contexts; // the Outports hand their parameters to the engine
    const Subsystem ss = b.subsystem(u"S", 0, 3);
    // Says yes for port 0 of every Outport except the second, so of the three only Outports 0 and
    // 2 get a parameter, which gives the two registrations counted below.
    b.blockContext().rec.answerWith("isOutportVarSizeWithEmptyIC", [&](const vntest::RecordedCall& call) {
        return call.arg<const VNBlock*>(0) != ss.outport(1) && call.arg<int>(1) == 0;
    });
    // Each Outport has an evaluated, empty initial output, which outside the simplified
    // initialization is not inherited.
    BDConfigSetInfo::getDebugComponent(*ss.graph->getBlockDiagram()).simplifiedInitMode = false;
    for (int i = 0; i < 3; ++i) {
        ss.outport(i)->setEvaledDlgPrmValue("InitialOutput", dxCreateDoubleMatrix(0, 0));
    }
    subsystemOf(ss).RegRunTimeParamForVarDimsEmptyIC();
    EXPECT_EQ(b.blockContext().rec.count("registerRunTimeParam"), 2U);
    ASSERT_EQ(b.blockContext().runTimeParams.size(), 2U);
    EXPECT_EQ(b.blockContext().runTimeParams[0]->getName(), "InitialOutput");
    // The initial output is a 0 by 0 matrix, but the registered parameter is 1 by 1.
    EXPECT_EQ(b.blockContext().runTimeParams[0]->getDims(), (std::vector<int>{1, 1}));
    EXPECT_EQ(ss.outport(0)->getCompRTP(0).codeIdentifier, "Y0");
    EXPECT_EQ(ss.outport(1)->getCompNumRTPs(), 0) << "the second Outport was not asked";
    // Sets the parameter counts back to zero so that the second run starts as the first one did.
    for (int i = 0; i < 3; ++i) {
        ss.outport(i)->setCompNumRTPs(0);
    }

    // The first diagnostic is thrown; the outports after it are not visited.
    b.blockContext().rec.clearCalls();
    // Only the first registration is answered with a diagnostic. The script for the empty initial
    // conditions still applies, so Outports 0 and 2 would both register again; a count of 1
    // instead of 2 shows that the loop stopped.
    b.blockContext().rec.answerOnceWith("registerRunTimeParam", [](const vntest::RecordedCall&) {
        return vnsvCreateDiagnostic(Vantric::Subsystems::RequireMdlTerminateFcn(u"x"), "");
    });
    EXPECT_THROW(subsystemOf(ss).RegRunTimeParamForVarDimsEmptyIC(), vnsv::except::DiagnosticException);
    EXPECT_EQ(b.blockContext().rec.count("registerRunTimeParam"), 1U);
}

TEST_F(SubsystemCompileTimeTest, TheCompiledSampleTimeListGoesToTheContextWithTheGraphsTable)
{
    const Subsystem ss = b.subsystem(u"S", 0, 0);
    // Only the address of this variable matters: the table is handed on as an opaque pointer, and
    // the test compares addresses.
    const int table = 0;
    // Drops the calls recorded while the subsystem was built, so that the count covers only the
    // call below.
    ssContext.rec.clearCalls();
    subsystemOf(ss).cacheCompiledTsList(&table);
    ASSERT_EQ(ssContext.rec.count("cacheCompiledTsList"), 1U);
    const vntest::RecordedCall* call = ssContext.rec.last("cacheCompiledTsList");
    EXPECT_EQ(call->arg<VNBlock*>(0), ss.block);
    EXPECT_EQ(call->arg<std::vector<VNBlock::SampleTimeHandle>>(1), subsystemOf(ss).getCompiledTsList());
    EXPECT_EQ(call->arg<const void*>(2), &table);
}

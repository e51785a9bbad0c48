// The trigger port at run time: its zero-crossing signal (registration and computation), the task
// wrappers that gate the triggered subsystem and write the port's output, and the port as the
// owner of the previous signs that state readers and writers access.

#include "langblocks/ctrlport/TriggerPortRunTime.hpp"
#include "langblocks/state_rw/StateReadBlock.hpp"
#include "langblocks/state_rw/StateWriteBlock.hpp"
#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockaccess/StateOwnerPropInterface.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/codegen/xcgcg/CGIR_Block_IF.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "propagation/StateAttribPropagator.hpp"
#include "tests/langblocks/ctrlport/TriggerPortTestSupport.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using trigtest::P;

// A returned diagnostic, released at the end of the scope.
struct DiagnosticRelease {
    // unique_ptr skips its deleter for a null pointer, so a check that passes and returns no
    // diagnostic can be wrapped in the same way.
    void operator()(vnsvDiagnosticImpl* d) const { vnsvDiscardDiagnostic(d); }
};
using Diagnostic = std::unique_ptr<vnsvDiagnosticImpl, DiagnosticRelease>;

// Each bit lies in one half of the event mask: 0x01 within the rising mask 0x07, 0x08 within the
// falling mask 0x38. An either trigger takes both halves, 0x07 | 0x38 = 0x3F.
constexpr std::uint8_t kRise = 0x01;
constexpr std::uint8_t kFall = 0x08;

// Logs its runs.
class LoggingTask final : public SubsystemTask {
public:
    // The log is held by reference, so it must outlive the task; the tests pass the fixture's
    // runs.
    LoggingTask(std::vector<std::string>& log, std::string name) : mLog(log), mName(std::move(name)) {}
    void doWork(SubsystemBlock*, vnSimBlock_tag*) override { mLog.push_back(mName); }

private:
    std::vector<std::string>& mLog;
    std::string mName;
};

// The subsystem's run-time record: the trigger input at port 1 (`width` elements of `elementSize`
// bytes) and one zero-crossing record of `width` elements.
struct TriggerRunTime {
    // The record points into this object's own arrays and vectors, so a copy would still refer to
    // the first object's storage. Tests that assign events or prev keep to the constructed width,
    // because growing a vector moves its buffer and leaves the record with a stale pointer.
    TriggerRunTime(SubsystemBlock& subsystem, int width, std::size_t elementSize)
        : input(static_cast<std::size_t>(width) * elementSize), events(static_cast<std::size_t>(width)),
          values(static_cast<std::size_t>(width)), prev(static_cast<std::size_t>(width))
    {
        // Slot 0 belongs to the subsystem's one ordinary input and keeps its default state. The
        // trigger therefore sits at index 1, and numInputs has to be 2 to cover it.
        signals[1].address = input.data();
        signals[1].elementSize = elementSize;
        record.block = &subsystem;
        record.inputs = signals;
        record.numInputs = 2;
        eventArrays[0] = events.data();
        valueArrays[0] = values.data();
        prevArrays[0] = prev.data();
        record.zcEventBytes = eventArrays;
        record.numZcEventBytes = 1;
        record.zcSignalValues = valueArrays;
        record.numZcSignalValues = 1;
        record.zcPrevSigns = prevArrays;
        record.numZcPrevSigns = 1;
    }
    template <class T>
    void set(const std::vector<T>& v)
    {
        // Copies the smaller of the two sizes. A short vector changes only the leading bytes: one
        // double written into a 24-byte buffer replaces the first 8 and leaves the other 16 as
        // they were.
        std::memcpy(input.data(), v.data(), std::min(input.size(), v.size() * sizeof(T)));
    }
    std::vector<unsigned char> input;
    std::vector<std::uint8_t> events;
    std::vector<double> values;
    std::vector<std::uint8_t> prev;
    std::uint8_t* eventArrays[1] = {};
    double* valueArrays[1] = {};
    std::uint8_t* prevArrays[1] = {};
    vnSimPortSignal signals[2];
    vnSimBlock_tag record;
};

// Holds one subsystem with its trigger port, and a control port record that stands for the
// compiled result. Members are initialized in declaration order, so ss must stay ahead of t and S,
// which are both obtained from it.
class TriggerPortRunTimeTest : public trigtest::TriggerPortTest {
protected:
    TriggerPortRunTimeTest() : ss(b.subsystem(u"S", 1, 1)), t(trigger(ss)), S(sstest::subsystemOf(ss)) {}

    // Evaluated with the trigger type, compiled into the subsystem's record with a trigger input of
    // the width and type (continuous elements as given), post-propagated.
    void prepare(int triggerType, int width, int dataType, std::vector<std::uint8_t> continuous = {})
    {
        // The type goes in before evaluate, and the input record is filled before the
        // post-propagation call, so that both work on the case's values. Parameters not set here
        // keep what the test gave them earlier, such as an initial state. A test may call this
        // repeatedly on the same port, each call replacing the input's dimensions, type and
        // continuity.
        t.setGrEnumParamValue(P::TRIGGER_TYPE, triggerType);
        evaluate(t);
        record.blocks[GRAPH_SLOT_TRIGGER] = &t;
        S.setCompCtrlPortRecord(&record);
        t.postSubsysEvalParams(&S);
        const VnDims dims(width);
        S.getCompInputPortRecord(1).dims = dims;
        S.getCompInputPortRecord(1).dataType = dataType;
        S.getCompInputPortRecord(1).continuousElements = std::move(continuous);
        t.postSubsysSetCompInputPortDimsFcn(&S, 1, &dims);
        t.postSubsysDoPostPropagationTasks(&S);
    }
    // Registered through the decorator, as the subsystem's compilation does: the new record (each
    // registration of a test adds one; the decorator numbers from 0 as in a fresh compilation).
    const VnZcSignalInfo* registerSignal()
    {
        // A false result means that no signal was added. Going on to read the last record would
        // then ask for index -1 if none had been registered before, so callers get null and must
        // check for it.
        if (!S.getDecoratorList().PostRegisterZcSignalInfo(&S)) {
            return nullptr;
        }
        return S.getCompZcSignalInfo(S.getCompNumZcSignalInfos() - 1);
    }
    // With an output port of the type whose storage is `out`.
    void withOutput(int outputType, void* out)
    {
        // Used after prepare, since it evaluates the port again and then sets the output type by
        // hand. The storage is borrowed: it has to outlive the tasks that write to it, match the
        // output type where a pre-task writes it, and hold one element for each trigger element.
        t.setGrBooleanParamValue(P::SHOW_OUTPUT_PORT, true);
        evaluate(t);
        t.getCompOutputPortRecord(0).dataType = outputType;
        t.setOutputSignalData(out);
    }

    vntest::DiagramBuilder::Subsystem ss;
    TriggerPortBlock& t;
    SubsystemBlock& S;
    VnCompCtrlPortRecord record;
    std::vector<std::string> runs;
};

// ---- registration ------------------------------------------------------------------------------------

TEST_F(TriggerPortRunTimeTest, TheSignalFollowsTheInputTypeItsSampleTimesAndTheTriggerType)
{
    struct Case {
        const char* what;
        int triggerType;
        int width;
        int dataType;
        std::vector<std::uint8_t> continuous;
        int kind;
        std::uint8_t mask;
        bool portBit;
        bool booleanBit;
        bool unsignedBit;
    };
    // The kind is 0 when all elements are continuous, 1 when none count as such, and 2 for a
    // mixture. Integer and boolean inputs give kind 1 even where their elements are marked
    // continuous, as in the int8 row. Boolean sets the unsigned bit as well as its own, so its
    // flag byte has 0x01, 0x02 and 0x04 set.
    const std::vector<Case> cases = {
        {"continuous double", TRIGGER_RISING, 2, VN_DTYPE_DOUBLE, {1, 1}, 0, 0x07, true, false, false},
        {"mixed double", TRIGGER_FALLING, 3, VN_DTYPE_DOUBLE, {1, 0, 1}, 2, 0x38, true, false, false},
        {"discrete double", TRIGGER_EITHER, 1, VN_DTYPE_DOUBLE, {0}, 1, 0x3F, false, false, false},
        {"int8", TRIGGER_RISING, 1, VN_DTYPE_INT8, {1}, 1, 0x07, false, false, false},
        {"uint8", TRIGGER_RISING, 1, VN_DTYPE_UINT8, {1}, 1, 0x07, false, false, true},
        {"boolean", TRIGGER_EITHER, 2, VN_DTYPE_BOOLEAN, {1, 1}, 1, 0x3F, false, true, true},
    };
    for (const Case& c : cases) {
        // Every case reuses the same input port record, so the port bit has to be cleared as well
        // as set: the mixed case sets 0x1000 and the discrete case after it expects it gone.
        prepare(c.triggerType, c.width, c.dataType, c.continuous);
        EXPECT_EQ(t.getNumZcSignals(), c.width) << c.what;
        const VnZcSignalInfo* info = registerSignal();
        ASSERT_NE(info, nullptr) << c.what;
        EXPECT_EQ(info->name, "Trig");
        EXPECT_EQ(info->width, c.width) << c.what;
        EXPECT_EQ(info->eventByte, c.mask) << c.what;
        // -1 is what the record carries when no tolerance was given to the port; the next test
        // supplies one.
        EXPECT_EQ(info->tolerance, -1.0) << c.what;
        EXPECT_EQ(info->signalType, c.kind) << c.what;
        EXPECT_EQ((info->flagByte & 0x01) != 0, true) << c.what;
        EXPECT_EQ((info->flagByte & 0x02) != 0, c.booleanBit) << c.what;
        EXPECT_EQ((info->flagByte & 0x04) != 0, c.unsignedBit) << c.what;
        EXPECT_EQ((S.getCompInputPortRecord(1).flags & 0x1000U) != 0, c.portBit) << c.what;
        if (c.kind == 2) {
            // The discrete element's bit is set, the continuous ones' clear.
            EXPECT_FALSE(info->getElementMaskBit(0));
            EXPECT_TRUE(info->getElementMaskBit(1));
            EXPECT_FALSE(info->getElementMaskBit(2));
        }
    }
}

TEST_F(TriggerPortRunTimeTest, ZeroCrossOffAToleranceAndAnInitialStateShowInTheRecord)
{
    // These are set ahead of prepare because it evaluates the port. The input itself is one
    // continuous double, which would give kind 0 with zero crossing on; switching it off is what
    // turns the signal into kind 1.
    t.setGrPrmValue(P::ZERO_CROSS, "off");
    t.setGrPrmValue(P::ZERO_CROSS_TOLERANCE, "1e-6");
    t.setGrEnumParamValue(P::INITIAL_TRIGGER_SIGNAL_STATE, 0); // zero
    prepare(TRIGGER_RISING, 1, VN_DTYPE_DOUBLE, {1});
    const VnZcSignalInfo* info = registerSignal();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->signalType, 1);
    EXPECT_DOUBLE_EQ(info->tolerance, 1e-6);
    // An explicit initial state sets this bit even when the state chosen is 0, so the bit tells
    // that a state was specified and not which one.
    EXPECT_NE(info->flagByte & 0x08, 0);
}

TEST_F(TriggerPortRunTimeTest, AFunctionCallPortRegistersNothingAndKeepsItsTasks)
{
    prepare(TRIGGER_FUNCTION_CALL, 1, VN_DTYPE_FCN_CALL);
    EXPECT_EQ(t.getNumZcSignals(), 0);
    EXPECT_EQ(registerSignal(), nullptr);
    EXPECT_EQ(S.getCompNumZcSignalInfos(), 0);
    // These tasks can live on the stack because the decorators hand back the very same pointers. A
    // port that wraps them returns a new outer task, and those tests allocate the inner task and
    // hold only the outer one.
    LoggingTask output(runs, "output");
    LoggingTask update(runs, "update");
    EXPECT_EQ(S.getDecoratorList().DecorateOutputTask(&output, &S, false), &output);
    EXPECT_EQ(S.getDecoratorList().DecorateUpdateTask(&update, &S, false), &update);
}

// ---- computation ---------------------------------------------------------------------------------------

TEST_F(TriggerPortRunTimeTest, TheSignalValuesAreTheInputElementsOfTheRequestedKind)
{
    prepare(TRIGGER_RISING, 3, VN_DTYPE_INT16, {1, 1, 1});
    ASSERT_NE(registerSignal(), nullptr);
    TriggerRunTime rt(S, 3, sizeof(std::int16_t));
    // The buffer has a stride of 2 bytes, and each element is converted to double on its own. The
    // -7 would come out as a large positive number if the signed type were lost on the way.
    rt.set<std::int16_t>({5, -7, 300});
    // A discrete signal: kind 0 asks for none of it, kind 1 and "all" for every element.
    S.getDecoratorList().PostComputeZcSignal(&S, &rt.record, static_cast<vnZcSignalType>(0));
    EXPECT_EQ(rt.values, (std::vector<double>{0.0, 0.0, 0.0}));
    S.getDecoratorList().PostComputeZcSignal(&S, &rt.record, static_cast<vnZcSignalType>(1));
    EXPECT_EQ(rt.values, (std::vector<double>{5.0, -7.0, 300.0}));
    rt.set<std::int16_t>({1, 2, 3});
    S.getDecoratorList().PostComputeZcSignal(&S, &rt.record, static_cast<vnZcSignalType>(2));
    EXPECT_EQ(rt.values, (std::vector<double>{1.0, 2.0, 3.0}));
}

TEST_F(TriggerPortRunTimeTest, AHybridSignalComputesTheElementsOfTheRequestedKindAndAScalarServesEveryElement)
{
    prepare(TRIGGER_RISING, 3, VN_DTYPE_DOUBLE, {1, 0, 1});
    ASSERT_NE(registerSignal(), nullptr);
    TriggerRunTime rt(S, 3, sizeof(double));
    rt.set<double>({0.5, 1.5, 2.5});
    // Kind 0 fills only the continuous elements 0 and 2, and element 1 keeps the 0.0 it was
    // constructed with. The following request for kind 1 writes element 1 alone, which is why 0.5
    // and 2.5 are still there. A computation must leave elements of the other kind untouched.
    t.postSubsysComputeZcSignal(&S, &rt.record, static_cast<vnZcSignalType>(0));
    EXPECT_EQ(rt.values, (std::vector<double>{0.5, 0.0, 2.5}));
    t.postSubsysComputeZcSignal(&S, &rt.record, static_cast<vnZcSignalType>(1));
    EXPECT_EQ(rt.values, (std::vector<double>{0.5, 1.5, 2.5}));

    // One input element feeding three zero-crossing elements.
    S.getCompInputPortRecord(1).dims = VnDims(1);
    rt.set<double>({4.0});
    t.postSubsysComputeZcSignal(&S, &rt.record, static_cast<vnZcSignalType>(2));
    EXPECT_EQ(rt.values, (std::vector<double>{4.0, 4.0, 4.0}));
}

TEST_F(TriggerPortRunTimeTest, AFailedConversionIsThrownWithTheTablesReason)
{
    // The subsystem gives out its type table as const, but the test has to add a type whose
    // conversion fails. The type is registered before prepare, which needs its number for the
    // input record.
    auto* table = const_cast<VNTypeSys::DataTypeTable*>(S.getGrDataTypeTable());
    ASSERT_NE(table, nullptr);
    const int type = table->registerDataType("MyTrig", 0);
    table->getDataType(type)->convertFails = true;
    prepare(TRIGGER_RISING, 1, type, {0});
    ASSERT_NE(registerSignal(), nullptr);
    TriggerRunTime rt(S, 1, sizeof(double));
    const std::u16string path = S.getFullPath(false);
    EXPECT_TRUE(trigtest::throwsMessage(
        [&] { t.postSubsysComputeZcSignal(&S, &rt.record, static_cast<vnZcSignalType>(2)); },
        Vantric::DataType::InvConvertBetweenForTriggerPortDType(path, "MyTrig", "double")));
    // With a detail pending, the specific message is thrown with that text as its last argument.
    // Throwing also has to take the detail out of the table, otherwise a later, unrelated failure
    // would report this reason.
    table->setPendingErrorDetail("no conversion");
    EXPECT_TRUE(trigtest::throwsMessage(
        [&] { t.postSubsysComputeZcSignal(&S, &rt.record, static_cast<vnZcSignalType>(2)); },
        Vantric::DataType::SpecificInvConvertBetweenForTriggerPortDType(path, "MyTrig", "double", "no conversion")));
    EXPECT_FALSE(table->hasPendingErrorDetail());
}

// ---- tasks -------------------------------------------------------------------------------------------

// The output chain: trigger check, pre-task, output; the update chain: trigger check, update.
struct Chains {
    std::unique_ptr<SubsystemTask> output;
    std::unique_ptr<SubsystemTask> update;
};

TEST_F(TriggerPortRunTimeTest, OnlyStepsWithAnEventRunTheOutputsAndEachEventOneUpdate)
{
    double out[2] = {7.0, 7.0};
    prepare(TRIGGER_FALLING, 2, VN_DTYPE_DOUBLE, {1, 1});
    withOutput(VN_DTYPE_DOUBLE, out);
    ASSERT_NE(registerSignal(), nullptr);
    // Each chain owns its outermost task, and the inner tasks are reached through it. Output and
    // update are decorated separately, yet they work together through the run-time record that
    // both are given.
    Chains c{std::unique_ptr<SubsystemTask>(
                 S.getDecoratorList().DecorateOutputTask(new LoggingTask(runs, "output"), &S, false)),
             std::unique_ptr<SubsystemTask>(
                 S.getDecoratorList().DecorateUpdateTask(new LoggingTask(runs, "update"), &S, false))};
    // The pre-task has to sit inside the trigger check. If it were outside, the port's output
    // would be written in steps without an event too, and the values of 7.0 below would not
    // survive.
    auto* check = dynamic_cast<CheckTriggerSignalInOutputTask*>(c.output.get());
    ASSERT_NE(check, nullptr);
    EXPECT_NE(dynamic_cast<UpdateSubsystemTriggerPortBlockOutputPreTask<double>*>(check->getWrappedTask()), nullptr);
    ASSERT_NE(dynamic_cast<CheckTriggerSignalInUpdateTask*>(c.update.get()), nullptr);
    TriggerRunTime rt(S, 2, sizeof(double));

    // No event: nothing runs, the output keeps its values.
    c.output->doWork(&S, &rt.record);
    c.update->doWork(&S, &rt.record);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(out[0], 7.0);

    // A falling event on the second element: -1 there, 0 on the first; one update.
    rt.events = {0x00, kFall};
    c.output->doWork(&S, &rt.record);
    c.update->doWork(&S, &rt.record);
    c.update->doWork(&S, &rt.record);
    EXPECT_EQ(runs, (std::vector<std::string>{"output", "update"}));
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[1], -1.0);

    // An update flag set by the engine leaves the update task alone.
    LoggingTask plain(runs, "plain");
    EXPECT_EQ(t.DecorateUpdateTask(&plain, &S, true), &plain);
}

TEST_F(TriggerPortRunTimeTest, AnInt8OutputTakesTheSignedEvents)
{
    signed char out[1] = {5};
    prepare(TRIGGER_EITHER, 1, VN_DTYPE_DOUBLE, {1});
    withOutput(VN_DTYPE_INT8, out);
    ASSERT_NE(registerSignal(), nullptr);
    std::unique_ptr<SubsystemTask> output(t.DecorateOutputTask(new LoggingTask(runs, "output"), &S, false));
    EXPECT_NE(dynamic_cast<UpdateSubsystemTriggerPortBlockOutputPreTask<signed char>*>(output->getWrappedTask()),
              nullptr);
    TriggerRunTime rt(S, 1, sizeof(double));
    rt.events = {kRise};
    output->doWork(&S, &rt.record);
    EXPECT_EQ(out[0], 1);
    // Both bits in one event byte, 0x08 | 0x01 = 0x09, give -1: the falling event takes precedence
    // over the rising one.
    rt.events = {kFall | kRise};
    output->doWork(&S, &rt.record);
    EXPECT_EQ(out[0], -1);
}

TEST_F(TriggerPortRunTimeTest, ABooleanInputMapsItsEventsByTriggerType)
{
    struct Case {
        int triggerType;
        std::uint8_t event;
        std::uint8_t input;
        double expected;
    };
    // The input is the value after the edge, so a rise comes with 1 and a fall with 0. The last
    // row has input 1 but no event and must give 0.0, so the input value alone does not decide the
    // output.
    const Case cases[] = {
        {TRIGGER_RISING, kRise, 1, 1.0},  {TRIGGER_FALLING, kFall, 0, -1.0}, {TRIGGER_EITHER, kRise, 1, 1.0},
        {TRIGGER_EITHER, kFall, 0, -1.0}, {TRIGGER_EITHER, 0x00, 1, 0.0},
    };
    for (const Case& c : cases) {
        // 9.0 is none of the expected results, so a case passes only if the pre-task really writes
        // the output, including the 0.0 of the row without an event.
        double out[1] = {9.0};
        prepare(c.triggerType, 1, VN_DTYPE_BOOLEAN, {0});
        withOutput(VN_DTYPE_DOUBLE, out);
        ASSERT_NE(registerSignal(), nullptr);
        std::unique_ptr<SubsystemTask> output(t.DecorateOutputTask(new LoggingTask(runs, "output"), &S, false));
        // This pointer is borrowed from the outer task and is valid only as long as output lives.
        auto* pre = output->getWrappedTask();
        ASSERT_NE(dynamic_cast<MapBooleanTriggerInputToTriggerOutputPreTask*>(pre), nullptr);
        TriggerRunTime rt(S, 1, 1);
        rt.set<std::uint8_t>({c.input});
        rt.events = {c.event};
        // The pre-task on its own, so that the mapping shows also for a step without an event.
        pre->doWork(&S, &rt.record);
        EXPECT_EQ(out[0], c.expected) << c.triggerType << " " << int(c.event);
    }
}

TEST_F(TriggerPortRunTimeTest, APortWithoutAnOutputOrOfAnotherOutputTypeGetsNoPreTask)
{
    prepare(TRIGGER_RISING, 1, VN_DTYPE_DOUBLE, {1});
    auto* inner = new LoggingTask(runs, "output");
    std::unique_ptr<SubsystemTask> none(t.DecorateOutputTask(inner, &S, false));
    // The check task still gates the subsystem here, but it wraps the given task directly, with no
    // pre-task between them. The int32 output below ends the same way, although it does have
    // storage.
    EXPECT_EQ(none->getWrappedTask(), inner);
    double out[1] = {};
    withOutput(VN_DTYPE_INT32, out);
    std::unique_ptr<SubsystemTask> other(t.DecorateOutputTask(new LoggingTask(runs, "output"), &S, false));
    EXPECT_NE(dynamic_cast<LoggingTask*>(other->getWrappedTask()), nullptr);
}

// Nothing sets the record-trigger flag: the result stays in the system's trigger slot, and no mode
// byte is touched, even without modes; with the flag the last mode byte follows too.
TEST_F(TriggerPortRunTimeTest, TheCheckResultStaysWithTheRunTimeBlockAndTheModeByteOnlyOnRequest)
{
    prepare(TRIGGER_RISING, 1, VN_DTYPE_DOUBLE, {1});
    ASSERT_NE(registerSignal(), nullptr);
    std::unique_ptr<SubsystemTask> output(t.DecorateOutputTask(new LoggingTask(runs, "output"), &S, false));
    std::unique_ptr<SubsystemTask> update(t.DecorateUpdateTask(new LoggingTask(runs, "update"), &S, false));
    TriggerRunTime rt(S, 1, sizeof(double));
    // 0x55 differs from both values that a check result takes here, 0 and 1, so a write to either
    // byte would show.
    std::uint8_t modes[2] = {0x55, 0x55};
    rt.record.modeVector = modes;
    rt.record.numModes = 2;
    rt.events = {kRise};

    // The subsystem's compiled mode count is 0 while the run-time record has two mode bytes. A
    // task that computed the last index from the count without asking for the flag first would
    // arrive at -1.
    S.setCompNumModes(0);
    output->doWork(&S, &rt.record);
    EXPECT_EQ(rt.record.triggerEvent, 1);
    // The update task runs on the stored result and then resets it to 0, so one event leads to one
    // update.
    update->doWork(&S, &rt.record);
    EXPECT_EQ(rt.record.triggerEvent, 0);
    EXPECT_EQ(modes[0], 0x55);
    EXPECT_EQ(modes[1], 0x55);
    EXPECT_EQ(runs, (std::vector<std::string>{"output", "update"}));

    S.setCompNumModes(2);
    S.setRecordTriggerFlag(true);
    // The event byte is still kRise, since neither task clears it, so this step triggers again.
    // With two modes the result goes to index 2 - 1 = 1, and the update clears that byte along
    // with the slot.
    output->doWork(&S, &rt.record);
    EXPECT_EQ(modes[1], 1);
    EXPECT_EQ(modes[0], 0x55);
    update->doWork(&S, &rt.record);
    EXPECT_EQ(modes[1], 0);
    S.setRecordTriggerFlag(false);
}

TEST_F(TriggerPortRunTimeTest, TheStepTasksAndTheSignalComputationAllocateNothing)
{
    double out[4] = {};
    prepare(TRIGGER_EITHER, 4, VN_DTYPE_DOUBLE, {1, 1, 1, 1});
    withOutput(VN_DTYPE_DOUBLE, out);
    ASSERT_NE(registerSignal(), nullptr);
    std::unique_ptr<SubsystemTask> output(t.DecorateOutputTask(new LoggingTask(runs, "output"), &S, false));
    std::unique_ptr<SubsystemTask> update(t.DecorateUpdateTask(new LoggingTask(runs, "update"), &S, false));
    TriggerRunTime rt(S, 4, sizeof(double));
    rt.set<double>({1.0, -1.0, 2.0, -2.0});
    rt.events = {0x00, kRise, kFall, 0x00};
    // Eight steps log two names each, 16 entries in all. Reserving room beforehand keeps the
    // growth of the log itself out of the count.
    runs.reserve(64);
    // Counting starts after the decorators and the record have been set up, since those do
    // allocate; only the work repeated in each step must not.
    const long before = proptest::heapAllocations();
    for (int step = 0; step < 8; ++step) {
        t.postSubsysComputeZcSignal(&S, &rt.record, static_cast<vnZcSignalType>(2));
        output->doWork(&S, &rt.record);
        update->doWork(&S, &rt.record);
    }
    EXPECT_EQ(proptest::heapAllocations() - before, 0);
    EXPECT_EQ(out[1], 1.0);
    EXPECT_EQ(out[2], -1.0);
}

// ---- the port as a state owner ---------------------------------------------------------------------

TEST_F(TriggerPortRunTimeTest, WhichPortsOwnTheirStateAndWhy)
{
    {
        vnfeature::ScopedValue access(*VNFEAT_AllowExternalAccessToBlockState, 0);
        t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_RISING);
        EXPECT_FALSE(t.getGrIsStateOwnerBlock());
    }
    vnfeature::ScopedValue access(*VNFEAT_AllowExternalAccessToBlockState, 1);
    struct Case {
        int triggerType;
        int specifyInitialState;
        bool owner;
    };
    // Rising and falling ports own a state even without the initial state feature, while an either
    // port needs it. A function-call port never does in this table, which fits with its
    // registering no zero-crossing signal and so having no previous sign to share.
    const Case cases[] = {
        {TRIGGER_RISING, 0, true},         {TRIGGER_FALLING, 0, true}, {TRIGGER_EITHER, 1, true},
        {TRIGGER_EITHER, 0, false},        {TRIGGER_FUNCTION_CALL, 1, false},
    };
    for (const Case& c : cases) {
        vnfeature::ScopedValue specify(*VNFEAT_SpecifyTrigSignIC, c.specifyInitialState);
        t.setGrEnumParamValue(P::TRIGGER_TYPE, c.triggerType);
        EXPECT_EQ(t.getGrIsStateOwnerBlock(), c.owner) << c.triggerType << " " << c.specifyInitialState;
    }
    // The last case left the port as a function-call port. The registry still finds the interface
    // for it, so finding one does not mean that the port owns a state; getGrIsStateOwnerBlock
    // answers that.
    EXPECT_EQ(BlockAccess::StateOwnerPropInterfaceRegistry::getInstance().getBlkInterface(&t),
              TriggerPortStateOwnerPropInterface::getInstance());
    const auto* info = TriggerPortStateOwnerPropInterface::getInstance();
    EXPECT_EQ(info->getStateDataType(&t), VN_DTYPE_BOOLEAN);
    EXPECT_FALSE(info->getStateComplexSignal(&t));
    EXPECT_EQ(info->getStateName(&t), u"");
    // The state has one element for each trigger element. Its dimensions are read from the
    // subsystem's input record at the time of the call, so changing the record is enough here.
    S.getCompInputPortRecord(1).dims = VnDims(3);
    EXPECT_EQ(info->getStateDims(&t), VnDims(3));

    Diagnostic reason(t.getInvalidStateOwnerReason());
    ASSERT_NE(reason, nullptr);
    EXPECT_TRUE(*reason->items.front().message == Vantric::blocks::InvalidStateOwnerReasonTriggerPort());
    // The reason depends on the feature: at 0 the message for ports without a specified initial
    // state replaces the general one.
    vnfeature::ScopedValue specify(*VNFEAT_SpecifyTrigSignIC, 0);
    Diagnostic noState(t.getInvalidStateOwnerReason());
    ASSERT_NE(noState, nullptr);
    EXPECT_TRUE(*noState->items.front().message == Vantric::blocks::InvalidStateOwnerReasonTriggerPortNoInitState());
}

TEST_F(TriggerPortRunTimeTest, TheChecksAfterPostPropagation)
{
    // An unsigned rising port passes.
    prepare(TRIGGER_RISING, 1, VN_DTYPE_UINT8, {0});
    EXPECT_EQ(t.checkStateOwnerBlkAfterDoPostProp(), nullptr);

    // A signed trigger signal.
    S.getCompInputPortRecord(1).dataType = VN_DTYPE_INT8;
    Diagnostic signedInput(t.checkStateOwnerBlkAfterDoPostProp());
    ASSERT_NE(signedInput, nullptr);
    EXPECT_TRUE(*signedInput->items.front().message ==
                Vantric::Engine::StateAccessForSignedTriggerPort(t.getFullPath(false), "int8"));

    // An either port with a negative initial state (and at the compatibility choice).
    for (int state : {2, P::INIT_TRIG_STATE_COMPATIBILITY}) {
        // The state is set before prepare evaluates the port, and prepare also replaces the int8
        // input of the previous step by a boolean one. That leaves the initial state as the only
        // ground for a refusal; with state 1 further down the same port passes.
        t.setGrEnumParamValue(P::INITIAL_TRIGGER_SIGNAL_STATE, state);
        prepare(TRIGGER_EITHER, 1, VN_DTYPE_BOOLEAN, {0});
        Diagnostic either(t.checkStateOwnerBlkAfterDoPostProp());
        ASSERT_NE(either, nullptr) << state;
        EXPECT_TRUE(*either->items.front().message ==
                    Vantric::Engine::StateAccessForEitherRisingOrFallingTriggerPort(t.getFullPath(false)))
            << state;
    }
    t.setGrEnumParamValue(P::INITIAL_TRIGGER_SIGNAL_STATE, 1);
    prepare(TRIGGER_EITHER, 1, VN_DTYPE_BOOLEAN, {0});
    EXPECT_EQ(t.checkStateOwnerBlkAfterDoPostProp(), nullptr);
}

TEST_F(TriggerPortRunTimeTest, WithoutARegisteredSignalTheStateHasNoElements)
{
    prepare(TRIGGER_RISING, 2, VN_DTYPE_DOUBLE, {1, 1});
    // -1 is the index of a port that has registered no signal. The accessor must treat it as an
    // empty state and not use it to index the record's arrays.
    ASSERT_EQ(t.getZcSignalIdx(), -1);
    TriggerRunTime rt(S, 2, sizeof(double));
    rt.prev = {1, 1};
    PrevZcSignStateAccessExecInfo access(&rt.record, t.getZcSignalIdx());
    EXPECT_EQ(access.getNumStateElements(), 0);
    EXPECT_EQ(access.getStateStorage(), nullptr);
    // Null buffers are acceptable only because there are no elements to copy. The previous signs
    // stay at 1, 1, which shows that the write did not reach them.
    access.read(nullptr);
    access.write(nullptr);
    EXPECT_EQ(rt.prev, (std::vector<std::uint8_t>{1, 1}));
}

TEST_F(TriggerPortRunTimeTest, GeneratedCodeReadsThePreviousSignAgainstThePositiveSign)
{
    prepare(TRIGGER_RISING, 1, VN_DTYPE_DOUBLE, {1});
    ASSERT_NE(registerSignal(), nullptr);
    XCGCG::CGIR_Block_IF subsystemCode;
    // Generated code finds the previous sign through the code block attached to the subsystem: the
    // variable is stored there under the port's signal index, and the attachment must be in place
    // before the read is generated.
    XCGCG::IRNode* variable = subsystemCode.createNode(3);
    subsystemCode.setZcSignalVar(t.getZcSignalIdx(), variable);
    XCGCG::setXCGBlockForBlock(&S, &subsystemCode);
    std::unique_ptr<StateAccessCompInfo> access(t.createStateAccessCompInfo());
    auto* prev = dynamic_cast<PrevZcSignStateAccessCompInfo*>(access.get());
    ASSERT_NE(prev, nullptr);
    XCGCG::CGIR_Block_IF readerCode;
    prev->cgReadFromState(&readerCode, nullptr);
    // The subsystem's code block is a local of this test, so it is detached before it goes out of
    // scope. This comes ahead of the checks on the expression because a failed ASSERT returns at
    // once.
    XCGCG::setXCGBlockForBlock(&S, nullptr);

    const XCGCG::IRNode* expression = prev->getLastReadExpression();
    ASSERT_NE(expression, nullptr);
    EXPECT_EQ(expression->getKind(), XCGCG::CGIR_Block_IF::NODE_EXPRESSION);
    EXPECT_EQ(readerCode.getExpressionFlag(expression), 0);
    // The read is a comparison and not the raw sign, matching the boolean type that the state has
    // for its readers. Its first operand wraps the subsystem's variable, and its second is the
    // named constant.
    const XCGCG::IRNode* compare = expression->getOperands().at(0);
    EXPECT_EQ(compare->getKind(), 1017);
    EXPECT_EQ(compare->getOperands().at(0)->getKind(), 1041);
    EXPECT_EQ(compare->getOperands().at(0)->getOperands().at(0), variable);
    // The constant belongs to the reader's block, not the subsystem's. The comparison has to use
    // the node of that one entry, which the last check confirms by identity.
    ASSERT_EQ(readerCode.getNamedConstants().size(), 1U);
    EXPECT_EQ(readerCode.getNamedConstants()[0].name, "POS_ZCSIG");
    EXPECT_EQ(readerCode.getNamedConstants()[0].value, 1.0);
    EXPECT_TRUE(readerCode.getNamedConstants()[0].global);
    EXPECT_EQ(compare->getOperands().at(1), readerCode.getNamedConstants()[0].node);
}

} // namespace

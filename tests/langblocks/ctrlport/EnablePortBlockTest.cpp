// The enable port: its factory and evaluation, the checks of its output and input, the insertion
// rules, the classic and hardware semantics with their task wrappers, zero crossings and the run-time
// enable test; then an enable port driven end to end in a built diagram.

#include "langblocks/ctrlport/EnablePortBlock.hpp"
#include "langblocks/ctrlport/EnablePortBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/Subsystems.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "tests/langblocks/ctrlport/TriggerPortTestSupport.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using trigtest::throwsMessage;
using E = EnablePortBlockPrmDescs;
using vnexec::execspec::sampletime::SampleTime;

// Counts its runs.
class CountingTask final : public SubsystemTask {
public:
    explicit CountingTask(int& runs) : mRuns(runs) {}
    void doWork(SubsystemBlock*, vnSimBlock_tag*) override { ++mRuns; }

private:
    int& mRuns;
};

// A run-time record of the subsystem whose enable input (port 1) holds the values.
struct EnableInput {
    explicit EnableInput(SubsystemBlock& subsystem, std::vector<double> v, int dataType = VN_DTYPE_DOUBLE)
        : values(std::move(v))
    {
        signals[1].address = values.data();
        signals[1].elementSize = sizeof(double);
        signals[1].dataType = dataType;
        record.block = &subsystem;
        record.inputs = signals;
        record.numInputs = 2;
    }
    std::vector<double> values;
    vnSimPortSignal signals[2];
    vnSimBlock_tag record;
};

class EnablePortBlockTest : public lbtest::LangBlocksTest {
protected:
    EnablePortBlockTest() { b.factories().set(RESETPORT_BLOCK, lbtest::controlPortFactory(log)); }

    EnablePortBlock& enable(const vntest::DiagramBuilder::Subsystem& ss)
    {
        return dynamic_cast<EnablePortBlock&>(b.addControlPort(ss, CONTROLPORT_ENABLE));
    }
    // The subsystem evaluated, the port compiled into its record, the enable input of the width.
    void prepare(SubsystemBlock& S, EnablePortBlock& e, int width)
    {
        record.blocks[GRAPH_SLOT_ENABLE] = &e;
        S.setCompCtrlPortRecord(&record);
        e.postSubsysEvalParams(&S);
        const VnDims dims(width);
        S.getCompInputPortRecord(1).dims = dims;
        e.postSubsysSetCompInputPortDimsFcn(&S, 1, &dims);
    }

    lbtest::HookLog log;
    vntest::ScopedEngineContexts contexts;
    VnCompCtrlPortRecord record;
};

TEST_F(EnablePortBlockTest, TheFactoryConfiguresAndShowOutputPortSetsTheOutputInModeZeroOnly)
{
    std::unique_ptr<VNBlock> made(EnablePortBlock::CreateDefaultBlock(&b.blockContext()));
    EXPECT_EQ(made->getName(), u"Enable Port");
    auto ss = b.subsystem(u"S", 1, 1);
    EnablePortBlock& e = enable(ss);
    EXPECT_EQ(e.getBlockType(), ENABLEPORT_BLOCK);
    EXPECT_EQ(e.getGrNumOutputPorts(), 0);
    e.setGrPrmValue(E::SHOW_OUTPUT_PORT, "on");
    e.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(1));
    EXPECT_EQ(e.getGrNumOutputPorts(), 0);
    e.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
    EXPECT_EQ(e.getGrNumOutputPorts(), 1);
    e.setGrPrmValue(E::SHOW_OUTPUT_PORT, "off");
    e.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
    EXPECT_EQ(e.getGrNumOutputPorts(), 0);

    // A copy starts without a handler, marked as a clone.
    e.postSubsysEvalParams(ss.block);
    EXPECT_NE(e.getModeHandler(), nullptr);
    std::unique_ptr<VNBlock> copy(e.Clone());
    auto& c = dynamic_cast<EnablePortBlock&>(*copy);
    EXPECT_EQ(c.getModeHandler(), nullptr);
    EXPECT_EQ(c.getCloneByte() & 0x1, 0x1);
}

// Without a handler (before the subsystem's first evaluation, and in a copy) the forwarding hooks
// behave as the control-port base does instead of following a null handler.
TEST_F(EnablePortBlockTest, WithoutAHandlerTheForwardingHooksBehaveAsTheBase)
{
    EnablePortBlock loose(&b.blockContext());
    int runs = 0;
    auto task = std::make_unique<CountingTask>(runs);
    EXPECT_EQ(loose.DecorateOutputTask(task.get(), nullptr, false), task.get());
    EXPECT_EQ(loose.DecorateUpdateTask(task.get(), nullptr, false), task.get());
    EXPECT_FALSE(loose.setTsForResetableOutports());
    EXPECT_NO_THROW(loose.DoPostPropagationTasks());
    EXPECT_NO_THROW(loose.postSubsysSetCompInputPortDataTypeFcn(nullptr, VN_DTYPE_INT8));
    EXPECT_NO_THROW(loose.postSubsysDoPostPropagationTasks(nullptr));
}

TEST_F(EnablePortBlockTest, TheOutputMustResolveToDoubleOrBoolean)
{
    auto ss = b.subsystem(u"S", 1, 1);
    EnablePortBlock& e = enable(ss);
    VNTypeSys::DataTypeTable& table = b.diagram().getDataTypeTable();
    const int flag = table.registerDataType("Flag", 0);
    table.setDataTypeIdAliasedTo(flag, VN_DTYPE_BOOLEAN);
    EXPECT_NO_THROW(e.checkOutputPortDataType(VN_DTYPE_DOUBLE, VN_DTYPE_DOUBLE));
    EXPECT_NO_THROW(e.checkOutputPortDataType(flag, VN_DTYPE_BOOLEAN));
    EXPECT_TRUE(throwsMessage([&] { e.checkOutputPortDataType(VN_DTYPE_INT8, VN_DTYPE_INT8); },
                              Vantric::DataType::OutputMustBeBoolOrDbl(e.getFullPath(false), "int8")));
}

TEST_F(EnablePortBlockTest, InsertionBesideTriggerAndResetPorts)
{
    EnablePortBlock loose(&b.blockContext());
    auto edge = b.subsystem(u"Edge", 1, 1);
    b.addControlPort(edge, CONTROLPORT_TRIGGER);
    EXPECT_NO_THROW(loose.checkCanAddToGraph(false, edge.graph));

    auto call = b.subsystem(u"Call", 1, 1);
    VNBlock& trigger = b.addControlPort(call, CONTROLPORT_TRIGGER);
    trigger.setGrEnumParamValue(trigtest::P::TRIGGER_TYPE, TRIGGER_FUNCTION_CALL);
    EXPECT_TRUE(throwsMessage([&] { loose.checkCanAddToGraph(false, call.graph); },
                              Vantric::Subsystems::NoEnabWithTrigFcnCall(call.graph->getFullPath(false))));

    auto reset = b.subsystem(u"Reset", 1, 1);
    b.addControlPort(reset, CONTROLPORT_RESET);
    EXPECT_TRUE(throwsMessage([&] { loose.checkCanAddToGraph(false, reset.graph); },
                              Vantric::Subsystems::NoEnabWithReset(reset.graph->getFullPath(false))));
}

TEST_F(EnablePortBlockTest, ClassicTypeChecksAndStatesSetting)
{
    auto ss = b.subsystem(u"S", 1, 1);
    EnablePortBlock& e = enable(ss);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    e.setGrEnumParamValue(E::STATES_WHEN_ENABLING, 1);
    e.postSubsysEvalParams(&S);
    EXPECT_FALSE(e.isInHardwareEnableMode());
    EXPECT_EQ(S.getStatesResetSetting(), 1);

    VNTypeSys::DataTypeTable& table = b.diagram().getDataTypeTable();
    const int opaque = table.registerDataType("Opaque", 0);
    table.getDataType(opaque)->hasIsPositiveMethod = false;
    const int offset = table.registerDataType("Offset", 0);
    table.getDataType(offset)->category = VNTypeSys::DT_CATEGORY_FIXPT;
    table.getDataType(offset)->fixptSlope = 0.5;
    table.getDataType(offset)->fixptBias = 0.25;
    const std::u16string path = S.getFullPath(false);
    EXPECT_TRUE(throwsMessage([&] { e.postSubsysSetCompInputPortDataTypeFcn(&S, opaque); },
                              Vantric::DataType::EnablePortsMustHaveIsPositiveRegistered(path, "Opaque")));
    EXPECT_TRUE(throwsMessage([&] { e.postSubsysSetCompInputPortDataTypeFcn(&S, offset); },
                              Vantric::DataType::EnablePortsDataTypeNeedRepresentZero(path, "Offset")));
    EXPECT_NO_THROW(e.postSubsysSetCompInputPortDataTypeFcn(&S, VN_DTYPE_INT8));
}

TEST_F(EnablePortBlockTest, ClassicEnableTest)
{
    auto ss = b.subsystem(u"S", 1, 1);
    EnablePortBlock& e = enable(ss);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    prepare(S, e, 3);
    struct Case {
        std::vector<double> values;
        bool enabled;
    };
    for (const Case& c : {Case{{0, -1, 2}, true}, Case{{0, 0, 0}, false}, Case{{-3, -1, -2}, false}}) {
        EnableInput in(S, c.values);
        EXPECT_EQ(EnablePortBlock::SubsystemCheckEnableSignal(&S, &in.record), c.enabled);
    }
    // A width of 0 never enables.
    const VnDims none(0);
    e.postSubsysSetCompInputPortDimsFcn(&S, 1, &none);
    EnableInput positive(S, {1, 1, 1});
    EXPECT_FALSE(EnablePortBlock::SubsystemCheckEnableSignal(&S, &positive.record));
}

TEST_F(EnablePortBlockTest, AFailingIsPositiveTestThrowsTheDetailTextAndClearsIt)
{
    auto ss = b.subsystem(u"S", 1, 1);
    EnablePortBlock& e = enable(ss);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    prepare(S, e, 1);
    VNTypeSys::DataTypeTable& table = b.diagram().getDataTypeTable();
    const int odd = table.registerDataType("Odd", 0);
    table.getDataType(odd)->isPositiveFails = true;
    table.setPendingErrorDetail("the method failed");
    EnableInput in(S, {1}, odd);
    const std::u16string path = S.getFullPath(false);
    EXPECT_TRUE(throwsMessage([&] { EnablePortBlock::SubsystemCheckEnableSignal(&S, &in.record); },
                              Vantric::DataType::SpecificInvIsPositiveForEnablePortDType(path, "Odd",
                                                                                         "the method failed")));
    EXPECT_FALSE(table.hasPendingErrorDetail());
    EXPECT_TRUE(throwsMessage([&] { EnablePortBlock::SubsystemCheckEnableSignal(&S, &in.record); },
                              Vantric::DataType::InvIsPositiveForEnablePortDType(path, "Odd")));
}

TEST_F(EnablePortBlockTest, ClassicTasks)
{
    auto ss = b.subsystem(u"S", 1, 1);
    EnablePortBlock& e = enable(ss);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    prepare(S, e, 3);
    int runs = 0;
    std::unique_ptr<SubsystemTask> output(e.DecorateOutputTask(new CountingTask(runs), &S, false));
    EXPECT_NE(dynamic_cast<CheckClassicEnableSignalInOutputTask*>(output.get()), nullptr);
    std::unique_ptr<SubsystemTask> update(e.DecorateUpdateTask(new CountingTask(runs), &S, false));
    ASSERT_NE(dynamic_cast<CheckClassicEnableSignalInUpdateTask*>(update.get()), nullptr);

    // The update task runs while enabled; an enable-state cell decides when there is one.
    EnableInput on(S, {0, -1, 2});
    update->doWork(&S, &on.record);
    EXPECT_EQ(runs, 1);
    EnableInput off(S, {0, 0, 0});
    update->doWork(&S, &off.record);
    EXPECT_EQ(runs, 1);
    std::uint8_t cell = 1;
    off.record.enableState = &cell;
    update->doWork(&S, &off.record);
    EXPECT_EQ(runs, 2);
    // The output task goes to the engine's classic service (the recording one runs it).
    output->doWork(&S, &off.record);
    EXPECT_EQ(runs, 3);

    // With the flag set the update task stays as it is.
    int other = 0;
    auto plain = std::make_unique<CountingTask>(other);
    EXPECT_EQ(e.DecorateUpdateTask(plain.get(), &S, true), plain.get());
}

TEST_F(EnablePortBlockTest, ClassicWithATriggerPortWrapsOnlyTheOutputTask)
{
    auto ss = b.subsystem(u"S", 1, 1);
    EnablePortBlock& e = enable(ss);
    b.addControlPort(ss, CONTROLPORT_TRIGGER);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    e.postSubsysEvalParams(&S);
    int runs = 0;
    auto task = std::make_unique<CountingTask>(runs);
    EXPECT_EQ(e.DecorateUpdateTask(task.get(), &S, false), task.get());
    std::unique_ptr<SubsystemTask> output(e.DecorateOutputTask(task.release(), &S, false));
    EXPECT_NE(dynamic_cast<CheckClassicEnableSignalInOutputTask*>(output.get()), nullptr);
}

TEST_F(EnablePortBlockTest, HardwareSemantics)
{
    vnfeature::ScopedValue stateControl(*VNFEAT_StateControl, 1);
    auto ss = b.subsystem(u"S", 1, 1);
    EnablePortBlock& e = enable(ss);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    e.setIsInHardwareEnvironment(true);
    S.setStatesResetSetting(2);
    e.postSubsysEvalParams(&S);
    ASSERT_TRUE(e.isInHardwareEnableMode());
    EXPECT_EQ(S.getStatesResetSetting(), 2); // not written in hardware semantics
    EXPECT_FALSE(e.setTsForResetableOutports());

    const VnDims two(2);
    EXPECT_TRUE(throwsMessage([&] { e.postSubsysSetCompInputPortDimsFcn(&S, 1, &two); },
                              Vantric::Engine::StateEnableSignalMustBeScalar(S.getFullPath(false))));
    const int wide = b.diagram().getDataTypeTable().registerDataType("ufix8", 0);
    EXPECT_TRUE(throwsMessage([&] { e.postSubsysSetCompInputPortDataTypeFcn(&S, wide); },
                              Vantric::DataType::InvalidEnableInputDataType(S.getFullPath(false), "ufix8")));
    const int bit = b.diagram().getDataTypeTable().registerDataType("ufix1", 0);
    EXPECT_NO_THROW(e.postSubsysSetCompInputPortDataTypeFcn(&S, bit));

    // No zero crossings; the output task stays as it is, the update task is tested before it runs.
    e.postSubsysDoPostPropagationTasks(&S);
    EXPECT_EQ(e.getNumZcSignals(), 0);
    int runs = 0;
    auto task = std::make_unique<CountingTask>(runs);
    EXPECT_EQ(e.DecorateOutputTask(task.get(), &S, false), task.get());
    std::unique_ptr<SubsystemTask> update(e.DecorateUpdateTask(task.release(), &S, false));
    ASSERT_NE(dynamic_cast<CheckHardwareEnableSignalTask*>(update.get()), nullptr);
    record.blocks[GRAPH_SLOT_ENABLE] = &e;
    S.setCompCtrlPortRecord(&record);
    const VnDims one(1);
    e.postSubsysSetCompInputPortDimsFcn(&S, 1, &one);
    EnableInput high(S, {0.5});
    update->doWork(&S, &high.record);
    EnableInput low(S, {0.0});
    update->doWork(&S, &low.record);
    EXPECT_EQ(runs, 1);

    // With a reset port the reset port's handler makes the wrapper: the update task stays too.
    b.addControlPort(ss, CONTROLPORT_RESET);
    int other = 0;
    auto plain = std::make_unique<CountingTask>(other);
    EXPECT_EQ(e.DecorateUpdateTask(plain.get(), &S, false), plain.get());
}

TEST_F(EnablePortBlockTest, ZeroCrossingsOfAContinuousSubsystem)
{
    auto ss = b.subsystem(u"S", 1, 1);
    EnablePortBlock& e = enable(ss);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    BlockSamplingInfo::setBlockRate(nullptr, &S, std::make_shared<const SampleTime>(SampleTime::CONTINUOUS, 0.0, 0.0),
                                    false);
    prepare(S, e, 3);
    VNCompPortRecord& input = S.getCompInputPortRecord(1);
    input.continuousElements = {1, 0, 1};

    // An int8 enable registers none.
    input.dataType = VN_DTYPE_INT8;
    e.postSubsysDoPostPropagationTasks(&S);
    EXPECT_EQ(e.getNumZcSignals(), 0);

    // A double enable: one "Enable" signal over the three elements, the discrete one masked.
    input.dataType = VN_DTYPE_DOUBLE;
    e.postSubsysDoPostPropagationTasks(&S);
    ASSERT_EQ(e.getNumZcSignals(), 3);
    EXPECT_TRUE(S.getDecoratorList().PostRegisterZcSignalInfo(&S));
    EXPECT_EQ(e.getZcSignalIdx(), 0);
    ASSERT_EQ(S.getCompNumZcSignalInfos(), 1);
    const VnZcSignalInfo* info = S.getCompZcSignalInfo(0);
    EXPECT_EQ(info->name, "Enable");
    EXPECT_EQ(info->width, 3);
    EXPECT_EQ(info->signalType, 2);
    EXPECT_EQ(info->eventByte, 63);
    EXPECT_EQ(info->mask, (std::vector<bool>{false, true, false}));
    EXPECT_NE(input.flags & 0x1000, 0U);

    // The counting elements' values reach the signal's value array.
    EnableInput in(S, {1.5, 2.5, -3.5});
    double slots[3] = {0, 0, 0};
    double* arrays[1] = {slots};
    in.record.zcSignalValues = arrays;
    in.record.numZcSignalValues = 1;
    e.setZcSignalIdx(0);
    e.postSubsysComputeZcSignal(&S, &in.record, static_cast<vnZcSignalType>(0));
    EXPECT_EQ(slots[0], 1.5);
    EXPECT_EQ(slots[1], 0.0);
    EXPECT_EQ(slots[2], -3.5);
}

TEST_F(EnablePortBlockTest, RootCopyInterfaceRecordAndColour)
{
    EnablePortBlock& e = dynamic_cast<EnablePortBlock&>(b.add(ENABLEPORT_BLOCK, u"Enable", 0, 0));
    vnsGraphicalInterface gi;
    e.fillInGraphicalInterfaceInformation(gi);
    ASSERT_EQ(gi.getEnableports().size(), 1U);
    EXPECT_EQ(gi.getEnableports()[0].statesWhenEnabling, "held");
    // Without colouring data the port has its foreground colour.
    EXPECT_EQ(e.getPortColor(), e.getGrForegroundColorPtr());
    // Two ports share one text buffer.
    auto ss = b.subsystem(u"S", 1, 1);
    EnablePortBlock& other = enable(ss);
    other.setGrEnumParamValue(E::STATES_WHEN_ENABLING, 1);
    const char* first = e.getDlgPrmStatesWhenEnablingEnumStr();
    const char* second = other.getDlgPrmStatesWhenEnablingEnumStr();
    EXPECT_EQ(first, second);
    EXPECT_STREQ(second, "reset");
}

// End to end: the factory's port added through the graph's templates, fed by a three-element double
// source; the decorator list evaluates, a compile and propagation run, the list decorates the tasks
// and a step runs the wrapped update task only while an element is positive.
TEST_F(EnablePortBlockTest, AnEnabledSubsystemEndToEnd)
{
    auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    auto ss = b.subsystem(u"S", 1, 1);
    auto& data = b.block(CONSTANT_BLOCK, u"Data", 0, 1);
    b.connect(data, 0, *ss.block, 0);
    b.connect(*ss.inport(0), 0, *ss.outport(0), 0);
    auto& e = dynamic_cast<EnablePortBlock&>(b.add(ENABLEPORT_BLOCK, u"Enable", 0, 0, ss.graph));
    SubsystemBlock& S = sstest::subsystemOf(ss);
    ASSERT_EQ(ss.block->getGrNumInputPorts(), 2);
    b.connect(src, 0, *ss.block, 1);
    b.setWidth(src, false, 0, 3);

    S.getDecoratorList().PostEvalParams(&S);
    ASSERT_NE(e.getModeHandler(), nullptr);
    b.compile();
    const VnDims three(3);
    S.getCompInputPortRecord(1).dims = three;
    S.getCompInputPortRecord(1).dataType = VN_DTYPE_DOUBLE;
    e.postSubsysSetCompInputPortDimsFcn(&S, 1, &three);
    e.postSubsysSetCompInputPortDataTypeFcn(&S, VN_DTYPE_DOUBLE);
    e.DoPostPropagationTasks();
    EXPECT_NE(e.getCompFlags() & 0x200, 0U);
    S.getDecoratorList().PostDoPostPropagationTasks(&S);
    EXPECT_EQ(e.getNumZcSignals(), 0); // a discrete subsystem: no zero crossings
    record.blocks[GRAPH_SLOT_ENABLE] = &e;
    S.setCompCtrlPortRecord(&record);

    int runs = 0;
    std::unique_ptr<SubsystemTask> update(S.getDecoratorList().DecorateUpdateTask(new CountingTask(runs), &S, false));
    ASSERT_NE(dynamic_cast<CheckClassicEnableSignalInUpdateTask*>(update.get()), nullptr);
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);
    sim.setOutput<double>(src, 0, {0, -1, 2});
    sim.step(0.0);
    EnableInput step1(S, {});
    step1.signals[1].address = sim.outputBuffer(src, 0);
    update->doWork(&S, &step1.record);
    EXPECT_EQ(runs, 1);
    sim.setOutput<double>(src, 0, {0, 0, 0});
    sim.step(0.1);
    update->doWork(&S, &step1.record);
    EXPECT_EQ(runs, 1);
}

} // namespace

// The enable port: its factory and evaluation, the checks of its output and input, the insertion
// rules, the classic and hardware semantics with their task wrappers, zero crossings and the run-time
// enable test; then an enable port driven end to end in a built diagram.

#include "langblocks/ctrlport/EnablePortBlock.hpp"
#include "langblocks/ctrlport/EnablePortBlockPrmDescs.hpp"
#include "langblocks/subsys/InportBlockPrmDescs.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/Engine.hpp"
#include "messages/Vantric/Subsystems.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelfileio/vnsGraphicalInterface.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sampletime/UnionSampleTime.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/testing/RecordingPropCtx.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "propagation/PropCtxHook.hpp"
#include "propagation/TypesProp.hpp"
#include "tests/langblocks/ctrlport/TriggerPortTestSupport.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/propagation/support/ScopedPropCtx.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using trigtest::throwsMessage;
using E = EnablePortBlockPrmDescs;
using vnexec::execspec::sampletime::SampleTime;

using proptest::ScopedPropCtx;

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
    // With the output: dynamic dimensions, a type to be propagated, not fixed in minor steps.
    e.setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
    e.InitOrCheckPreCompileData();
    EXPECT_TRUE(e.getPreCompOutputPortDims(0).isDynamic());
    EXPECT_EQ(e.getPreCompOutputPortDataType(0), -1);
    EXPECT_EQ(e.getPreCompOutputPortSymbolicDims(0), 0);
    EXPECT_FALSE(e.getPreCompFixedInMinorStep());
    EXPECT_TRUE(e.getPreCompNDSignalCompliant());
    EXPECT_NE(e.getPreCompFlags() & 0x4000U, 0U);
    e.setGrPrmValue(E::SHOW_OUTPUT_PORT, "off");
    e.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
    EXPECT_EQ(e.getGrNumOutputPorts(), 0);
    e.InitOrCheckPreCompileData();
    EXPECT_TRUE(e.getPreCompFixedInMinorStep());

    const VnBlockCapabilities* capabilities = e.getCapabilities();
    ASSERT_NE(capabilities, nullptr);
    EXPECT_EQ(capabilities->set, 2);
    EXPECT_EQ(capabilities->entries,
              (std::vector<VnBlockCapabilities::Entry>{{10, 1, ""}, {13, 1, ""}}));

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

// The compiled storage kind (bits 17 and 18 of the input's flag word) decides where the elements
// live: kind 1 through an array of pointers; kind 2, or a composite width of 1, element 0 for all.
TEST_F(EnablePortBlockTest, TheEnableElementsAreAddressedByStorageKind)
{
    auto ss = b.subsystem(u"S", 1, 1);
    EnablePortBlock& e = enable(ss);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    prepare(S, e, 3);
    VNCompPortRecord& input = S.getCompInputPortRecord(1);
    const auto storage = [&](std::uint32_t kind) { input.flags = (input.flags & ~(3U << 17)) | (kind << 17); };

    double a = 0;
    double z = 0;
    double c = 5;
    void* pointers[3] = {&a, &z, &c};
    EnableInput indirect(S, {});
    indirect.signals[1].address = pointers;
    storage(1);
    EXPECT_TRUE(EnablePortBlock::SubsystemCheckEnableSignal(&S, &indirect.record));
    c = 0;
    EXPECT_FALSE(EnablePortBlock::SubsystemCheckEnableSignal(&S, &indirect.record));

    // Element 0 stands for every element.
    EnableInput firstOnly(S, {0, 7, 7});
    storage(2);
    EXPECT_FALSE(EnablePortBlock::SubsystemCheckEnableSignal(&S, &firstOnly.record));
    storage(0);
    EXPECT_TRUE(EnablePortBlock::SubsystemCheckEnableSignal(&S, &firstOnly.record));
    input.dims = VnDims(1);
    EXPECT_FALSE(EnablePortBlock::SubsystemCheckEnableSignal(&S, &firstOnly.record));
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

// After propagation in hardware semantics: the classic flag cleared, the enable source's output
// marked, and the subsystem's rates checked (more than one counting rate, an input at another rate
// whose source the engine does not accept, a rate neither discrete nor triggered).
TEST_F(EnablePortBlockTest, HardwarePostPropagationChecksTheSubsystemsRates)
{
    vnfeature::ScopedValue stateControl(*VNFEAT_StateControl, 1);
    auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    auto& data = b.block(CONSTANT_BLOCK, u"Data", 0, 1);
    auto ss = b.subsystem(u"S", 1, 1);
    b.connect(data, 0, *ss.block, 0);
    b.connect(*ss.inport(0), 0, *ss.outport(0), 0);
    auto& e = dynamic_cast<EnablePortBlock&>(b.add(ENABLEPORT_BLOCK, u"Enable", 0, 0, ss.graph));
    b.connect(src, 0, *ss.block, 1);
    SubsystemBlock& S = sstest::subsystemOf(ss);
    e.setIsInHardwareEnvironment(true);
    e.postSubsysEvalParams(&S);
    ASSERT_TRUE(e.isInHardwareEnableMode());
    b.compile();
    const VnDims one(1);
    e.postSubsysSetCompInputPortDimsFcn(&S, 1, &one);
    // The compiled system the port belongs to is the subsystem's (the engine hands it the record).
    bdCompInfo* system = e.getCompOwnerSystem();
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->getBlock(), &S);
    S.setCompInfo(system);

    using Handle = BlockSamplingInfo::SampleTimeHandle;
    const Handle periodic = std::make_shared<const SampleTime>(SampleTime::PERIODIC, 0.1, 0.0);
    const Handle continuous = std::make_shared<const SampleTime>(SampleTime::CONTINUOUS, 0.0, 0.0);
    const Handle constant = std::make_shared<const SampleTime>(SampleTime::CONSTANT, 0.0, 0.0);
    const std::u16string path = S.getFullPath(false);

    // A periodic single-rate subsystem passes.
    BlockSamplingInfo::setBlockRate(nullptr, &S, periodic, false);
    e.setCompFlag(0x200, true);
    EXPECT_NO_THROW(e.DoPostPropagationTasks());
    EXPECT_EQ(e.getCompFlags() & 0x200, 0U);
    EXPECT_EQ(e.getCompForceEmitLevel(), 2);

    // Two counting rates.
    system->setNumRates(3, 1);
    EXPECT_TRUE(throwsMessage([&] { e.DoPostPropagationTasks(); },
                              Vantric::Engine::StateEnabledSubsystemMustBeSingleRate1(path)));
    system->setNumRates(2, 1);

    // Input 0 runs at another rate and the engine refuses its source's sample time.
    contexts.engine.rec.answerWith("getRateIdOfPort",
                                   [](const vntest::RecordedCall& call) { return call.arg<int>(1) == 0 ? 1 : 0; });
    contexts.engine.rec.answer<bool>("acceptsSourceSampleTimeForStateEnable", false);
    EXPECT_TRUE(throwsMessage([&] { e.DoPostPropagationTasks(); },
                              Vantric::Engine::StateEnabledSubsystemMustBeSingleRate2(path)));
    contexts.engine.rec.answer<bool>("acceptsSourceSampleTimeForStateEnable", true);

    // The block rate: periodic with a constant part passes; continuous, or continuous with a
    // constant part, does not.
    using vnexec::execspec::sampletime::UnionSampleTime;
    BlockSamplingInfo::setBlockRate(nullptr, &S, UnionSampleTime::create({periodic, constant}), false);
    EXPECT_NO_THROW(e.DoPostPropagationTasks());
    for (const Handle& rate : {continuous, UnionSampleTime::create({continuous, constant})}) {
        BlockSamplingInfo::setBlockRate(nullptr, &S, rate, false);
        EXPECT_TRUE(throwsMessage([&] { e.DoPostPropagationTasks(); },
                                  Vantric::Engine::StateEnabledSubsystemMustHaveDiscreteOrTrigTs(path)));
    }

    // The enable source's output is marked; no zero crossings.
    e.setNumZcSignals(3);
    e.postSubsysDoPostPropagationTasks(&S);
    EXPECT_NE(src.getCompOutputPortAttribWord(0) & (std::uint64_t{1} << 36), 0U);
    EXPECT_EQ(data.getCompOutputPortAttribWord(0) & (std::uint64_t{1} << 36), 0U);
    EXPECT_EQ(e.getNumZcSignals(), 0);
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
    // Coloured by rate: a continuous port takes standard colour 2 under a fixed-step solver, 8
    // otherwise; a discrete port keeps its foreground colour, and so does any other colouring mode.
    b.diagram().setSampleTimeColoring(true, 1);
    BlockSamplingInfo::setBlockRate(nullptr, &e, std::make_shared<const SampleTime>(SampleTime::CONTINUOUS, 0.0, 0.0),
                                    false);
    b.diagram().setSolverFixedStep(true);
    EXPECT_EQ(e.getPortColor(), vnuGetStandardColor(2));
    b.diagram().setSolverFixedStep(false);
    EXPECT_EQ(e.getPortColor(), vnuGetStandardColor(8));
    b.diagram().setSampleTimeColoring(true, 2);
    EXPECT_EQ(e.getPortColor(), e.getGrForegroundColorPtr());
    b.diagram().setSampleTimeColoring(true, 1);
    BlockSamplingInfo::setBlockRate(nullptr, &e, std::make_shared<const SampleTime>(SampleTime::PERIODIC, 0.1, 0.0),
                                    false);
    EXPECT_EQ(e.getPortColor(), e.getGrForegroundColorPtr());
    b.diagram().setSampleTimeColoring(false, 0);

    // At the root the port's signal attributes go to an Inport.
    e.setGrPrmValue(E::PORT_DIMENSIONS, "3");
    e.setGrPrmValue(E::SAMPLE_TIME, "0.25");
    e.setGrPrmValue(E::OUT_MIN, "-1");
    e.setGrPrmValue(E::OUT_MAX, "1");
    e.setGrPrmValue(E::OUT_DATA_TYPE_STR, "boolean");
    VNBlock& in = b.add(INPORT_BLOCK, u"In", 0, 1);
    e.copyRootControlPortParametersToInport(&in);
    using I = InportBlockPrmDescs;
    EXPECT_STREQ(in.getGrParamStoredText(I::PORT_DIMENSIONS), "3");
    EXPECT_STREQ(in.getGrParamStoredText(I::SAMPLE_TIME), "0.25");
    EXPECT_EQ(in.getGrParamIntValue(I::SAMPLE_TIME_TYPE), e.getGrParamIntValue(E::SAMPLE_TIME_TYPE));
    EXPECT_STREQ(in.getGrParamStoredText(I::OUT_MIN), "-1");
    EXPECT_STREQ(in.getGrParamStoredText(I::OUT_MAX), "1");
    EXPECT_STREQ(in.getGrParamStoredText(I::OUT_DATA_TYPE_STR), "boolean");
    EXPECT_STREQ(in.getGrParamStoredText(I::INTERPOLATE), e.getGrParamStoredText(E::INTERPOLATE));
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
// source; the decorator list evaluates, a compile, the dimension step and a propagation run carry the
// source's width and type to the subsystem's enable input (the recording subsystem context hands
// them on to the port as the engine does), the list decorates the tasks and a step runs the wrapped
// update task only while an element is positive.
TEST_F(EnablePortBlockTest, AnEnabledSubsystemEndToEnd)
{
    ScopedPropCtx propagation;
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
    b.setWidth(*ss.block, true, 1, 3);
    src.setPreCompOutputPortDataType(0, VN_DTYPE_DOUBLE);

    S.getDecoratorList().PostEvalParams(&S);
    ASSERT_NE(e.getModeHandler(), nullptr);
    EXPECT_FALSE(e.isInHardwareEnableMode());

    // The engine's side of the subsystem's compiled input settings: stored, and for the enable input
    // handed to the enable port.
    ssContext.rec.answerWith("setCompInputPortDims", [&](const vntest::RecordedCall& call) {
        const int port = call.arg<int>(1);
        const VnDims dims = call.arg<VnDims>(2);
        S.getCompInputPortRecord(port).dims = dims;
        if (port == 1) {
            e.postSubsysSetCompInputPortDimsFcn(&S, port, &dims);
        }
    });
    ssContext.rec.answerWith("setCompInputPortDataType", [&](const vntest::RecordedCall& call) {
        const int port = call.arg<int>(1);
        const int type = call.arg<int>(2);
        S.getCompInputPortRecord(port).dataType = type;
        if (port == 1) {
            e.postSubsysSetCompInputPortDataTypeFcn(&S, type);
        }
    });
    b.compile();
    // The engine's dimension step sets the enable input's width; the type run follows.
    ss.block->setCompInputPortDimsFcn(1, VnDims(3));
    std::vector<VNBlock*> blocks = b.diagram().getCompBD()->getCompilerDataMem().blocks();
    std::vector<VNBlock*> scratch(blocks.size());
    vn_propagation::PropMgr::TypesProp::Execute(blocks.data(), static_cast<int>(blocks.size()), scratch.data(),
                                                b.diagram());
    EXPECT_EQ(S.getCompInputPortDataType(1), VN_DTYPE_DOUBLE);
    EXPECT_EQ(e.getSubsysCtrlInputPortIdx(), 1);
    EXPECT_EQ(e.getSubsysCtrlInputWidth(), 3);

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

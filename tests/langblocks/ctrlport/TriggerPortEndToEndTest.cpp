// A rising-edge triggered subsystem in a built diagram: compiled, its trigger signal registered and
// its tasks decorated through its decorator, then stepped with the engine's event bytes; and a State
// Writer and a State Reader bound to the trigger port through the owner map, writing and reading
// the previous sign.

#include "langblocks/ctrlport/TriggerPortRunTime.hpp"
#include "langblocks/state_rw/StateReadBlock.hpp"
#include "langblocks/state_rw/StateWriteBlock.hpp"
#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "propagation/StateAttribPropagator.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "tests/langblocks/ctrlport/TriggerPortTestSupport.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using trigtest::P;

class LoggingTask final : public SubsystemTask {
public:
    LoggingTask(std::vector<std::string>& log, std::string name) : mLog(log), mName(std::move(name)) {}
    void doWork(SubsystemBlock*, vnSimBlock_tag*) override { mLog.push_back(mName); }

private:
    std::vector<std::string>& mLog;
    std::string mName;
};

class TriggerPortEndToEndTest : public trigtest::TriggerPortTest {
protected:
    // Src -> S (trigger input, port 1), Data -> S -> In1 -> Out1; a rising trigger port with an
    // output, compiled and post-propagated with a scalar double trigger input.
    TriggerPortEndToEndTest()
        : src(b.block(CONSTANT_BLOCK, u"Src", 0, 1)), ss(b.subsystem(u"S", 1, 1)), t(trigger(ss)),
          S(sstest::subsystemOf(ss))
    {
        auto& data = b.block(CONSTANT_BLOCK, u"Data", 0, 1);
        b.connect(data, 0, *ss.block, 0);
        b.connect(*ss.inport(0), 0, *ss.outport(0), 0);
        b.connect(src, 0, *ss.block, 1);
        src.setPreCompOutputPortDataType(0, VN_DTYPE_DOUBLE);
        t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_RISING);
        t.setGrBooleanParamValue(P::SHOW_OUTPUT_PORT, true);
        evaluate(t);
    }

    void compile()
    {
        S.getDecoratorList().PostEvalParams(&S);
        b.compile();
        const VnDims one(1);
        S.getCompInputPortRecord(1).dims = one;
        S.getCompInputPortRecord(1).dataType = VN_DTYPE_DOUBLE;
        S.getCompInputPortRecord(1).continuousElements = {1};
        t.postSubsysSetCompInputPortDimsFcn(&S, 1, &one);
        t.getCompOutputPortRecord(0).dataType = VN_DTYPE_DOUBLE;
        S.getDecoratorList().PostDoPostPropagationTasks(&S);
        ASSERT_TRUE(S.getDecoratorList().PostRegisterZcSignalInfo(&S));
        record.blocks[GRAPH_SLOT_TRIGGER] = &t;
        S.setCompCtrlPortRecord(&record);
    }

    VNBlock& src;
    vntest::DiagramBuilder::Subsystem ss;
    TriggerPortBlock& t;
    SubsystemBlock& S;
    VnCompCtrlPortRecord record;
    std::vector<std::string> runs;
    // The subsystem's zero-crossing arrays at run time (the engine's).
    double value = 0.0;
    std::uint8_t event = 0;
    std::uint8_t prev = 0;
    double* values[1] = {&value};
    std::uint8_t* events[1] = {&event};
    std::uint8_t* prevs[1] = {&prev};

    void attach(vnSimBlock_tag& R)
    {
        R.zcSignalValues = values;
        R.numZcSignalValues = 1;
        R.zcEventBytes = events;
        R.numZcEventBytes = 1;
        R.zcPrevSigns = prevs;
        R.numZcPrevSigns = 1;
    }
};

TEST_F(TriggerPortEndToEndTest, ARisingTriggeredSubsystemRunsOnlyInStepsWithAnEvent)
{
    compile();
    ASSERT_EQ(t.getZcSignalIdx(), 0);
    const VnZcSignalInfo* info = S.getCompZcSignalInfo(0);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, "Trig");
    EXPECT_EQ(info->signalType, 0);
    std::unique_ptr<SubsystemTask> output(
        S.getDecoratorList().DecorateOutputTask(new LoggingTask(runs, "output"), &S, false));
    std::unique_ptr<SubsystemTask> update(
        S.getDecoratorList().DecorateUpdateTask(new LoggingTask(runs, "update"), &S, false));
    ASSERT_NE(dynamic_cast<CheckTriggerSignalInOutputTask*>(output.get()), nullptr);
    ASSERT_NE(dynamic_cast<CheckTriggerSignalInUpdateTask*>(update.get()), nullptr);

    vntest::SimulationStepper sim(b);
    vnSimBlock_tag* R = sim.record(S);
    ASSERT_NE(R, nullptr);
    attach(*R);
    double* out = sim.output<double>(t, 0);
    ASSERT_NE(out, nullptr);
    t.setOutputSignalData(out);
    *out = 0.0;

    struct Step {
        double input;
        std::uint8_t event;
        std::vector<std::string> runs;
        double output;
    };
    const std::vector<Step> script = {
        {-1.0, 0x00, {}, 0.0},
        {1.0, 0x01, {"output", "update"}, 1.0},
        {2.0, 0x00, {}, 1.0},
        {-1.0, 0x00, {}, 1.0},
        {0.5, 0x02, {"output", "update"}, 1.0},
    };
    double time = 0.0;
    for (const Step& s : script) {
        runs.clear();
        *out = s.event == 0 ? *out : 0.0; // what a triggered step must overwrite
        sim.setOutput<double>(src, 0, {s.input});
        sim.step(time);
        S.getDecoratorList().PostComputeZcSignal(&S, R, static_cast<vnZcSignalType>(2));
        EXPECT_EQ(value, s.input) << time;
        event = s.event; // the engine located the crossing
        output->doWork(&S, R);
        update->doWork(&S, R);
        update->doWork(&S, R); // a second update in the same step runs nothing
        EXPECT_EQ(runs, s.runs) << time;
        EXPECT_EQ(*out, s.output) << time;
        time += 0.1;
    }
    EXPECT_EQ(sim.getNumSteps(), 5);
}

// An either-edge port with an output, run by the stepper with every execution block (the port's
// among them) and the decorated output task in each step: the output is +1 at a rising event, -1
// at a falling one, and keeps its value in the steps without an event, whatever the trigger signal
// does then.
TEST_F(TriggerPortEndToEndTest, ThePortsOutputIsTheEventSignHeldBetweenEvents)
{
    t.setGrEnumParamValue(P::TRIGGER_TYPE, TRIGGER_EITHER);
    evaluate(t);
    compile();
    b.createExecutionBlocks();
    std::unique_ptr<SubsystemTask> output(
        S.getDecoratorList().DecorateOutputTask(new LoggingTask(runs, "output"), &S, false));
    vntest::SimulationStepper sim(b);
    ASSERT_NE(sim.record(t), nullptr);
    ASSERT_NE(sim.record(t)->execBlock, nullptr) << "the port runs in every step";
    vnSimBlock_tag* R = sim.record(S);
    ASSERT_NE(R, nullptr);
    attach(*R);
    double* out = sim.output<double>(t, 0);
    ASSERT_NE(out, nullptr);
    t.setOutputSignalData(out); // as the simulation run time points it
    sim.initialize();

    struct Step {
        double input;
        std::uint8_t event; // rising bits 0-2, falling bits 3-5, as the engine located them
        double output;
    };
    const std::vector<Step> script = {
        {-1.0, 0x00, 0.0}, {1.0, 0x01, 1.0},  {2.0, 0x00, 1.0},  {-1.0, 0x08, -1.0}, {-3.0, 0x00, -1.0},
        {0.5, 0x02, 1.0},  {0.5, 0x00, 1.0},  {-2.0, 0x10, -1.0}, {3.0, 0x04, 1.0},  {3.0, 0x00, 1.0},
    };
    double time = 0.0;
    int triggered = 0;
    for (const Step& s : script) {
        runs.clear();
        sim.setOutput<double>(src, 0, {s.input});
        sim.step(time);
        event = s.event;
        output->doWork(&S, R);
        triggered += static_cast<int>(runs.size());
        EXPECT_EQ(*out, s.output) << "at " << time << " with input " << s.input;
        time += 0.1;
    }
    EXPECT_EQ(triggered, 5);
    EXPECT_EQ(sim.getNumSteps(), 10);
}

TEST_F(TriggerPortEndToEndTest, AStateWriterAndAStateReaderReachThePortThroughTheOwnerMap)
{
    vnfeature::ScopedValue access(*VNFEAT_AllowExternalAccessToBlockState, 1);
    auto& reader = dynamic_cast<StateReadBlock&>(b.add(STATEREADER_BLOCK, u"R", 0, 1));
    auto& writer = dynamic_cast<StateWriteBlock&>(b.add(STATEWRITER_BLOCK, u"W", 1, 0));
    ASSERT_TRUE(t.getGrIsStateOwnerBlock());
    for (StateAccessorBlock* accessor :
         {static_cast<StateAccessorBlock*>(&reader), static_cast<StateAccessorBlock*>(&writer)}) {
        VNStateOwnerNameStringPrmDesc* prm = accessor->getPrmDescs()->getStateOwnerPrmDesc();
        ASSERT_EQ(prm->setUStringValue(accessor, StateAccessorBlkPrmDescs::PRM_STATE_OWNER_BLOCK, t.getFullPath(false),
                                       false),
                  nullptr);
    }
    const auto& owner = b.diagram().getStateOwnerMap().at(t.getHandle());
    EXPECT_EQ(owner.readers().size(), 1U);
    EXPECT_EQ(owner.writers().size(), 1U);

    compile();
    ASSERT_TRUE(reader.getAccessStateInterface(u"")->connectToOwnerBlock());
    ASSERT_TRUE(writer.getAccessStateInterface(u"")->connectToOwnerBlock());
    vntest::SimulationStepper sim(b);
    vnSimBlock_tag* R = sim.record(S);
    ASSERT_NE(R, nullptr);
    attach(*R);
    auto* exec = dynamic_cast<PrevZcSignStateAccessExecInfo*>(writer.getAccessStateInterface(u"")->getStateAccessExecInfo());
    ASSERT_NE(exec, nullptr);
    EXPECT_EQ(exec->getSubsystem(), R);
    EXPECT_EQ(exec->getNumStateElements(), 1);

    std::unique_ptr<VNExecBlock> readExec(reader.CreateExecutionBlock());
    std::unique_ptr<VNExecBlock> writeExec(writer.CreateExecutionBlock());
    std::uint8_t in = 0;
    std::uint8_t got = 7;
    vnSimPortSignal inSignal;
    inSignal.address = &in;
    inSignal.elementSize = 1;
    vnSimPortSignal outSignal;
    outSignal.address = &got;
    outSignal.elementSize = 1;
    writeExec->inputs = &inSignal;
    writeExec->numInputs = 1;
    readExec->outputs = &outSignal;
    readExec->numOutputs = 1;
    for (std::uint8_t value : {std::uint8_t{1}, std::uint8_t{0}, std::uint8_t{1}}) {
        in = value;
        writeExec->Output(0);
        EXPECT_EQ(prev, value);
        got = 7;
        readExec->Output(0);
        EXPECT_EQ(got, value);
    }
}

} // namespace

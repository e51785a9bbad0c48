// The simulation stepper and the run-time signals of simulation records.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "platform/testing/TestBlock.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Adds one to its input, logging each step's kind.
class Increment final : public VNExecBlock {
public:
    Increment(VNBlock* owner, std::vector<std::string>& log) : VNExecBlock(owner), mLog(log) {}
    void Output(int) override
    {
        mLog.push_back("output " + std::to_string(timeStepKind));
        const vnSimPortSignal* in = getInputSignal(0);
        const vnSimPortSignal* out = getOutputSignal(0);
        if (in != nullptr && in->address != nullptr && out != nullptr) {
            *static_cast<double*>(out->address) = *static_cast<const double*>(in->address) + 1.0;
        }
    }
    void Update(int) override { mLog.push_back("update"); }

private:
    std::vector<std::string>& mLog;
};

class IncrementBlock final : public vntest::TestBlock {
public:
    IncrementBlock(VnBlockContext* context, std::vector<std::string>& log)
        : vntest::TestBlock(DIFFERENCE_BLOCK, context), mLog(log)
    {}
    VNBlock* Clone() const override { return new IncrementBlock(getBlockContext(), mLog); }
    VNExecBlock* CreateExecutionBlock() override { return new Increment(this, mLog); }

private:
    std::vector<std::string>& mLog;
};

TEST(SimulationStepper, OutputStepsThenUpdateStepsOverWiredBuffers)
{
    std::vector<std::string> log;
    vntest::DiagramBuilder b;
    auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    auto& inc = b.adopt(std::make_unique<IncrementBlock>(&b.blockContext(), log), u"Inc");
    inc.setGrNumInputPorts(1);
    inc.setGrNumOutputPorts(1);
    b.connect(src, 0, inc, 0);
    b.setWidth(src, false, 0, 3);
    b.compile();
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);

    ASSERT_NE(sim.record(inc), nullptr);
    ASSERT_NE(sim.record(inc)->getInputSignal(0), nullptr);
    EXPECT_EQ(sim.record(inc)->getInputSignal(0)->address, sim.outputBuffer(src, 0));
    ASSERT_NE(sim.record(src)->getOutputSignal(0), nullptr);
    EXPECT_EQ(sim.record(src)->getOutputSignal(0)->currentWidth(), 3);
    EXPECT_EQ(sim.record(src)->getOutputSignal(0)->elementSize, sizeof(double));
    EXPECT_EQ(sim.record(src)->execBlock, nullptr); // a plain record
    sim.setOutput<double>(src, 0, {2.0, 5.0, 7.0, 9.0}); // only three fit
    sim.step(0.5);
    EXPECT_EQ(*sim.output<double>(inc, 0), 3.0);
    EXPECT_EQ(sim.record(inc)->currentTime, 0.5);
    sim.step(0.6, vnSimBlock_tag::MINOR_TIME_STEP);
    EXPECT_EQ(log, (std::vector<std::string>{"output 1", "update", "output 0"}));
    EXPECT_EQ(sim.getNumSteps(), 2);
    EXPECT_EQ(sim.outputBuffer(inc, 1), nullptr);
}

// A non-virtual subsystem runs as one unit where its record stands in the root's order, and its
// Outport's input is carried out to its output before the next root block runs: the block after it
// sees this step's value, not the last one's.
TEST(SimulationStepper, ASubsystemRunsAsOneUnitAndItsOutputsReachTheNextBlockInTheSameStep)
{
    std::vector<std::string> log;
    vntest::DiagramBuilder b;
    auto ss = b.subsystem(u"S", 0, 1);
    auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1, ss.graph);
    auto& inner = b.adopt(std::make_unique<IncrementBlock>(&b.blockContext(), log), u"Inner", ss.graph);
    inner.setGrNumInputPorts(1);
    inner.setGrNumOutputPorts(1);
    auto& after = b.adopt(std::make_unique<IncrementBlock>(&b.blockContext(), log), u"After");
    after.setGrNumInputPorts(1);
    after.setGrNumOutputPorts(1);
    b.connect(src, 0, inner, 0);
    b.connect(inner, 0, *ss.outport(0), 0);
    b.connect(*ss.block, 0, after, 0);
    b.compile();
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);

    for (const double v : {2.0, 10.0}) {
        sim.setOutput<double>(src, 0, {v});
        sim.step(0.0);
        EXPECT_EQ(*sim.output<double>(inner, 0), v + 1);
        EXPECT_EQ(*sim.output<double>(*ss.block, 0), v + 1) << "carried out";
        EXPECT_EQ(*sim.output<double>(after, 0), v + 2) << "read in the same step";
    }
    // Outputs of both, then both updates, in the root's order (the subsystem's contents first).
    EXPECT_EQ(log, (std::vector<std::string>{"output 1", "output 1", "update", "update", "output 1", "output 1",
                                             "update", "update"}));
}

// The root system's record has the model's root input buffers as its input signals, by port
// number, and is the record the execution diagram answers for the root subsystem.
TEST(SimulationStepper, TheRootSystemsInputsAreTheRootInputBuffers)
{
    vntest::DiagramBuilder b;
    auto& in1 = b.add(INPORT_BLOCK, u"In1", 0, 1);
    auto& in2 = b.add(INPORT_BLOCK, u"In2", 0, 1);
    b.setWidth(in2, false, 0, 3);
    b.compile();
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);
    const vnSimBlock_tag* root = b.executionDiagram().getRootSystemRecord();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(b.executionDiagram().getSimBlockForBlock(&b.rootSubsystem()), root);
    ASSERT_EQ(root->numInputs, 2);
    EXPECT_EQ(root->getInputSignal(0)->address, sim.model().getRootInputBuffer(&in1));
    EXPECT_EQ(root->getInputSignal(1)->address, sim.model().getRootInputBuffer(&in2));
    sim.setRootInput<double>(in2, {1.0, 2.0, 3.0});
    double copied[3] = {};
    vnSimBlock_tag::UCopy(root, 1, copied, 3, 0);
    EXPECT_EQ(copied[2], 3.0);
}

// An input that reads more elements than its source puts out stops the layout with a diagnostic;
// one that reads as many or fewer is laid out.
TEST(SimulationStepper, AnInputWiderThanItsSourceStopsTheLayout)
{
    struct Case {
        int sourceWidth;
        int readerWidth;
        bool refused;
    };
    for (const Case c : {Case{1, 3, true}, Case{3, 3, false}, Case{4, 2, false}, Case{2, 5, true}}) {
        std::vector<std::string> log;
        vntest::DiagramBuilder b;
        auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
        auto& reader = b.adopt(std::make_unique<IncrementBlock>(&b.blockContext(), log), u"R");
        reader.setGrNumInputPorts(1);
        reader.setGrNumOutputPorts(1);
        b.connect(src, 0, reader, 0);
        b.setWidth(src, false, 0, c.sourceWidth);
        b.setWidth(reader, true, 0, c.readerWidth);
        b.compile();
        b.createExecutionBlocks();
        std::string refusal;
        try {
            vntest::SimulationStepper sim(b);
        } catch (const vnsv::except::DiagnosticException& e) {
            refusal = e.get_message_id().getName();
        }
        EXPECT_EQ(refusal, c.refused ? "Vantric:Engine:InputWiderThanSource" : "") << c.sourceWidth << " " << c.readerWidth;
    }
}

// Copies its whole input (its compiled width) to its output.
class CopyAll final : public VNExecBlock {
public:
    using VNExecBlock::VNExecBlock;
    void Output(int) override
    {
        const int n = getOwningBlock()->getCompInputPortWidth(0);
        const auto* in = static_cast<const double*>(getInputSignal(0)->address);
        std::copy(in, in + n, static_cast<double*>(getOutputSignal(0)->address));
    }
};

class CopyAllBlock final : public vntest::TestBlock {
public:
    CopyAllBlock() : vntest::TestBlock(DIFFERENCE_BLOCK) {}
    VNBlock* Clone() const override { return new CopyAllBlock(); }
    VNExecBlock* CreateExecutionBlock() override { return new CopyAll(this); }
};

// A virtual bus of two sources (two elements and one) reaches its reader whole: every element from
// its own source, in input order, at every step.
TEST(SimulationStepper, AVirtualBusOfSeveralSourcesReachesItsReaderWhole)
{
    vntest::DiagramBuilder b;
    auto& a = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& c = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    auto& bus = b.block(MUX_BLOCK, u"Bus", 2, 1);
    bus.setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, true);
    auto& reader = b.adopt(std::make_unique<CopyAllBlock>(), u"R");
    reader.setGrNumInputPorts(1);
    reader.setGrNumOutputPorts(1);
    b.connect(a, 0, bus, 0);
    b.connect(c, 0, bus, 1);
    b.connect(bus, 0, reader, 0);
    b.setWidth(a, false, 0, 2);
    b.setWidth(reader, true, 0, 3);
    b.setWidth(reader, false, 0, 3);
    b.compile();
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);
    for (const double v : {1.0, 5.0}) {
        sim.setOutput<double>(a, 0, {v, v + 1});
        sim.setOutput<double>(c, 0, {-v});
        sim.step(0.0);
        const double* y = sim.output<double>(reader, 0);
        EXPECT_EQ((std::vector<double>(y, y + 3)), (std::vector<double>{v, v + 1, -v}));
    }
}

TEST(SimBlockSignals, UCopyCopiesElementsOfTheTypeAndNothingWithoutData)
{
    std::int16_t data[] = {1, 2, 3};
    vnSimPortSignal inputs[2];
    inputs[1].address = data;
    inputs[1].elementSize = sizeof(std::int16_t);
    vnSimBlock_tag source;
    source.inputs = inputs;
    source.numInputs = 2;
    std::int16_t out[3] = {9, 9, 9};
    vnSimBlock_tag::UCopy(&source, 1, out, 2, 4); // int16
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(out[2], 9);
    for (int port : {-1, 0, 2}) {
        vnSimBlock_tag::UCopy(&source, port, out, 3, 4);
    }
    vnSimBlock_tag::UCopy(nullptr, 1, out, 3, 4);
    vnSimBlock_tag::UCopy(&source, 1, out, 0, 4);
    EXPECT_EQ(out[2], 9);
    EXPECT_EQ(vnuDataTypeElementSize(0), 8U);
    EXPECT_EQ(vnuDataTypeElementSize(8), 1U);
    EXPECT_EQ(vnuDataTypeElementSize(7), 4U);
    EXPECT_EQ(vnuDataTypeElementSize(200), 8U);
    const int dims[] = {2, 3};
    vnSimPortSignal outputs[2];
    outputs[0].currentDims = dims;
    outputs[0].numCurrentDims = 2;
    source.outputs = outputs;
    source.numOutputs = 2;
    EXPECT_EQ(source.getOutputSignal(0)->currentWidth(), 6);
    EXPECT_EQ(source.getOutputSignal(1)->currentWidth(), 0); // fixed size
    EXPECT_EQ(source.getOutputSignal(2), nullptr);
}

} // namespace

// A stepper belongs to one compilation: a new compile, new execution blocks or an edit end it.
TEST(SimulationStepper, AStepperDoesNotOutliveItsCompilation)
{
    vntest::DiagramBuilder b;
    auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    auto& dst = b.block(TOWORKSPACE_BLOCK, u"Dst", 1, 0);
    b.connect(src, 0, dst, 0);
    const auto stale = [&](const std::function<void()>& end) {
        b.compile();
        b.createExecutionBlocks();
        vntest::SimulationStepper sim(b);
        sim.step(0.0);
        end();
        EXPECT_THROW(sim.step(0.1), std::logic_error);
        EXPECT_THROW(sim.record(src), std::logic_error);
        EXPECT_THROW(sim.setOutput<double>(src, 0, {1.0}), std::logic_error);
        EXPECT_EQ(sim.getNumSteps(), 1);
    };
    stale([&] { b.compile(); });
    stale([&] { b.createExecutionBlocks(); });
    stale([&] { b.disconnect(dst, 0); });
}

TEST(SimulationStepper, EveryBufferStartsOnTheSame256ByteGrid)
{
    // Copies between two buffers a few bytes past a whole number of pages apart run many times
    // slower; buffers of widths that make the heap put them there one after the other.
    vntest::DiagramBuilder b;
    auto& in = b.block(INPORT_BLOCK, u"In1", 0, 1);
    auto& wide = b.block(CONSTANT_BLOCK, u"Wide", 0, 1);
    auto& narrow = b.block(CONSTANT_BLOCK, u"Narrow", 0, 1);
    auto& mid = b.block(DIFFERENCE_BLOCK, u"Mid", 1, 1);
    auto& out = b.block(OUTPORT_BLOCK, u"Out1", 1, 0);
    b.connect(wide, 0, mid, 0);
    b.connect(mid, 0, out, 0);
    b.setWidth(in, false, 0, 4096);
    b.setWidth(wide, false, 0, 4096);
    b.setWidth(narrow, false, 0, 1);
    b.setWidth(mid, false, 0, 4096);
    b.setWidth(out, true, 0, 4096);
    b.compile();
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);

    const auto offset = [](const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 256; };
    for (const VNBlock* block : {&in, &wide, &narrow, &mid}) {
        ASSERT_NE(sim.outputBuffer(*block, 0), nullptr);
        EXPECT_EQ(offset(sim.outputBuffer(*block, 0)), 0U);
    }
    ASSERT_NE(sim.model().getRootInputBuffer(&in), nullptr);
    EXPECT_EQ(offset(sim.model().getRootInputBuffer(&in)), 0U);
    ASSERT_NE(sim.rootOutput<double>(out), nullptr);
    EXPECT_EQ(offset(sim.rootOutput<double>(out)), 0U);
    // The wide buffers hold all their elements, zeroed.
    const double* w = sim.output<double>(wide, 0);
    EXPECT_EQ(w[0], 0.0);
    EXPECT_EQ(w[4095], 0.0);
}

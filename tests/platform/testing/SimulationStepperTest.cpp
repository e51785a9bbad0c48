// The simulation stepper and the run-time signals of simulation records.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "platform/testing/TestBlock.hpp"

#include <gtest/gtest.h>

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

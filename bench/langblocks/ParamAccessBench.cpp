// Time and allocations of the Parameter Reader's and Parameter Writer's output steps, which hand
// the read or write of one scalar parameter to the engine's run-time access object in every
// simulation step, beside a bare memcpy of the same element between the same two places, measured
// in the same iterations.
//
// Per benchmark: time per output step (timed in batches), the ratio of the step to the bare copy,
// and the heap allocations of the measured steps per step.

#include "bench/langblocks/OutputStepMeasure.hpp"
#include "langblocks/state_rw/ParamAccessorBlock.hpp"
#include "platform/blockdiagram/paramengine/vnParam.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Moves one double between the parameter and the execution block's port.
class ScalarParamAccess : public vnRunTimeParamAccess {
public:
    double value = 1.5;
    void read(VNExecBlock* exec) override { exec->UCopy(0, &value, 1, sizeof(double)); }
    void write(VNExecBlock* exec) override { value = *static_cast<const double*>(exec->getInputSignal(0)->address); }
};

void BM_ParamAccessOutput(benchmark::State& state)
{
    const bool writer = state.range(0) != 0;
    lbtest::LangBlocksHost host;
    vntest::DiagramBuilder& b = host.builder();
    auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    VNBlock& block = writer ? b.add(PARAMWRITER_BLOCK, u"W", 1, 0) : b.add(PARAMREADER_BLOCK, u"R", 0, 1);
    if (writer) {
        b.connect(src, 0, block, 0);
    }
    b.compile();
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);
    sim.setOutput<double>(src, 0, {2.5});
    auto* exec = dynamic_cast<ParamAccessorExecBlock*>(sim.record(block)->execBlock);
    auto access = std::make_shared<ScalarParamAccess>();
    exec->setRunTimeParamAccess(access);
    // The bare copy moves the element between the same two places the step moves it between.
    double* port = writer ? sim.output<double>(src, 0) : sim.output<double>(block, 0);
    if (writer) {
        lbbench::measureOutputStep(state, exec, port, &access->value, 1);
    } else {
        lbbench::measureOutputStep(state, exec, &access->value, port, 1);
    }
    const double expected = writer ? 2.5 : 1.5;
    const double got = writer ? access->value : *sim.output<double>(block, 0);
    if (got != expected) {
        state.SkipWithError("the output step moved nothing");
    }
}

BENCHMARK(BM_ParamAccessOutput)->ArgName("writer")->Arg(0)->Arg(1);

} // namespace

// Time and allocations of InportExecBlock::Output, the copy of a subsystem's data input into its
// Inport's output that runs in every simulation step, for inputs of 1 to 4096 double elements,
// beside a bare memcpy of the same elements between the same two buffers, measured in the same
// iterations.
//
// Per benchmark: time per output step (timed in batches), the ratio of the step to the bare copy,
// and the heap allocations of the measured steps per step.

#include "langblocks/subsys/InportBlock.hpp"
#include "bench/langblocks/OutputStepMeasure.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_InportOutput(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    vntest::ScopedEngineContexts contexts;
    lbtest::LangBlocksHost host;
    vntest::DiagramBuilder& b = host.builder();
    auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    auto ss = b.subsystem(u"S", 1, 0);
    auto& inport = *ss.inport(0);
    b.connect(src, 0, *ss.block, 0);
    b.setWidth(src, false, 0, width);
    b.setWidth(*ss.block, true, 0, width);
    b.setWidth(inport, false, 0, width);
    b.compile();
    inport.setCompOutputPortDataType(0, 0);
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);
    sim.setOutput<double>(src, 0, std::vector<double>(static_cast<std::size_t>(width), 1.5));
    VNExecBlock* exec = sim.record(inport)->execBlock;
    const double* in = sim.output<double>(src, 0);
    lbbench::measureOutputStep(state, exec, in, sim.output<double>(inport, 0), static_cast<std::size_t>(width));
    if (*sim.output<double>(inport, 0) != 1.5) {
        state.SkipWithError("the output step copied nothing");
    }
}

BENCHMARK(BM_InportOutput)->Arg(1)->Arg(64)->Arg(4096);

} // namespace

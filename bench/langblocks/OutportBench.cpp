// Time and allocations of OutportExecBlock::Output, the copy of a root Outport's input into the
// model's root output slot that runs in every simulation step, for inputs of 1 to 4096 double
// elements, beside a bare memcpy of the same elements between the same two buffers, measured in the
// same iterations.
//
// Per benchmark: time per output step (timed in batches), the ratio of the step to the bare copy,
// and the heap allocations of the measured steps per step.

#include "langblocks/subsys/OutportBlock.hpp"
#include "bench/langblocks/OutputStepMeasure.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_OutportOutput(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    vntest::ScopedEngineContexts contexts;
    lbtest::LangBlocksHost host;
    vntest::DiagramBuilder& b = host.builder();
    auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    auto& outport = dynamic_cast<OutportBlock&>(b.add(OUTPORT_BLOCK, u"Out1", 1, 0, &b.root()));
    b.connect(src, 0, outport, 0);
    b.setWidth(src, false, 0, width);
    b.setWidth(outport, true, 0, width);
    b.compile();
    src.setCompOutputPortDataType(0, 0);
    outport.setCompInputPortDataType(0, 0);
    outport.setCompInputPortComplexSignal(0, 0);
    outport.DoPostPropagationTasks();
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);
    sim.setOutput<double>(src, 0, std::vector<double>(static_cast<std::size_t>(width), 1.5));
    VNExecBlock* exec = sim.record(outport)->execBlock;
    const double* in = sim.output<double>(src, 0);
    // The recording engine context logs every call; the measured step must not pay for that log.
    contexts.engine.rec.quiet("getRootOutputBuffer");
    lbbench::measureOutputStep(state, exec, in, static_cast<double*>(sim.model().getRootOutputBuffer(&outport)), static_cast<std::size_t>(width));
    if (*sim.rootOutput<double>(outport) != 1.5) {
        state.SkipWithError("the output step copied nothing");
    }
}

BENCHMARK(BM_OutportOutput)->Arg(1)->Arg(64)->Arg(4096);

} // namespace

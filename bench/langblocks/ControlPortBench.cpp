// Time and allocations of ControlPortExecBlock::Output, the copy of a subsystem's control input
// into its control port's output that runs in every simulation step, for control inputs of 1 to
// 4096 double elements, beside a bare memcpy of the same elements between the same two buffers,
// measured in the same iterations.
//
// Per benchmark: time per output step (timed in batches), the ratio of the step to the bare copy,
// and the heap allocations of the measured steps per step.

#include "langblocks/ctrlport/ControlPortBlock.hpp"
#include "bench/langblocks/OutputStepMeasure.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_ControlPortOutput(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    lbtest::HookLog log;
    lbtest::LangBlocksHost host;
    vntest::DiagramBuilder& b = host.builder();
    b.factories().set(ENABLEPORT_BLOCK, lbtest::controlPortFactory(log));
    auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    auto ss = b.subsystem(u"S", 0, 0);
    auto& port = dynamic_cast<ControlPortBlock&>(b.addControlPort(ss, CONTROLPORT_ENABLE, 1));
    b.connect(src, 0, *ss.block, 0);
    b.setWidth(src, false, 0, width);
    b.setWidth(port, false, 0, width);
    b.compile();
    port.setCompOutputPortDataType(0, 0);
    port.postSubsysSetCompInputPortDimsFcn(ss.block, 0, nullptr);
    b.createExecutionBlocks();
    vntest::SimulationStepper sim(b);
    sim.setOutput<double>(src, 0, std::vector<double>(static_cast<std::size_t>(width), 1.5));
    VNExecBlock* exec = sim.record(port)->execBlock;
    const double* in = sim.output<double>(src, 0);
    lbbench::measureOutputStep(state, exec, in, sim.output<double>(port, 0), static_cast<std::size_t>(width));
    if (*sim.output<double>(port, 0) != 1.5) {
        state.SkipWithError("the output step copied nothing");
    }
}

BENCHMARK(BM_ControlPortOutput)->Arg(1)->Arg(64)->Arg(4096);

} // namespace


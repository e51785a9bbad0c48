// The Assertion block's output step in a built diagram (Src -> A, every element passing) beside a
// plain loop that tests the same buffer for a zero element. Each iteration times a batch of steps
// and a batch of plain tests between the same kind of clock reads (the allocation counter is read
// outside both); the counters give the time per step, the loop's time, their ratio and the heap
// allocations per step. With streaming on, the verdicts written are cleared after each batch outside
// the timed parts (the repository keeps them for tests; its room is kept).

#include "langblocks/non_virtual_blks/AssertionBlk.hpp"
#include "platform/blockdiagram/streamqueue/StreamQueue.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/SimulationStepper.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// The plain test: true when one element is zero.
bool plainFails(const double* u, int n)
{
    for (int i = 0; i < n; ++i) {
        if (u[i] == 0.0) {
            return true;
        }
    }
    return false;
}

void BM_AssertionOutput(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const bool streaming = state.range(1) != 0;
    vntest::ScopedEngineContexts ctx;
    vnfeature::ScopedValue verify(*VNFEAT_VerifyResultForAssert, streaming ? 1 : 0);
    sgv::Repository::instance().clear();
    lbtest::LangBlocksHost host(u"m");
    vntest::DiagramBuilder& b = host.builder();
    VNBlock& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1);
    auto& a = dynamic_cast<AssertionBlock&>(b.add(ASSERTION_BLOCK, u"A", 1, 0));
    b.connect(src, 0, a, 0);
    b.setWidth(src, false, 0, width);
    b.setWidth(a, true, 0, width);
    b.compile();
    src.setCompOutputPortDataType(0, 0);
    a.setCompInputPortDataType(0, 0);
    a.CheckPrmsAndCreateDlgPrmCache(static_cast<vnEvalParamsSimulationMode>(0));
    a.DoPostPropagationTasks();
    b.createExecutionBlocks();
    auto* exec = static_cast<AssertionExecutionBlock*>(b.executionBlockOf(a));
    vntest::SimulationStepper sim(b);
    sim.setOutput<double>(src, 0, std::vector<double>(static_cast<std::size_t>(width), 1.0));
    exec->SetupRuntimeResources();
    const double* u = sim.output<double>(src, 0);

    using Clock = std::chrono::steady_clock;
    // Steps per timed batch: enough that two clock reads are small beside the batch at every width.
    const int batch = std::max(16, 65536 / width);
    double stepSeconds = 0;
    double plainSeconds = 0;
    long allocations = 0;
    // One batch ahead, so that the verdict stream's room is there before anything is counted.
    for (int i = 0; i < batch; ++i) {
        exec->Output(0);
    }
    if (streaming) {
        sgv::Repository::instance().queue(0).samples.clear();
    }
    for (auto _ : state) {
        const long a0 = proptest::heapAllocations();
        const auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i) {
            exec->Output(0);
            benchmark::ClobberMemory();
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < batch; ++i) {
            // The buffer is opaque to the loop, as it is to the block: no test is hoisted.
            benchmark::DoNotOptimize(u);
            benchmark::DoNotOptimize(plainFails(u, width));
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        allocations += proptest::heapAllocations() - a0;
        stepSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        if (streaming) {
            state.PauseTiming();
            sgv::Repository::instance().queue(0).samples.clear();
            state.ResumeTiming();
        }
    }
    exec->CleanupRuntimeResources();
    const double n = static_cast<double>(state.iterations()) * batch;
    state.counters["ns_per_step"] = stepSeconds / n * 1e9;
    state.counters["plain_ns"] = plainSeconds / n * 1e9;
    state.counters["ratio_to_plain"] = plainSeconds > 0 ? stepSeconds / plainSeconds : 0;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / n;
}

BENCHMARK(BM_AssertionOutput)->ArgsProduct({{1, 64, 4096}, {0, 1}})->ArgNames({"width", "sim"});

} // namespace

BENCHMARK_MAIN();

#pragma once
// The measuring loop of the port blocks' output-step benchmarks: each iteration times a batch of
// output steps of the execution block and, beside it, a batch of bare memcpys of the same double
// elements between the same two buffers the step copies between (its input and its output), so
// both sides meet the same addresses, caches and clock reads. The heap allocations of the steps are
// counted outside both timed parts (a memcpy allocates nothing). Reports time per step, the bare
// copy's time, their ratio and allocations per step as counters.

#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>

namespace lbbench {

// Steps per timed batch: enough that two clock reads are small beside the batch at every width.
inline std::size_t stepsPerBatch(std::size_t width)
{
    return std::max<std::size_t>(16, 65536 / std::max<std::size_t>(width, 1));
}

inline void measureOutputStep(benchmark::State& state, VNExecBlock* exec, const double* in, double* out,
                              std::size_t width)
{
    using Clock = std::chrono::steady_clock;
    const std::size_t batch = stepsPerBatch(width);
    double stepSeconds = 0;
    double bareSeconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long a0 = proptest::heapAllocations();
        const auto t0 = Clock::now();
        for (std::size_t i = 0; i < batch; ++i) {
            exec->Output(0);
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
        }
        const auto t1 = Clock::now();
        for (std::size_t i = 0; i < batch; ++i) {
            std::memcpy(out, in, width * sizeof(double));
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        allocations += proptest::heapAllocations() - a0;
        stepSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(batch);
    state.counters["ns_per_step"] = stepSeconds / n * 1e9;
    state.counters["bare_ns"] = bareSeconds / n * 1e9;
    state.counters["ratio_to_bare"] = bareSeconds > 0 ? stepSeconds / bareSeconds : 0;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / n;
}

} // namespace lbbench

#pragma once
// The measuring loop of the port blocks' output-step benchmarks: each iteration times one output
// step of the execution block and, beside it, a bare memcpy of the same double elements from the
// step's input, and counts the heap allocations of the step. Reports time per step, the bare copy's
// time, their ratio and allocations per step as counters.

#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <vector>

namespace lbbench {

inline void measureOutputStep(benchmark::State& state, VNExecBlock* exec, const double* in, std::size_t width)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> bare(width);
    double stepSeconds = 0;
    double bareSeconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const long a0 = proptest::heapAllocations();
        exec->Output(0);
        allocations += proptest::heapAllocations() - a0;
        const auto t1 = Clock::now();
        std::memcpy(bare.data(), in, bare.size() * sizeof(double));
        benchmark::DoNotOptimize(bare.data());
        const auto t2 = Clock::now();
        stepSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ns_per_step"] = stepSeconds / n * 1e9;
    state.counters["bare_ns"] = bareSeconds / n * 1e9;
    state.counters["ratio_to_bare"] = bareSeconds > 0 ? stepSeconds / bareSeconds : 0;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / n;
}

} // namespace lbbench

// Time and allocations of the Discrete-Time Integrator's per-step work: Output() then Update()
// through its execution block, for widths 1, 16 and 1024 and each of the six methods, coverage
// off, in a compiled and set-up Src -> DTI -> Out1 diagram. Beside it, in the same iterations, a
// plain loop computes the same step (y = x + g u; x = y for backward Euler, y = x; x = x + g u for
// forward Euler, y = x + g u; x = y + g u for the trapezoids) on the block's own buffers: its
// input signal, output signal and state work vector. Where two buffers lie in memory decides the
// speed of a wide copy between them, so the loop must copy between the same two the block does.
//
// Per benchmark: time per step, the loop's time per step, their ratio and heap allocations per step.

#include "tests/langblocks/dintg/DintgRunTimeSupport.hpp"
#include "platform/blockdiagram/fixpt/FixptArith.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// out = base + g u over n elements, the one loop every method is made of; out of line, as the
// block's own loop is, so that the two compile alike whatever surrounds them.
[[gnu::noinline]] void addScaled(double* out, const double* base, double g, const double* u, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = base[i] + g * u[i];
    }
}

// One step of the method on the three buffers: the copies as block moves (what a copy loop compiles
// to), the rest as addScaled.
void plainStep(int method, double* y, double* x, const double* u, std::size_t n, double g)
{
    switch (method) {
    case 0:
    case 3:
        std::memmove(y, x, n * sizeof(double));
        addScaled(x, x, g, u, n);
        break;
    case 1:
    case 4:
        addScaled(y, x, g, u, n);
        std::memmove(x, y, n * sizeof(double));
        break;
    default:
        addScaled(y, x, g, u, n);
        addScaled(x, y, g, u, n);
        break;
    }
}

// The per-step figures of a run of `batch` steps per iteration, beside the plain loop; answers the
// number of steps.
double reportSteps(benchmark::State& state, int batch, double stepSeconds, double bareSeconds, long allocations)
{
    const double n = static_cast<double>(state.iterations()) * batch;
    state.counters["ns_per_step"] = stepSeconds / n * 1e9;
    state.counters["bare_ns"] = bareSeconds / n * 1e9;
    state.counters["ratio_to_bare"] = bareSeconds > 0 ? stepSeconds / bareSeconds : 0;
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / n;
    return n;
}

void BM_DintgStep(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int method = static_cast<int>(state.range(1));
    dintgtest::RunSetup setup;
    setup.method = method;
    setup.width = width;
    dintgtest::DintgRun run(setup);
    run.sim->setOutput<double>(run.src, 0, std::vector<double>(static_cast<std::size_t>(width), 1e-9));
    VNExecBlock& exec = run.exec();
    const double* u = run.sim->output<double>(run.src, 0);
    double* y = run.sim->output<double>(run.dti, 0);
    double* x = run.state<double>();
    const auto n = static_cast<std::size_t>(width);
    const double g = *static_cast<const double*>(run.record().getRunTimePrm(0).data); // the block's weight
    double stepSeconds = 0;
    double bareSeconds = 0;
    long allocations = 0;
    // Steps are timed in batches so that reading the clock does not swamp a one-element step; the
    // two batches take turns at going first, so that neither always finds the buffers as the other
    // left them.
    constexpr int kBatch = 64;
    const auto blockBatch = [&] {
        const long a0 = proptest::heapAllocations();
        const auto t0 = Clock::now();
        for (int k = 0; k < kBatch; ++k) {
            exec.Output(0);
            exec.Update(0);
        }
        const auto t1 = Clock::now();
        allocations += proptest::heapAllocations() - a0;
        stepSeconds += std::chrono::duration<double>(t1 - t0).count();
    };
    const auto bareBatch = [&] {
        const auto t0 = Clock::now();
        for (int k = 0; k < kBatch; ++k) {
            plainStep(method, y, x, u, n, g);
            benchmark::DoNotOptimize(y);
            benchmark::DoNotOptimize(x);
            benchmark::ClobberMemory();
        }
        const auto t1 = Clock::now();
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();
    };
    bool blockFirst = true;
    for (auto _ : state) {
        if (blockFirst) {
            blockBatch();
            bareBatch();
        } else {
            bareBatch();
            blockBatch();
        }
        blockFirst = !blockFirst;
    }
    reportSteps(state, kBatch, stepSeconds, bareSeconds, allocations);
}

BENCHMARK(BM_DintgStep)->ArgsProduct({{1, 16, 1024}, {0, 1, 2, 3, 4, 5}});

// The same step on stored integers: backward Euler (y = x + g u; x = y) in int8, int16 and int32
// beside double (type ids 2, 4, 6 and 0), gain 1 (no multiplication) and gain 3, width 16, with the
// fixed-point library's multiplications per step. The output is named in the input's type, so that
// the gain cannot move into the output's slope: at gain 3 every element is multiplied. The plain
// loop does the step in the type on the block's own buffers, taking turns at going first.
template <typename T>
void plainIntStep(T* y, T* x, const T* u, T g, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        y[i] = static_cast<T>(x[i] + g * u[i]);
    }
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = y[i];
    }
}

template <typename T>
void runTypedStep(benchmark::State& state, int type, const char* typeName)
{
    const int gain = static_cast<int>(state.range(0));
    constexpr int kWidth = 16;
    dintgtest::RunSetup setup;
    setup.method = 1;
    setup.width = kWidth;
    setup.type = type;
    setup.outType = typeName;
    setup.gain = {static_cast<double>(gain)};
    setup.period = 1.0;
    dintgtest::DintgRun run(setup);
    // Small inputs, so that neither side overflows over the run.
    run.sim->setOutput<T>(run.src, 0, std::vector<T>(kWidth, T(0)));
    VNExecBlock& exec = run.exec();
    const T* u = run.sim->output<T>(run.src, 0);
    T* y = run.sim->output<T>(run.dti, 0);
    T* x = run.state<T>();
    double stepSeconds = 0;
    double bareSeconds = 0;
    long allocations = 0;
    std::uint64_t multiplies = 0;
    constexpr int kBatch = 64;
    const auto blockBatch = [&] {
        const long a0 = proptest::heapAllocations();
        const std::uint64_t m0 = fxpMultiplyCallCount();
        const auto t0 = Clock::now();
        for (int k = 0; k < kBatch; ++k) {
            exec.Output(0);
            exec.Update(0);
        }
        const auto t1 = Clock::now();
        multiplies += fxpMultiplyCallCount() - m0;
        allocations += proptest::heapAllocations() - a0;
        stepSeconds += std::chrono::duration<double>(t1 - t0).count();
    };
    const auto bareBatch = [&] {
        const auto t0 = Clock::now();
        for (int k = 0; k < kBatch; ++k) {
            plainIntStep<T>(y, x, u, static_cast<T>(gain), kWidth);
            benchmark::DoNotOptimize(y);
            benchmark::DoNotOptimize(x);
            benchmark::ClobberMemory();
        }
        const auto t1 = Clock::now();
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();
    };
    bool blockFirst = true;
    for (auto _ : state) {
        if (blockFirst) {
            blockBatch();
            bareBatch();
        } else {
            bareBatch();
            blockBatch();
        }
        blockFirst = !blockFirst;
    }
    const double n = reportSteps(state, kBatch, stepSeconds, bareSeconds, allocations);
    state.counters["fxpMultiply_per_step"] = static_cast<double>(multiplies) / n;
    if (type != 0 && gain != 1 && multiplies == 0) {
        // The gain-1 line reads this counter as "no multiplication": it must see the ones made.
        state.SkipWithError("no multiplication counted at a gain other than 1");
    }
}

void BM_DintgTypedStep_double(benchmark::State& state) { runTypedStep<double>(state, 0, nullptr); }
void BM_DintgTypedStep_int8(benchmark::State& state) { runTypedStep<std::int8_t>(state, 2, "int8"); }
void BM_DintgTypedStep_int16(benchmark::State& state) { runTypedStep<std::int16_t>(state, 4, "int16"); }
void BM_DintgTypedStep_int32(benchmark::State& state) { runTypedStep<std::int32_t>(state, 6, "int32"); }

BENCHMARK(BM_DintgTypedStep_double)->Arg(1)->Arg(3);
BENCHMARK(BM_DintgTypedStep_int8)->Arg(1)->Arg(3);
BENCHMARK(BM_DintgTypedStep_int16)->Arg(1)->Arg(3);
BENCHMARK(BM_DintgTypedStep_int32)->Arg(1)->Arg(3);

} // namespace

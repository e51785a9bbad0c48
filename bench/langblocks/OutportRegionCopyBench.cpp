// Time and allocations of the Outport's region copies, which fill an output buffer from an initial
// value whenever the engine initialises or resets a disabled output: a full real copy, a real
// scalar expanded into a complex buffer, and a scalar converted to another type, for 1 to 4096
// elements, each beside a plain element loop doing the same in the same iterations.
//
// Per benchmark: time per copy, the plain loop's time, their ratio and heap allocations per copy.

#include "langblocks/subsys/OutportBlock.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Runs the two callables back to back in every iteration, so both meet the same machine conditions
// and their ratio stays meaningful even if the clock speed drifts during the run. Taking them as
// template parameters lets the compiler inline the lambdas, so no indirect call is added to either
// side.
template <class Copy, class Plain>
void measure(benchmark::State& state, Copy copy, Plain plain)
{
    double copySeconds = 0;
    double plainSeconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const long a0 = proptest::heapAllocations();
        copy();
        // The counter is read again before plain() runs, so an allocation made by the plain loop
        // can't be charged to the copy.
        allocations += proptest::heapAllocations() - a0;
        // One clock reading ends the copy's span and starts the plain loop's, so no time falls
        // between the two.
        const auto t1 = Clock::now();
        plain();
        const auto t2 = Clock::now();
        copySeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // The totals cover all iterations. For example, 0.002 s over 1000 iterations gives 0.002 /
    // 1000 * 1e9 = 2000 ns per copy.
    const double n = static_cast<double>(state.iterations());
    state.counters["ns_per_copy"] = copySeconds / n * 1e9;
    state.counters["plain_ns"] = plainSeconds / n * 1e9;
    // A plain loop too short for the clock to register would give a zero divisor, so the ratio is
    // then reported as 0.
    state.counters["ratio_to_plain"] = plainSeconds > 0 ? copySeconds / plainSeconds : 0;
    state.counters["allocs_per_copy"] = static_cast<double>(allocations) / n;
}

void BM_OutportRegionCopyReal(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    std::vector<double> src(static_cast<std::size_t>(width), 1.5);
    std::vector<double> dst(src.size());
    std::vector<double> bare(src.size());
    measure(
        state,
        [&] {
            // Source and destination have the same width and are both real, so no imaginary fill
            // value is passed. The buffers go in as raw char pointers, which is why the element
            // size must match the vectors' type.
            OutportBlock::CopyRegionForOutportWithSameDataType(reinterpret_cast<char*>(dst.data()), false, width,
                                                               sizeof(double), nullptr,
                                                               reinterpret_cast<const char*>(src.data()), false,
                                                               width, true);
            benchmark::DoNotOptimize(dst.data());
        },
        [&] {
            for (std::size_t i = 0; i < src.size(); ++i) {
                bare[i] = src[i];
            }
            benchmark::DoNotOptimize(bare.data());
        });
}

void BM_OutportRegionCopyScalarIntoComplex(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const double value = 2.5;
    const double fill = 0.0;
    // A complex element takes two neighbouring doubles, real part first, so width 4 needs 8
    // doubles.
    std::vector<double> dst(2 * static_cast<std::size_t>(width));
    std::vector<double> bare(dst.size());
    measure(
        state,
        [&] {
            // The source is a single real value (width 1) and the destination has width complex
            // elements. The size passed is that of one double, not of the pair.
            OutportBlock::CopyRegionForOutportWithSameDataType(reinterpret_cast<char*>(dst.data()), true, width,
                                                               sizeof(double), &fill,
                                                               reinterpret_cast<const char*>(&value), false, 1,
                                                               false);
            benchmark::DoNotOptimize(dst.data());
        },
        [&] {
            // Steps by whole pairs: with width 2 the buffer becomes 2.5, 0, 2.5, 0.
            for (std::size_t i = 0; i < bare.size(); i += 2) {
                bare[i] = value;
                bare[i + 1] = fill;
            }
            benchmark::DoNotOptimize(bare.data());
        });
}

void BM_OutportRegionCopyConvertedScalar(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const double value = 3.0;
    std::vector<std::int16_t> dst(static_cast<std::size_t>(width));
    std::vector<std::int16_t> bare(dst.size());
    measure(
        state,
        [&] {
            // The two type codes must match the real types behind the char pointers: a double
            // source and int16 elements. The value 3.0 fits int16 exactly, so neither rounding nor
            // saturation enters the comparison.
            OutportBlock::CopyRegionForOutportFromScalarValueWithDifferentDataType(
                nullptr, reinterpret_cast<char*>(dst.data()), false, VN_DTYPE_INT16, width,
                reinterpret_cast<const char*>(&value), false, VN_DTYPE_DOUBLE);
            benchmark::DoNotOptimize(dst.data());
        },
        [&] {
            for (auto& e : bare) {
                e = static_cast<std::int16_t>(value);
            }
            benchmark::DoNotOptimize(bare.data());
        });
}

BENCHMARK(BM_OutportRegionCopyReal)->Arg(1)->Arg(64)->Arg(4096);
BENCHMARK(BM_OutportRegionCopyScalarIntoComplex)->Arg(1)->Arg(64)->Arg(4096);
BENCHMARK(BM_OutportRegionCopyConvertedScalar)->Arg(1)->Arg(64)->Arg(4096);

} // namespace

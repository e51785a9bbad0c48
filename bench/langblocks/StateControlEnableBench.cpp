// Time and allocations of StateConfiguratorBlockMgr::CheckEnableHigh, the test of a synchronous
// enable signal that runs before every update of an enabled subsystem under synchronous semantics,
// for a double signal (decided in place) and an int8 signal (asked of the data-type table), beside a
// plain "value > 0" test of the same elements measured in the same iterations.
//
// Per benchmark: time per test, the ratio to the plain test, and heap allocations per test.

#include "langblocks/config/StateConfiguratorBlockMgr.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace {

constexpr int kBatch = 256;

template <class T>
void measure(benchmark::State& state, int dataType)
{
    using Clock = std::chrono::steady_clock;
    lbtest::LangBlocksHost host;
    vnSimBlock_tag record;
    record.block = &host.builder().block(CONSTANT_BLOCK, u"S", 0, 1);
    std::vector<T> values(kBatch);
    for (int i = 0; i < kBatch; ++i) {
        values[static_cast<std::size_t>(i)] = static_cast<T>(i % 3 - 1); // -1, 0, 1, ...
    }
    double testSeconds = 0;
    double plainSeconds = 0;
    long allocations = 0;
    long high = 0;
    long plainHigh = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const long a0 = proptest::heapAllocations();
        for (const T& v : values) {
            high += StateConfiguratorBlockMgr::CheckEnableHigh(&record, &v, dataType) ? 1 : 0;
        }
        allocations += proptest::heapAllocations() - a0;
        const auto t1 = Clock::now();
        for (const T& v : values) {
            benchmark::DoNotOptimize(v);
            plainHigh += v > 0 ? 1 : 0;
        }
        const auto t2 = Clock::now();
        testSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    if (high != plainHigh) {
        state.SkipWithError("the enable test and the plain test disagree");
    }
    const double n = static_cast<double>(state.iterations()) * kBatch;
    state.counters["ns_per_test"] = testSeconds / n * 1e9;
    state.counters["plain_ns"] = plainSeconds / n * 1e9;
    state.counters["ratio_to_plain"] = plainSeconds > 0 ? testSeconds / plainSeconds : 0;
    state.counters["allocs_per_test"] = static_cast<double>(allocations) / n;
}

void BM_CheckEnableHighDouble(benchmark::State& state)
{
    measure<double>(state, VN_DTYPE_DOUBLE);
}

void BM_CheckEnableHighInt8(benchmark::State& state)
{
    measure<std::int8_t>(state, VN_DTYPE_INT8);
}

BENCHMARK(BM_CheckEnableHighDouble);
BENCHMARK(BM_CheckEnableHighInt8);

} // namespace

// Time and allocations of SignalTypeConversionExecBlock::Output (a non-virtual signal type
// conversion block's simulation step) on signals of 1 and 4096 doubles, beside a plain memcpy of the
// same bytes between the same two buffers (the block's input and output signals), measured in the
// same run. The buffers are signal buffers as a running model has them (vnSignalBuffer).
// Counters: ratio (Output time over memcpy time), allocs_per_run (heap allocations per Output).

#include "langblocks/fcncall/CreateCoreDefaultSignalTypeConversionBlock.hpp"
#include "langblocks/fcncall/SignalTypeConversionExecBlock.hpp"
#include "platform/blockdiagram/blockcore/vnSignalBuffer.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class BenchConversion final : public NonVirtualSignalTypeConversionBlock {
public:
    BenchConversion(InternalBlockTypeEnum type, VnBlockContext* context)
        : NonVirtualSignalTypeConversionBlock(type, context)
    {
    }
    VNBlock* Clone() const override { return new BenchConversion(*this); }
};

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void BM_ConversionOutput(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    std::unique_ptr<BenchConversion> block(CreateCoreDefaultSignalTypeConversionBlock<BenchConversion>(
        DATATYPECONVERSION_BLOCK, "Conversion", nullptr, nullptr, nullptr));
    block->getCompInputPortRecord(0).dims = VnDims(width);
    block->getCompOutputPortRecord(0).dims = VnDims(width);
    std::unique_ptr<VNExecBlock> exec(block->CreateExecutionBlock());
    vnSignalBuffer in(static_cast<std::size_t>(width), 1.5);
    vnSignalBuffer out(static_cast<std::size_t>(width), 0.0);
    vnSimPortSignal input{in.data(), sizeof(double), nullptr, 0};
    vnSimPortSignal output{out.data(), sizeof(double), nullptr, 0};
    exec->inputs = &input;
    exec->numInputs = 1;
    exec->outputs = &output;
    exec->numOutputs = 1;

    constexpr int kInner = 2048;
    double ours = 0.0;
    double baseline = 0.0;
    long allocations = 0;
    long runs = 0;
    for (auto _ : state) {
        const long before = proptest::heapAllocations();
        const Clock::time_point a = Clock::now();
        for (int i = 0; i < kInner; ++i) {
            exec->Output(0);
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        const Clock::time_point b = Clock::now();
        for (int i = 0; i < kInner; ++i) {
            std::memcpy(out.data(), in.data(), static_cast<std::size_t>(width) * sizeof(double));
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        const Clock::time_point c = Clock::now();
        // Read after both timed parts; the copies allocate nothing.
        allocations += proptest::heapAllocations() - before;
        ours += seconds(a, b);
        baseline += seconds(b, c);
        runs += kInner;
        state.SetIterationTime(seconds(a, b));
    }
    state.counters["ratio"] = baseline > 0.0 ? ours / baseline : 0.0;
    state.counters["allocs_per_run"] = runs > 0 ? static_cast<double>(allocations) / static_cast<double>(runs) : 0.0;
    state.counters["ns_per_output"] = runs > 0 ? 1e9 * ours / static_cast<double>(runs) : 0.0;
    state.counters["ns_per_memcpy"] = runs > 0 ? 1e9 * baseline / static_cast<double>(runs) : 0.0;
}

} // namespace

BENCHMARK(BM_ConversionOutput)->ArgName("width")->Arg(1)->Arg(4096)->UseManualTime();

BENCHMARK_MAIN();

// One asynchronous function call's pre- and post-processing with eight asynchronous Rate Transition
// blocks on each side of the called block, beside a plain loop that runs the same simulation
// records' output and update steps in the same order, measured in the same run.
// Counters: ratio (processing time over the plain loop's), allocs_per_run (heap allocations per
// call after the first).

#include "langblocks/fcncall/VnFcnCallMgr.hpp"
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/blockcore/VNFcnCallExecBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNGraphicalClasses.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using vnexec::execspec::sampletime::SampleTime;
constexpr auto RATE_TRANSITION = static_cast<InternalBlockTypeEnum>(104);
// Also the index of the called block's last input port: the data inputs take ports 0 to 7 and the
// function-call source takes port 8. The block names below append one digit to this loop's index,
// so a value above 10 would run past '9'.
constexpr int kRateTransitions = 8;

// The engine's two steps without a record of the calls: what the engine itself does costs nothing
// here, so the figures are the processor's own.
class QuietEngine final : public vntest::RecordingVNContext {
public:
    vnsvDiagnosticImpl* runBlockUpdateMethod(vnSimBlock_tag*) override
    {
        // A bare count is the only work done here, and it is read after the loop so that the
        // increments stay observable.
        ++updates;
        return nullptr;
    }
    long updates = 0;
};
class QuietGraphical final : public vntest::RecordingGraphicalClassesContext {
public:
    void finishBlockOutputStep(vnSimBlock_tag*) override { ++outputs; }
    long outputs = 0;
};

// Gives the processor an execution block to work on, with an empty output step, so the called
// block adds no work of its own to the figures.
class BenchCallExecBlock final : public VNFcnCallExecBlock {
public:
    using VNFcnCallExecBlock::VNFcnCallExecBlock;
    void Output(int) override {}
};

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Builds and compiles the diagram, marks the asynchronous ports, warms the processor with one
// call, then times batches of calls and of the plain loop back to back. Both run in each
// iteration, so a slow spell of the machine tends to touch both sides of the ratio.
void BM_AsyncFcnCallProcessing(benchmark::State& state)
{
    vntest::ScopedEngineContexts contexts;
    QuietEngine engine;
    QuietGraphical graphical;
    // Each setter hands back the context it replaces. Both are kept, because the quiet ones live
    // on this stack frame and must not stay installed after it returns.
    VnGrClasses::VNContext* savedEngine = VnGrClasses::setVNContext(&engine);
    VNGraphicalClasses::GraphicalClassesContext* savedGraphical = VNGraphicalClasses::setGraphicalClassesContext(&graphical);
    {
        // The inner scope destroys the processor, the execution block and the host while the quiet
        // contexts are still installed and alive.
        lbtest::LangBlocksHost host;
        vntest::DiagramBuilder& b = host.builder();
        const auto async = std::make_shared<SampleTime>(SampleTime::ASYNC, 1.0, 0.0);
        VNBlock& called = b.block(CONSTANT_BLOCK, u"S", kRateTransitions + 1, kRateTransitions);
        VNBlock& gen = b.block(static_cast<InternalBlockTypeEnum>(113), u"Gen", 0, 1);
        b.connect(gen, 0, called, kRateTransitions);
        called.setPreCompInputPortDataType(kRateTransitions, 9);
        std::vector<VNBlock*> in;
        std::vector<VNBlock*> out;
        for (int i = 0; i < kRateTransitions; ++i) {
            in.push_back(&b.block(RATE_TRANSITION, u"In" + std::u16string(1, static_cast<char16_t>(u'0' + i)), 0, 1));
            out.push_back(&b.block(RATE_TRANSITION, u"Out" + std::u16string(1, static_cast<char16_t>(u'0' + i)), 1, 1));
            b.connect(*in.back(), 0, called, i);
            b.connect(called, i, *out.back(), 0);
        }
        b.compile();
        // Rates are assigned on the compiled diagram. One shared sample time goes to the
        // function-call input, to the output of each In block and to the input of each Out block.
        BlockSamplingInfo::setInputPortRate(&called, kRateTransitions, async);
        for (int i = 0; i < kRateTransitions; ++i) {
            BlockSamplingInfo::setOutputPortRate(in[static_cast<std::size_t>(i)], 0, async);
            BlockSamplingInfo::setInputPortRate(out[static_cast<std::size_t>(i)], 0, async);
        }
        BenchCallExecBlock exec(&called, &b.executionDiagram());
        VnFcnCallMgr::AsyncFcnCallProcessor processor(&exec, kRateTransitions);
        std::vector<vnSimBlock_tag*> inRecords;
        std::vector<vnSimBlock_tag*> outRecords;
        for (int i = 0; i < kRateTransitions; ++i) {
            // Records are looked up once, ahead of the timing, so the plain loop pays for the step
            // calls alone and not for finding the records.
            inRecords.push_back(b.executionDiagram().vnuGetSimBlockForBlock(in[static_cast<std::size_t>(i)]));
            outRecords.push_back(b.executionDiagram().vnuGetSimBlockForBlock(out[static_cast<std::size_t>(i)]));
        }
        // The first call sizes the vectors.
        processor.preProcessAsyncFcnCall();
        processor.postProcessAsyncFcnCall();

        // Calls per clock interval: one pair of clock reads is spread over 256 calls instead of
        // weighing on each.
        constexpr int kInner = 256;
        double ours = 0.0;
        double baseline = 0.0;
        long allocations = 0;
        long runs = 0;
        for (auto _ : state) {
            const long before = proptest::heapAllocations();
            const Clock::time_point t0 = Clock::now();
            for (int i = 0; i < kInner; ++i) {
                processor.preProcessAsyncFcnCall();
                processor.postProcessAsyncFcnCall();
            }
            const Clock::time_point t1 = Clock::now();
            // Taken before the plain loop starts, so only the processor's allocations are counted.
            allocations += proptest::heapAllocations() - before;
            for (int i = 0; i < kInner; ++i) {
                // All outputs come before any update, In blocks first in both phases: 4 times 8,
                // or 32 step calls a pass and 8192 a batch.
                for (vnSimBlock_tag* r : inRecords) {
                    VnFcnCallMgr::AsyncFcnCallProcessor::runBlockOutputFcn(r);
                }
                for (vnSimBlock_tag* r : outRecords) {
                    VnFcnCallMgr::AsyncFcnCallProcessor::runBlockOutputFcn(r);
                }
                for (vnSimBlock_tag* r : inRecords) {
                    VnFcnCallMgr::AsyncFcnCallProcessor::runBlockUpdateFcn(r);
                }
                for (vnSimBlock_tag* r : outRecords) {
                    VnFcnCallMgr::AsyncFcnCallProcessor::runBlockUpdateFcn(r);
                }
                // Makes the compiler treat memory as read and written here, so it cannot fold the
                // counter increments of successive passes into one.
                benchmark::ClobberMemory();
            }
            const Clock::time_point t2 = Clock::now();
            ours += seconds(t0, t1);
            baseline += seconds(t1, t2);
            runs += kInner;
            // Reports the processor's batch alone; the plain loop stays out of the benchmark's
            // time. The figure covers 256 calls, so a batch of 512 microseconds shows as 2000 in
            // ns_per_call.
            state.SetIterationTime(seconds(t0, t1));
        }
        // A ratio of summed times, so longer batches weigh more than in a mean of ratios. The
        // guards give 0 when nothing was timed.
        state.counters["ratio"] = baseline > 0.0 ? ours / baseline : 0.0;
        state.counters["allocs_per_run"] = runs > 0 ? static_cast<double>(allocations) / static_cast<double>(runs) : 0.0;
        state.counters["ns_per_call"] = runs > 0 ? 1e9 * ours / static_cast<double>(runs) : 0.0;
        state.counters["ns_per_plain_loop"] = runs > 0 ? 1e9 * baseline / static_cast<double>(runs) : 0.0;
        benchmark::DoNotOptimize(engine.updates);
        benchmark::DoNotOptimize(graphical.outputs);
    }
    VNGraphicalClasses::setGraphicalClassesContext(savedGraphical);
    VnGrClasses::setVNContext(savedEngine);
}

} // namespace

// Manual time makes the library use the values from SetIterationTime, also when it chooses the
// iteration count, so the real run lasts longer than the reported time by the plain loop and the
// setup.
BENCHMARK(BM_AsyncFcnCallProcessing)->UseManualTime();

// Time and allocations of the sample-hit query of an export-function model block
// (expFcnMdlHasSpecifiedSampleHit) with a fixed-step and with a variable-step checker, beside an
// inline modulo test of the same counts measured in the same iterations.
//
// Per benchmark: the ratio of the query to the inline test (within 3x is the goal) and the heap
// allocations per call (zero is the goal). The engine's run-time count comes from a context that
// answers a plain counter, as the engine's does.

#include "langblocks/mdlref/ExpFcnMdlSampleHitChecker.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingVNContext.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int CALLS = 4096;

// The engine's run-time count: a counter the loop advances.
class CountingContext : public vntest::RecordingVNContext {
public:
    std::int64_t count = 0;
    std::int64_t getRunTimeTaskCount(const VNRootBD*, int) override { return count; }
};

// The plain test: x = start + count - offset; a hit when x is 0 or a whole multiple of d.
bool inlineHit(double d, double start, double offset, std::int64_t count) noexcept
{
    const double x = start + static_cast<double>(count) - offset;
    return x == 0.0 || std::fmod(std::fabs(x), d) == 0.0;
}

void sampleHit(benchmark::State& state, bool fixedStep)
{
    vntest::ScopedEngineContexts contexts;
    CountingContext engine;
    VnGrClasses::VNContext* previous = VnGrClasses::setVNContext(&engine);
    {
        vntest::DiagramBuilder b;
        b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
        ModelRefBlock& block = b.adopt(
            std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
            u"M");
        block.setGrNumInputPorts(1);
        block.mInputPortGroupIdx.assign(1, {0});
        block.mFcnCallPortGroups = {PortGroupedBlock::FcnCallPortGroup(0)};
        block.mNumFcnCallPortGroups = 1;
        std::unique_ptr<ExpFcnMdlSampleHitChecker> checker = ExpFcnMdlSampleHitChecker::create(fixedStep, 1);
        checker->resizeRow(0, 1);
        checker->setPeriodMultiple(0, 0, 4.0);
        checker->setOffsetMultiple(0, 0, 1.0);
        checker->setTaskId(0, 0, 0);
        block.setSampleHitChecker(std::move(checker));

        double queryTime = 0;
        double plainTime = 0;
        long allocations = 0;
        long hits = 0;
        long plainHits = 0;
        for (auto _ : state) {
            const long a0 = proptest::heapAllocations();
            const auto t0 = Clock::now();
            for (int i = 0; i < CALLS; ++i) {
                engine.count = i;
                hits += block.expFcnMdlHasSpecifiedSampleHit(0, 0) ? 1 : 0;
            }
            const auto t1 = Clock::now();
            allocations += proptest::heapAllocations() - a0;
            for (int i = 0; i < CALLS; ++i) {
                benchmark::DoNotOptimize(i);
                plainHits += inlineHit(4.0, 0.0, 1.0, i) ? 1 : 0;
            }
            const auto t2 = Clock::now();
            const double t = std::chrono::duration<double>(t1 - t0).count();
            queryTime += t;
            plainTime += std::chrono::duration<double>(t2 - t1).count();
            state.SetIterationTime(t);
        }
        if (hits != plainHits) {
            state.SkipWithError("the query and the inline test disagree");
        }
        const double calls = static_cast<double>(state.iterations()) * CALLS;
        state.counters["ratio_to_inline_modulo"] = plainTime > 0 ? queryTime / plainTime : 0;
        state.counters["allocs_per_call"] = static_cast<double>(allocations) / calls;
        block.setSampleHitChecker(nullptr);
    }
    VnGrClasses::setVNContext(previous);
}

void BM_FixedStep(benchmark::State& state)
{
    sampleHit(state, true);
}
void BM_VariableStep(benchmark::State& state)
{
    sampleHit(state, false);
}

BENCHMARK(BM_FixedStep)->Name("ExpFcnMdlSampleHitFixedStep")->UseManualTime();
BENCHMARK(BM_VariableStep)->Name("ExpFcnMdlSampleHitVariableStep")->UseManualTime();

} // namespace

BENCHMARK_MAIN();

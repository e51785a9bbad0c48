// A propagation run (TypesProp::Execute) through inline variant blocks beside the same diagram with
// direct lines, measured in the same iterations:
//   variant  1000 groups, each a source feeding a Variant Sink with ten choices, one sink per choice
//   direct   1000 groups, each a source feeding the ten sinks directly
// Each group lies in a virtual subsystem of its own. The Sink forwards its input's attributes to all
// ten outputs; the active choice is the first.
//
// Reported: time per run of both, the ratio variant/direct, and the heap allocations of a warm run
// of each.

#include "bench/virtual_blks/QuietPropagationRun.hpp"
#include "langblocks/virtual_blks/VariantSinkBlock.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/RecordingPropCtx.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "propagation/PropCtxHook.hpp"
#include "propagation/TypesProp.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using vnbench::numbered;
using vnbench::QuietBlockContext;
using vnbench::QuietPropCtx;

using Clock = std::chrono::steady_clock;
constexpr int kGroups = 1000;
constexpr int kFanout = 10;

struct Diagram {
    QuietBlockContext context; // outlives the blocks that hold it
    vntest::DiagramBuilder b;
    std::vector<VNBlock*> blocks;
    std::vector<VNBlock*> scratch;

    explicit Diagram(bool variant) : b(variant ? u"variant" : u"direct") { build(variant); }

    void build(bool variant)
    {
        for (int g = 0; g < kGroups; ++g) {
            auto group = b.subsystem(numbered(u"Group", g), 0, 0, nullptr, true);
            auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1, group.graph);
            src.setPreCompOutputPortDataType(0, VN_DTYPE_INT16);
            src.setPreCompOutputPortComplexSignal(0, 0);
            VariantSinkBlock* sink = nullptr;
            if (variant) {
                sink = &b.adopt(std::unique_ptr<VariantSinkBlock>(
                                    static_cast<VariantSinkBlock*>(VariantSinkBlock::CreateDefaultBlock(&context))),
                                u"Sink", group.graph);
                sink->setGrNumOutputPorts(kFanout);
                sink->setCompiledActiveVariantIndex(0);
                sink->InitOrCheckPreCompileData();
                b.connect(src, 0, *sink, 0);
            }
            for (int k = 0; k < kFanout; ++k) {
                auto& dst = b.block(TOWORKSPACE_BLOCK, numbered(u"Dst", k), 1, 0, group.graph);
                b.connect(variant ? static_cast<VNBlock&>(*sink) : src, variant ? k : 0, dst, 0);
            }
        }
        b.compile();
        blocks = b.diagram().getCompBD()->getCompilerDataMem().blocks();
        for (VNBlock* blk : blocks) {
            blk->setBlockContext(&context);
        }
        scratch.resize(blocks.size());
    }

    void run()
    {
        vn_propagation::PropMgr::TypesProp::Execute(blocks.data(), static_cast<int>(blocks.size()), scratch.data(),
                                                    b.diagram());
    }
};

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void BM_VariantBesideDirect(benchmark::State& state)
{
    vntest::ScopedEngineContexts contexts;
    QuietPropCtx hook;
    const vn_propagation::PropCtx* previous = vn_propagation::getPropCtx();
    vn_propagation::setPropCtx(&hook);
    Diagram routed(true); // the variant diagram
    Diagram direct(false);
    routed.run(); // the first runs grow what later runs reuse
    direct.run();
    double routedTime = 0;
    double directTime = 0;
    long mostAllocations = 0;
    long mostDirectAllocations = 0;
    for (auto _ : state) {
        const long directBefore = proptest::heapAllocations();
        const Clock::time_point t0 = Clock::now();
        direct.run();
        const Clock::time_point t1 = Clock::now();
        mostDirectAllocations = std::max(mostDirectAllocations, proptest::heapAllocations() - directBefore);
        const long before = proptest::heapAllocations();
        routed.run();
        const long allocations = proptest::heapAllocations() - before;
        const Clock::time_point t2 = Clock::now();
        mostAllocations = std::max(mostAllocations, allocations);
        directTime += seconds(t1 - t0);
        routedTime += seconds(t2 - t1);
        state.SetIterationTime(seconds(t2 - t1));
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["variant_ms"] = routedTime / iterations * 1e3;
    state.counters["direct_ms"] = directTime / iterations * 1e3;
    state.counters["ratio_to_direct"] = directTime > 0 ? routedTime / directTime : 0;
    state.counters["allocs_warm_run"] = static_cast<double>(mostAllocations);
    state.counters["allocs_warm_direct_run"] = static_cast<double>(mostDirectAllocations);
    std::printf("variant/direct: %.2f (%zu vs %zu blocks), allocations per warm run: variant %ld, direct %ld\n",
                directTime > 0 ? routedTime / directTime : 0.0, routed.blocks.size(), direct.blocks.size(),
                mostAllocations, mostDirectAllocations);
    vn_propagation::setPropCtx(previous);
}

} // namespace

BENCHMARK(BM_VariantBesideDirect)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

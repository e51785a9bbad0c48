// A propagation run (TypesProp::Execute) through routed signals beside the same diagram with direct
// lines, measured in the same iterations:
//   routed  1000 groups, each a source feeding a local Goto whose ten From blocks feed one sink each
//   direct  1000 groups, each a source feeding the ten sinks directly
// Each group lies in a virtual subsystem of its own. The Goto and From blocks hand attributes to each
// other through the links the engine made when it compiled (no tag search per attribute).
//
// Reported: time per run of both, the ratio routed/direct (expected within 3), and the heap
// allocations of a warm run of each.

#include "bench/virtual_blks/QuietPropagationRun.hpp"
#include "langblocks/virtual_blks/FromBlk.hpp"
#include "langblocks/virtual_blks/GotoBlk.hpp"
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
#include "tests/langblocks/virtual_blks/support/GotoFromLinking.hpp"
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

    explicit Diagram(bool routed) : b(routed ? u"routed" : u"direct") { build(routed); }

    void build(bool routed)
    {
        std::unique_ptr<VNBlock> gotoDefault(GotoBlk::CreateCoreDefaultGotoBlock(&context));
        std::unique_ptr<VNBlock> fromDefault(FromBlk::CreateCoreDefaultFromBlock(&context));
        for (int g = 0; g < kGroups; ++g) {
            auto group = b.subsystem(numbered(u"Group", g), 0, 0, nullptr, true);
            auto& src = b.block(CONSTANT_BLOCK, u"Src", 0, 1, group.graph);
            // Data type and complexity known at the source: the run propagates them instead of
            // settling unknown attributes by default, one block at a time.
            src.setPreCompOutputPortDataType(0, VN_DTYPE_INT16);
            src.setPreCompOutputPortComplexSignal(0, 0);
            VNBlock* gotoBlock = nullptr;
            if (routed) {
                gotoBlock = &b.adopt(std::unique_ptr<VNBlock>(gotoDefault->Clone()), u"Goto", group.graph);
                gotoBlock->setGrParamValue(GotoBlk::PRM_GOTO_TAG, "T");
                b.connect(src, 0, *gotoBlock, 0);
            }
            for (int k = 0; k < kFanout; ++k) {
                auto& dst = b.block(TOWORKSPACE_BLOCK, numbered(u"Dst", k), 1, 0,
                                    group.graph);
                if (routed) {
                    VNBlock& from = b.adopt(std::unique_ptr<VNBlock>(fromDefault->Clone()),
                                            numbered(u"From", k), group.graph);
                    from.setGrParamValue(FromBlk::PRM_GOTO_TAG, "T");
                    b.connect(from, 0, dst, 0);
                } else {
                    b.connect(src, 0, dst, 0);
                }
            }
        }
        b.addCompileHook([](vntest::DiagramBuilder::CompileStep step, vntest::DiagramBuilder& builder) {
            if (step == vntest::DiagramBuilder::CompileStep::BlockOrder) {
                gftest::linkGotoFromBlocks(builder.diagram());
            }
        });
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

void BM_RoutedBesideDirect(benchmark::State& state)
{
    vntest::ScopedEngineContexts contexts;
    QuietPropCtx hook;
    const vn_propagation::PropCtx* previous = vn_propagation::getPropCtx();
    vn_propagation::setPropCtx(&hook);
    Diagram routed(true);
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
    state.counters["routed_ms"] = routedTime / iterations * 1e3;
    state.counters["direct_ms"] = directTime / iterations * 1e3;
    state.counters["ratio_to_direct"] = directTime > 0 ? routedTime / directTime : 0;
    state.counters["allocs_warm_run"] = static_cast<double>(mostAllocations);
    state.counters["allocs_warm_direct_run"] = static_cast<double>(mostDirectAllocations);
    std::printf("routed/direct: %.2f (%zu vs %zu blocks), allocations per warm run: routed %ld, direct %ld\n",
                directTime > 0 ? routedTime / directTime : 0.0, routed.blocks.size(), direct.blocks.size(),
                mostAllocations, mostDirectAllocations);
    vn_propagation::setPropCtx(previous);
}

} // namespace

BENCHMARK(BM_RoutedBesideDirect)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

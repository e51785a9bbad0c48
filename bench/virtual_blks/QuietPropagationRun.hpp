#pragma once
// What the virtual-block propagation benchmarks share: numbered block names, the engine's answers
// to a propagation run without the test host's call logs (which grow with every call and would be
// counted as the run's allocations), a compiled diagram to run over, and the measurement of a run
// through the blocks under test beside the same diagram with direct lines, in the same iterations.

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
#include <string>
#include <vector>

namespace vnbench {

// prefix + the number (built by appending: the optimiser misjudges literal + string).
inline std::u16string numbered(const char16_t* prefix, int i)
{
    std::u16string s(prefix);
    s.append(fl::i18n::to_ustring(std::to_string(i)));
    return s;
}

class QuietBlockContext : public vntest::RecordingBlockContext {
public:
    bool checkAndReportDisallowedUnitSystems(const VNUnitSys::UnitTable*, const VNBlock*, int, int, bool) override
    {
        return false;
    }
    bool isUnitCheckExempt(const VNBlock*, int) override { return false; }
    bool isUnitAlwaysChecked(const VNBlock*) override { return false; }
    bool querySimStatusSetting(const VNBlock*, int, bool) override { return false; }
    bool isBlockExcluded(const VNBlock*) override { return false; }
};

// The hook a run reports to, without a call log either.
class QuietPropCtx : public vntest::RecordingPropCtx {
public:
    void beginRun(VNBlock* const*, int) const override {}
};

// A diagram built by a benchmark, compiled, its blocks answering through the quiet context.
struct QuietDiagram {
    QuietBlockContext context; // outlives the blocks that hold it
    vntest::DiagramBuilder b;
    std::vector<VNBlock*> blocks;
    std::vector<VNBlock*> scratch;

    explicit QuietDiagram(const std::u16string& name) : b(name) {}

    void compile()
    {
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

// Runs the routed diagram beside the direct one in every iteration (the iteration time is the
// routed run's) and reports both times, their ratio and the most allocations of a warm run of each.
// `label` names the routed diagram in the counters and the printed line.
inline void measureBesideDirect(benchmark::State& state, QuietDiagram& routed, QuietDiagram& direct,
                                const std::string& label)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    QuietPropCtx hook;
    const vn_propagation::PropCtx* previous = vn_propagation::getPropCtx();
    vn_propagation::setPropCtx(&hook);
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
    state.counters[label + "_ms"] = routedTime / iterations * 1e3;
    state.counters["direct_ms"] = directTime / iterations * 1e3;
    state.counters["ratio_to_direct"] = directTime > 0 ? routedTime / directTime : 0;
    state.counters["allocs_warm_run"] = static_cast<double>(mostAllocations);
    state.counters["allocs_warm_direct_run"] = static_cast<double>(mostDirectAllocations);
    std::printf("%s/direct: %.2f (%zu vs %zu blocks), allocations per warm run: %s %ld, direct %ld\n", label.c_str(),
                directTime > 0 ? routedTime / directTime : 0.0, routed.blocks.size(), direct.blocks.size(),
                label.c_str(), mostAllocations, mostDirectAllocations);
    vn_propagation::setPropCtx(previous);
}

} // namespace vnbench

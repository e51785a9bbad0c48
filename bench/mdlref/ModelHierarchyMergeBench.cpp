// Time and allocations of merging a child's model hierarchy into its parent's (the cycle check, the
// single-instance check and the merge, as a parent does for each model block) for child summaries
// of 10^3 to 10^5 records, half of them shared with the parent, beside std::set_intersection of the
// same sorted names into a vector, measured in the same iterations. The single-instance check alone
// (one linear pass over both summaries) is measured the same way.
//
// Per benchmark: the ratio to the intersection (the goal is within 3x), the nanoseconds per child
// record (flat across the sizes when the work is linear) and the heap allocations per merge.

#include "langblocks/mdlref/ModelHierarchyChecks.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using mdlref::ModelHierarchyChecks;

std::string nameOf(int i)
{
    char text[16];
    std::snprintf(text, sizeof text, "m%07d", i);
    return text;
}

// Names [first, first + n), in order.
std::vector<std::string> names(int first, int n)
{
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = first; i < first + n; ++i) {
        out.push_back(nameOf(i));
    }
    return out;
}

void fill(ModelHierarchyChecks& checks, const std::vector<std::string>& models, const char* prefix, const VNBlock* block)
{
    for (const std::string& m : models) {
        checks.addRecordToChildMdls(m, prefix + m, false, false, block);
    }
}

// Stand-ins for the two model blocks: only compared, never used.
const int kEarlierBlock = 0;
const int kMergedBlock = 0;
const VNBlock* earlierBlock() { return reinterpret_cast<const VNBlock*>(&kEarlierBlock); }
const VNBlock* mergedBlock() { return reinterpret_cast<const VNBlock*>(&kMergedBlock); }

template <bool MergeAll>
void BM_Hierarchy(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> childNames = names(0, n);
    const std::vector<std::string> parentNames = names(n / 2, n); // half shared
    ModelHierarchyChecks child("child");
    fill(child, childNames, "child:", nullptr);

    double mergeTime = 0;
    double baselineTime = 0;
    long allocations = 0;
    for (auto _ : state) {
        ModelHierarchyChecks parent("top");
        fill(parent, parentNames, "", earlierBlock());

        const long a0 = proptest::heapAllocations();
        const auto t0 = Clock::now();
        if constexpr (MergeAll) {
            parent.analyzeAndMergeHierarchies(child, mergedBlock());
        } else {
            parent.checkHierarchyForMultiInstanceErrors(child, mergedBlock());
        }
        const auto t1 = Clock::now();
        allocations += proptest::heapAllocations() - a0;
        benchmark::DoNotOptimize(parent.getRecords().size());

        std::vector<std::string> common;
        std::set_intersection(parentNames.begin(), parentNames.end(), childNames.begin(), childNames.end(),
                              std::back_inserter(common));
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(common.data());

        const double t = std::chrono::duration<double>(t1 - t0).count();
        mergeTime += t;
        baselineTime += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(t);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ratio_to_intersection"] = baselineTime > 0 ? mergeTime / baselineTime : 0;
    state.counters["ns_per_record"] = mergeTime * 1e9 / (runs * n);
    state.counters["allocs_per_merge"] = static_cast<double>(allocations) / runs;
}

BENCHMARK_TEMPLATE(BM_Hierarchy, true)
    ->Name("AnalyzeAndMergeHierarchies")
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->UseManualTime();
BENCHMARK_TEMPLATE(BM_Hierarchy, false)
    ->Name("SingleInstanceCheck")
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->UseManualTime();

} // namespace

BENCHMARK_MAIN();

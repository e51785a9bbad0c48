// Time and allocations of the For Each block's per-iteration data handling, each beside a plain
// baseline measured in the same benchmark iterations:
//   - CacheCopy/<u>: every iteration k of K copies u live slots into the block's execution-data
//     cache at k * u and back, against a plain std::vector<void*> with memcpy;
//   - PhaseLists: each of the eight phases runs its selectors from the lists the block prepared,
//     against testing the eight run-selection flags of every selector in every iteration.
//   - UserDataFill/<n>/<u>/<c>: sizing the user-data cache of a block with separate states for n
//     iterations and a unit of u slots, which fills every iteration's run from the S-function
//     blocks' user data and c nested For Each subsystems' caches, against sizing a plain
//     std::vector<void*> and filling it from the same sources (each S-function block's user data
//     read through its S-function record, each nested cache copied with memcpy) into iteration 0,
//     then on in doubling blocks with memcpy; both timed in batches of sizings.
// Counters: ns per iteration of the measured loop, the ratio to the baseline (goal: within 1.5 for
// the copy, at most 1 for the lists, within 2 for the fill) and heap allocations per iteration of the
// measured loop (goal 0; for the fill, per sizing).

#include "langblocks/foreach/VNImplicitIteratorBlock.hpp"
#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/vnSimBlock_tag.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Util = VNImplicitIteratorUtil;
constexpr int kIterations = 64;

std::unique_ptr<VNImplicitIteratorBlock> separateStateBlock(vntest::RecordingBlockContext& context, int iterations)
{
    std::unique_ptr<VNImplicitIteratorBlock> block(
        static_cast<VNImplicitIteratorBlock*>(VNImplicitIteratorBlock::CreateDefaultBlock(&context)));
    block->setGrEnumParamValue(VNImplicitIteratorPrmDescList::STATE_HANDLING, 1);
    Util::SetNumIters(block.get(), iterations);
    return block;
}

void BM_CacheCopy(benchmark::State& state)
{
    const auto unit = static_cast<std::size_t>(state.range(0));
    vntest::RecordingBlockContext context;
    auto block = separateStateBlock(context, kIterations);
    block->setExecDataCacheUnitSize(unit);
    VNImplicitIteratorBlock::IterCache& cache = block->getExecDataCache();
    std::vector<void*> live(unit);
    for (std::size_t i = 0; i < unit; ++i) {
        live[i] = &live[i];
    }
    std::vector<void*> plain(unit * kIterations);

    double cacheTime = 0;
    double plainTime = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long a0 = proptest::heapAllocations();
        const auto t0 = Clock::now();
        for (int k = 0; k < kIterations; ++k) {
            // Iteration k's unit of the block's cache, found by index arithmetic.
            void** slot = cache.slots.data() + static_cast<std::size_t>(k) * cache.unitSize;
            std::copy_n(live.data(), unit, slot);
            benchmark::ClobberMemory();
            std::copy_n(slot, unit, live.data());
            benchmark::ClobberMemory();
        }
        const auto t1 = Clock::now();
        allocations += proptest::heapAllocations() - a0;
        for (int k = 0; k < kIterations; ++k) {
            void** slot = plain.data() + static_cast<std::size_t>(k) * unit;
            std::memcpy(slot, live.data(), unit * sizeof(void*));
            benchmark::ClobberMemory();
            std::memcpy(live.data(), slot, unit * sizeof(void*));
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        const double t = std::chrono::duration<double>(t1 - t0).count();
        cacheTime += t;
        plainTime += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(t);
    }
    const double iterations = static_cast<double>(state.iterations()) * kIterations;
    state.counters["ns_per_iteration"] = cacheTime / iterations * 1e9;
    state.counters["ratio_to_memcpy"] = plainTime > 0 ? cacheTime / plainTime : 0;
    state.counters["allocs_per_iteration"] = static_cast<double>(allocations) / iterations;
}

// A selector's work in one phase: a count the optimiser cannot fold.
void runSelector(vnSimBlock_tag* selector, long& runs)
{
    benchmark::DoNotOptimize(selector);
    ++runs;
}

void BM_PhaseLists(benchmark::State& state)
{
    constexpr std::size_t kSelectors = 32;
    constexpr std::size_t kPhases = VNImplicitIteratorBlock::NUM_RUN_SELECTIONS;
    std::vector<vnSimBlock_tag> records(kSelectors);
    std::vector<std::bitset<kPhases>> flags(kSelectors);
    // Each selector runs in a few phases (Output always, Update for every other one, Derivatives
    // for every fourth): a typical discrete or mixed subsystem.
    std::array<std::vector<vnSimBlock_tag*>, kPhases> lists;
    for (std::size_t i = 0; i < kSelectors; ++i) {
        flags[i].set(0);
        flags[i].set(1, i % 2 == 0);
        flags[i].set(2, i % 4 == 0);
        for (std::size_t p = 0; p < kPhases; ++p) {
            if (flags[i].test(p)) {
                lists[p].push_back(&records[i]);
            }
        }
    }
    long listRuns = 0;
    long flagRuns = 0;
    double listTime = 0;
    double flagTime = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long a0 = proptest::heapAllocations();
        const auto t0 = Clock::now();
        for (int k = 0; k < kIterations; ++k) {
            for (const auto& list : lists) {
                for (vnSimBlock_tag* selector : list) {
                    runSelector(selector, listRuns);
                }
            }
            benchmark::ClobberMemory();
        }
        const auto t1 = Clock::now();
        allocations += proptest::heapAllocations() - a0;
        for (int k = 0; k < kIterations; ++k) {
            for (std::size_t p = 0; p < kPhases; ++p) {
                for (std::size_t i = 0; i < kSelectors; ++i) {
                    benchmark::DoNotOptimize(flags[i]);
                    if (flags[i].test(p)) {
                        runSelector(&records[i], flagRuns);
                    }
                }
            }
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        const double t = std::chrono::duration<double>(t1 - t0).count();
        listTime += t;
        flagTime += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(t);
    }
    if (listRuns != flagRuns) {
        state.SkipWithError("the two loops ran different selectors");
    }
    const double iterations = static_cast<double>(state.iterations()) * kIterations;
    state.counters["ns_per_iteration"] = listTime / iterations * 1e9;
    state.counters["ratio_to_flag_tests"] = flagTime > 0 ? listTime / flagTime : 0;
    state.counters["allocs_per_iteration"] = static_cast<double>(allocations) / iterations;
}

void BM_UserDataFill(benchmark::State& state)
{
    const int iterations = static_cast<int>(state.range(0));
    const auto unit = static_cast<std::size_t>(state.range(1));
    const auto nestedCount = static_cast<std::size_t>(state.range(2));
    vntest::DiagramBuilder builder;
    auto block = separateStateBlock(builder.blockContext(), iterations);

    // The unit is shared out: each nested cache holds unit / (c + 1) slots (none when that is 0),
    // the S-function blocks the rest. One S-function block stands for all of them.
    const std::size_t perNested = unit / (nestedCount + 1);
    const std::size_t sfcnCount = unit - perNested * nestedCount;
    int userData = 0;
    SimStruct_tag simStruct;
    simStruct.userData = &userData;
    vnSFcnInfo info;
    info.simStruct = &simStruct;
    SFcnRec rec;
    rec.info = &info;
    VNBlock& sfcn = builder.block(SFUNCTION_BLOCK, u"S");
    sfcn.setSFcnInfo(&rec);
    Util::GetSFcnBlks(block.get()).assign(sfcnCount, &sfcn);
    std::vector<std::unique_ptr<VNImplicitIteratorBlock>> inner;
    std::vector<vnGraph*> innerGraphs;
    std::vector<void*> nestedData(perNested);
    for (std::size_t i = 0; i < perNested; ++i) {
        nestedData[i] = &nestedData[i];
    }
    for (std::size_t c = 0; c < nestedCount; ++c) {
        auto subsystem = builder.subsystem(u"N" + std::u16string(1, static_cast<char16_t>(u'0' + c)), 0, 0);
        inner.push_back(separateStateBlock(builder.blockContext(), 1));
        subsystem.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, inner.back().get());
        innerGraphs.push_back(subsystem.graph);
        Util::GetUserDataCache(inner.back().get()) = nestedData;
        Util::GetImplicitIterSSBlks(block.get()).push_back(subsystem.block);
    }
    // The baseline's sources, the same as the block's: the S-function blocks, whose user data it
    // reads through their S-function records, and the nested caches, which it copies whole.
    const std::vector<const VNBlock*> sfcnBlocks(sfcnCount, &sfcn);
    std::vector<const std::vector<void*>*> nestedCaches;
    for (const auto& nested : inner) {
        nestedCaches.push_back(&Util::GetUserDataCache(nested.get()));
    }
    std::vector<void*> plain;
    Util::SetUserDataCacheUnitSize(block.get(), unit); // the cache's storage, once
    const std::size_t slots = unit * static_cast<std::size_t>(iterations);
    plain.reserve(slots);
    // Sizings per timed batch: enough that two clock reads are small beside the batch at every size.
    const int batch = static_cast<int>(std::max<std::size_t>(1, 16384 / std::max<std::size_t>(slots, 1)));

    double fillTime = 0;
    double plainTime = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long a0 = proptest::heapAllocations();
        const auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i) {
            Util::SetUserDataCacheUnitSize(block.get(), unit);
            benchmark::ClobberMemory();
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < batch; ++i) {
            // The plain way to the same slots: drop them, null the new size, gather iteration 0's
            // run from the sources and copy it on in doubling blocks.
            plain.clear();
            plain.resize(slots, nullptr);
            if (slots > 0) {
                void** slot = plain.data();
                for (const VNBlock* s : sfcnBlocks) {
                    *slot++ = s->getSFcnInfo()->info->simStruct->userData;
                }
                for (const std::vector<void*>* cache : nestedCaches) {
                    std::memcpy(slot, cache->data(), cache->size() * sizeof(void*));
                    slot += cache->size();
                }
            }
            for (std::size_t filled = unit; filled > 0 && filled < slots;) {
                const std::size_t n = std::min(filled, slots - filled);
                std::memcpy(plain.data() + filled, plain.data(), n * sizeof(void*));
                filled += n;
            }
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        allocations += proptest::heapAllocations() - a0;
        const double t = std::chrono::duration<double>(t1 - t0).count();
        fillTime += t;
        plainTime += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(t);
    }
    if (Util::GetUserDataCache(block.get()) != plain) {
        state.SkipWithError("the cache and the baseline differ");
    }
    for (vnGraph* graph : innerGraphs) {
        graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, nullptr); // the slots do not own the blocks
    }
    const double runs = static_cast<double>(state.iterations()) * batch;
    state.counters["ns_per_sizing"] = fillTime / runs * 1e9;
    state.counters["ratio_to_memcpy"] = plainTime > 0 ? fillTime / plainTime : 0;
    state.counters["allocs_per_sizing"] = static_cast<double>(allocations) / runs;
}

BENCHMARK(BM_CacheCopy)->Name("CacheCopy")->Arg(1)->Arg(16)->Arg(256)->UseManualTime();
BENCHMARK(BM_PhaseLists)->Name("PhaseLists")->UseManualTime();
BENCHMARK(BM_UserDataFill)
    ->Name("UserDataFill")
    ->ArgsProduct({{1, 64, 4096}, {1, 16, 256}, {0, 1, 2, 3}})
    ->UseManualTime();

} // namespace

BENCHMARK_MAIN();

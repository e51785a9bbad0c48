// Time and allocations of the two per-step or per-port configurator paths: the reference clock's
// master-time step (ReferenceClockBlock::updateOneStepMasterTime, run at every output step) beside a
// plain add of the same microsecond count, and the engine's unit check of a block below a unit
// configuration block (UnitConfiguratorBlockMgr::CheckUnitCompatibleWithAllowedUnitSystems) beside
// a plain lookup of the unit in a set of the allowed ones, measured in the same iterations.
//
// Per benchmark: time per call, the ratio to the plain loop, and heap allocations per call.

#include "langblocks/config/ReferenceClockBlock.hpp"
#include "langblocks/config/UnitConfiguratorBlock.hpp"
#include "langblocks/config/UnitConfiguratorBlockMgr.hpp"
#include "platform/blockdiagram/datetime/DateTime.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <string>

namespace {

constexpr int kBatch = 256;
using Clock = std::chrono::steady_clock;

void report(benchmark::State& state, double seconds, double plainSeconds, long allocations)
{
    const double n = static_cast<double>(state.iterations()) * kBatch;
    state.counters["ns_per_call"] = seconds / n * 1e9;
    state.counters["plain_ns"] = plainSeconds / n * 1e9;
    state.counters["ratio_to_plain"] = plainSeconds > 0 ? seconds / plainSeconds : 0;
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / n;
}

void BM_MasterTimeStep(benchmark::State& state)
{
    lbtest::LangBlocksHost host;
    vntest::DiagramBuilder& b = host.builder();
    auto& clock = b.adopt(std::unique_ptr<ReferenceClockBlock>(
                              ReferenceClockBlock::CreateCoreDefaultReferenceClockBlock(&b.blockContext())),
                          u"Clock");
    b.diagram().setFixedStepSize(0.001);
    b.blockContext().rec.answer<bool>("querySimStatusSetting", true);
    clock.EvalDlgPrms(0);
    std::int64_t plain = 0;
    double seconds = 0;
    double plainSeconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const long a0 = proptest::heapAllocations();
        for (int i = 0; i < kBatch; ++i) {
            clock.updateOneStepMasterTime();
        }
        allocations += proptest::heapAllocations() - a0;
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            plain += 1000;
            benchmark::DoNotOptimize(plain);
        }
        const auto t2 = Clock::now();
        seconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        // Keep the clock far from the end of its range.
        clock.EvalDlgPrms(0);
    }
    report(state, seconds, plainSeconds, allocations);
}

void BM_UnitCheckBelowAUnitBlock(benchmark::State& state)
{
    lbtest::LangBlocksHost host;
    vntest::ScopedEngineContexts ctx;
    vntest::DiagramBuilder& b = host.builder();
    auto s = b.subsystem(u"S", 0, 0);
    auto t = b.subsystem(u"T", 0, 0, s.graph);
    auto& unit = b.adopt(std::unique_ptr<UnitConfiguratorBlock>(
                             UnitConfiguratorBlock::CreateCoreDefaultUnitConfiguratorBlock(&b.blockContext())),
                         u"Units", s.graph);
    UnitConfiguratorBlock::setUnitSystemsStr(&unit, u"SI,English");
    VNBlock& block = b.block(CONSTANT_BLOCK, u"X", 0, 1, t.graph);
    const int metre = b.diagram().getUnitTable().addUnit("m", "length");
    const std::set<std::string> allowed = {"m", "kg", "s", "ft", "in"};
    long ok = 0;
    long plainOk = 0;
    double seconds = 0;
    double plainSeconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const long a0 = proptest::heapAllocations();
        for (int i = 0; i < kBatch; ++i) {
            ok += UnitConfiguratorBlockMgr::CheckUnitCompatibleWithAllowedUnitSystems(&block, metre) ? 1 : 0;
        }
        allocations += proptest::heapAllocations() - a0;
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            const std::string& unitText = b.diagram().getUnitTable().getUnitSymbolExpr(metre);
            benchmark::DoNotOptimize(unitText);
            plainOk += allowed.count(unitText) != 0 ? 1 : 0;
        }
        const auto t2 = Clock::now();
        seconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    if (ok != plainOk) {
        state.SkipWithError("the unit check and the plain lookup disagree");
    }
    report(state, seconds, plainSeconds, allocations);
}

BENCHMARK(BM_MasterTimeStep);
BENCHMARK(BM_UnitCheckBelowAUnitBlock);

} // namespace

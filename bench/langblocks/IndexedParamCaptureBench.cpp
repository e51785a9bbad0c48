// Time and allocations of a For Each block's capture of one parameter's per-iteration value, which
// the engine asks once per iteration and partitioned parameter, beside a bare capture of the same
// value into a plain list, measured in the same iterations. Every 64 captures both are emptied (the
// block's reset), outside the timing.
//
// Counters: time per capture, the bare capture's time, their ratio and heap allocations per capture
// (the value's own array included in both).

#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "platform/blockdiagram/paramengine/vnParam.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

class ScalarValue : public vnParamValueObject {
public:
    dxArray_tag* getDxArray() const override { return dxCreateDoubleScalar(2.5); }
};

void BM_IndexedParamCapture(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    lbtest::LangBlocksHost host;
    vntest::DiagramBuilder& b = host.builder();
    auto ss = b.subsystem(u"S", 1, 1);
    VNBlock& forEach = b.add(FOREACH_BLOCK, u"For Each", 0, 0, ss.graph);
    vnParam_tag param;
    const auto value = std::make_shared<ScalarValue>();
    vnParamSetValueObject(&param, value);
    std::vector<dxArray_tag*> bare;
    bare.reserve(64);

    double captureSeconds = 0;
    double bareSeconds = 0;
    long allocations = 0;
    long captures = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const long a0 = proptest::heapAllocations();
        VNImplicitIteratorUtil::CacheIndexedBlkParamData(&forEach, &param);
        allocations += proptest::heapAllocations() - a0;
        const auto t1 = Clock::now();
        bare.push_back(value->getDxArray());
        benchmark::DoNotOptimize(bare.data());
        const auto t2 = Clock::now();
        captureSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        if (++captures % 64 == 0) {
            VNImplicitIteratorUtil::ResetIndexedBlkPrmCache(&forEach);
            for (dxArray_tag* a : bare) {
                dxDestroyArray(a);
            }
            bare.clear();
        }
    }
    VNImplicitIteratorUtil::ResetIndexedBlkPrmCache(&forEach);
    for (dxArray_tag* a : bare) {
        dxDestroyArray(a);
    }
    vnParamSetValueObject(&param, nullptr);
    const double n = static_cast<double>(state.iterations());
    state.counters["ns_per_capture"] = captureSeconds / n * 1e9;
    state.counters["bare_ns"] = bareSeconds / n * 1e9;
    state.counters["ratio_to_bare"] = bareSeconds > 0 ? captureSeconds / bareSeconds : 0;
    state.counters["allocs_per_capture"] = static_cast<double>(allocations) / n;
}

BENCHMARK(BM_IndexedParamCapture);

} // namespace

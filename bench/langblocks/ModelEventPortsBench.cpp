// Time and allocations of a model block's port-group rebuild, which every compilation runs for each
// model block, for a block with 16 data inputs, 8 outputs and 5 event ports (initialize, two
// resets, terminate, a periodic event) over a compile target with one group; beside it, in the
// same iterations, a plain rebuild of the same group list by hand (copy, five groups, the ports
// filtered out of the data group). And the reading of the event ports' text form, which every
// model file load runs, beside a plain split of the same text at its commas.
//
// Counters: time per operation, the plain baseline's time, their ratio and heap allocations per
// operation.

#include "langblocks/mdlref/ModelEventPortInfo.hpp"
#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/ModelRefBlockPrmIndices.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelRefTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Group = PortGroupedBlock::FcnCallPortGroup;

constexpr int DATA_INPUTS = 16;
constexpr int OUTPUTS = 8;
const char16_t* const EVENT_TEXT = u"I:initialize,R:r1,R:r2,T:terminate,P:D1[0.1 0.05]";

// The referenced model: inputs 0 and 1 run at its initialize event, input 3 at the periodic event's
// rate; answered without a log.
class BenchCompTgt : public mrtest::TestCompTgt {
public:
    using mrtest::TestCompTgt::TestCompTgt;
    bool getPortIsInInitFcnCallPortGroupFromTgt(int port, int io) const override { return io == 0 && port < 2; }
    double getPortSampleTimePeriod(int port, int io) const override { return io == 0 && port == 3 ? 0.1 : 1.0; }
    double getPortSampleTimeOffset(int port, int io) const override { return io == 0 && port == 3 ? 0.05 : 0.0; }
};

void report(benchmark::State& state, double seconds, double bareSeconds, long allocations)
{
    const double n = static_cast<double>(state.iterations());
    state.counters["ns_per_op"] = seconds / n * 1e9;
    state.counters["bare_ns"] = bareSeconds / n * 1e9;
    state.counters["ratio_to_bare"] = bareSeconds > 0 ? seconds / bareSeconds : 0;
    state.counters["allocs_per_op"] = static_cast<double>(allocations) / n;
}

void BM_ModelBlockPortGroupRebuild(benchmark::State& state)
{
    vntest::ScopedEngineContexts ctx;
    vnfeature::ScopedValue irt(*VNFEAT_InitTermSubsystems, 1);
    ctx.engine.rec.answerWith("createModelRefCompTgt", [](const vntest::RecordedCall& call) -> vnMdlRefCompTgt* {
        return new BenchCompTgt(dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0)), call.arg<VNRootBD*>(1));
    });
    lbtest::LangBlocksHost host;
    vntest::DiagramBuilder& b = host.builder();
    auto& m = b.adopt(std::unique_ptr<ModelRefBlock>(
                          static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                      u"M");
    if (m.setMdlEventPortInfoText(EVENT_TEXT) != nullptr) {
        state.SkipWithError("the event ports were refused");
        return;
    }
    m.setGrNumInputPorts(DATA_INPUTS + m.getGrNumMdlEventInputPorts());
    m.setGrNumOutputPorts(OUTPUTS);
    m.setRefMdlSupportsEventPorts(true);
    for (int index : {mdlref::prm::ShowModelInitializePort, mdlref::prm::ShowModelResetPorts,
                      mdlref::prm::ShowModelTerminatePort}) {
        m.setGrBooleanParamValue(index, true);
    }
    b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
    if (m.createCompTgt(&b.diagram()) != nullptr) {
        state.SkipWithError("no compile target");
        return;
    }
    auto& target = *static_cast<BenchCompTgt*>(m.getCompTgt());
    Group served(-1);
    served.mDataOutputPorts = {0};
    target.fcnCallPortGroups = {served};
    for (int i = 0; i < DATA_INPUTS; ++i) {
        target.dataPortGroup.mDataInputPorts.push_back(i);
    }
    for (int o = 1; o < OUTPUTS; ++o) {
        target.dataPortGroup.mDataOutputPorts.push_back(o);
    }
    // The recorded log would grow with every call; the engine's target keeps none.
    for (const char* op : {"getPortIsInTermFcnCallPortGroupFromTgt", "getPortIsInNamedResetFcnCallPortGroupFromTgt",
                           "getEventTID", "getFcnCallPortGroups", "getDataPortGroup",
                           "getPortGroupsRequireSameRate", "getPortGroupSetupValue"}) {
        target.rec.quiet(op);
    }

    double seconds = 0;
    double bareSeconds = 0;
    long allocations = 0;
    std::vector<Group> bare;
    PortGroupedBlock::DataPortGroup bareData;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const long a0 = proptest::heapAllocations();
        m.resetFcnCallPortGroupInfo();
        allocations += proptest::heapAllocations() - a0;
        const auto t1 = Clock::now();
        bare = target.fcnCallPortGroups;
        bareData = target.dataPortGroup;
        for (int port = DATA_INPUTS; port < DATA_INPUTS + 5; ++port) {
            Group g(port);
            if (port == DATA_INPUTS) {
                g.mDataInputPorts = {0, 1};
            }
            bare.push_back(std::move(g));
        }
        bareData.mDataInputPorts.erase(bareData.mDataInputPorts.begin(), bareData.mDataInputPorts.begin() + 2);
        bareData.mDataInputPorts.erase(bareData.mDataInputPorts.begin() + 1);
        benchmark::DoNotOptimize(bare.data());
        benchmark::DoNotOptimize(bareData.mDataInputPorts.data());
        const auto t2 = Clock::now();
        seconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    if (m.mFcnCallPortGroups.size() != 6U || m.mDataPortGroup.mDataInputPorts.size() != DATA_INPUTS - 3U) {
        state.SkipWithError("the groups were not rebuilt as expected");
    }
    report(state, seconds, bareSeconds, allocations);
    m.destroyCompiledInformation();
}

void BM_ModelEventPortTextRead(benchmark::State& state)
{
    const std::u16string text = EVENT_TEXT;
    double seconds = 0;
    double bareSeconds = 0;
    long allocations = 0;
    for (auto _ : state) {
        ModelEventPortInfo info;
        std::u16string bad;
        const auto t0 = Clock::now();
        const long a0 = proptest::heapAllocations();
        const bool read = ModelEventPortInfo::fromParamText(text, info, bad);
        allocations += proptest::heapAllocations() - a0;
        const auto t1 = Clock::now();
        std::vector<std::u16string> tokens;
        std::size_t start = 0;
        for (std::size_t comma; (comma = text.find(u',', start)) != std::u16string::npos; start = comma + 1) {
            tokens.push_back(text.substr(start, comma - start));
        }
        tokens.push_back(text.substr(start));
        benchmark::DoNotOptimize(tokens.data());
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(read);
        seconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    report(state, seconds, bareSeconds, allocations);
}

BENCHMARK(BM_ModelBlockPortGroupRebuild);
BENCHMARK(BM_ModelEventPortTextRead);

} // namespace

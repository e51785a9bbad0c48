// Time and allocations of a full propagation run (TypesProp::Execute) over a chain of K subsystems,
// each passing its input through In1 -> block -> Out1, so that every list crosses 2K subsystem
// boundaries (the subsystem's own operations, SubsystemBlock::SetComp*PortTypePropInfo), beside a
// run over a plain chain of the same number of compiled blocks measured in the same iterations.
//
// Per benchmark: time per block, the ratio of the subsystem run to the plain run, and the heap
// allocations of a warm run of each (the first run on a diagram left out).

#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/subsys/OutportBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/blockcore/SubsystemInfoRecord.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/RecordingSubsystemContext.hpp"
#include "platform/testing/RecordingVNContext.hpp"
#include "propagation/TypesProp.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"
#include "tests/propagation/support/PropTestBlocks.hpp"
#include "tests/propagation/support/PropTestSupport.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace proptest;
using vntest::DiagramBuilder;
using Clock = std::chrono::steady_clock;

// The engine's side of the calls a run makes, without the test host's call log (which grows with
// every call and would be counted as the run's allocations).
class QuietBlockContext : public vntest::RecordingBlockContext {
public:
    bool querySimStatusSetting(const VNBlock*, int, bool) override { return false; }
    bool isBlockExcluded(const VNBlock*) override { return false; }
    bool checkAndReportDisallowedUnitSystems(const VNUnitSys::UnitTable*, const VNBlock*, int, int, bool) override
    {
        return false;
    }
    bool isUnitCheckExempt(const VNBlock*, int) override { return false; }
    bool isUnitAlwaysChecked(const VNBlock*) override { return false; }
};

// The engine stores what the subsystem hands it on the subsystem's own port and on the Inport inside.
class QuietSubsystemContext : public vntest::RecordingSubsystemContext {
public:
    void setCompInputPortDataType(VNBlock* block, int port, int dataType) override
    {
        block->setCompInputPortDataType(port, dataType);
        const vnGraph* graph = block->getOwnedGraph();
        if (VNBlock* inport = graph == nullptr ? nullptr : graph->getPortMap().inport(port)) {
            inport->setCompOutputPortDataType(0, dataType);
        }
    }
    void setCompInputPortDims(VNBlock* block, int port, const VnDims& dims) override
    {
        block->setCompInputPortDims(port, dims);
    }
};

// The engine context's answers a run asks for, unlogged: the port blocks of a subsystem's ports, and
// the queries of the boundary (mixed values never arrive here).
class QuietVNContext : public vntest::RecordingVNContext {
public:
    VNBlock* getSubsystemInportBlock(const VNBlock* subsystem, int port) override
    {
        return vntest::subsystemInportBlock(subsystem, port);
    }
    VNBlock* getSubsystemOutportBlock(const VNBlock* subsystem, int port) override
    {
        return vntest::subsystemOutportBlock(subsystem, port);
    }
    bool isStrictOutport(const VNBlock*) override { return false; }
    bool isModelRefInport(const VNBlock*) override { return false; }
};

struct Diagram {
    QuietBlockContext context;         // outlive the blocks that hold them
    QuietSubsystemContext subsystems;
    std::unique_ptr<DiagramBuilder> b;
    std::vector<VNBlock*> blocks;
    std::vector<VNBlock*> scratch;
};

vntest::BlockFactories factories(SubsystemContext& subsystems)
{
    vntest::BlockFactories f;
    f.set(SUBSYSTEM_BLOCK, [&subsystems](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        std::unique_ptr<VNBlock> block(
            static_cast<SubsystemBlock*>(SubsystemBlock::CreateDefaultBlock(r.context, &subsystems)));
        block->setSubsystemInfoRecord(new SubsystemInfoRecord());
        return block;
    });
    f.set(INPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        auto in = std::make_unique<InportBlock>(r.context);
        in->setPortNumber(r.portNumber > 0 ? r.portNumber : 1);
        return in;
    });
    f.set(OUTPORT_BLOCK, [](const vntest::BlockRequest& r) -> std::unique_ptr<VNBlock> {
        auto out = std::make_unique<OutportBlock>(r.context);
        out->setPortNumber(r.portNumber > 0 ? r.portNumber : 1);
        return out;
    });
    return f;
}

// K subsystems in a chain (withSubsystems), or a plain chain of as many compiled blocks.
std::unique_ptr<Diagram> build(int k, bool withSubsystems)
{
    auto d = std::make_unique<Diagram>();
    d->b = std::make_unique<DiagramBuilder>(u"model", factories(d->subsystems));
    DiagramBuilder& b = *d->b;
    VNBlock* prev = &sameType(b, u"Src", 0, 1);
    // Both attributes that propagate known from the source, so that no default pass is needed.
    prev->setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
    prev->setPreCompOutputPortComplexSignal(0, 0);
    for (int i = 0; i < k; ++i) {
        if (withSubsystems) {
            auto ss = b.subsystem(u"S", 1, 1);
            auto& inner = sameType(b, u"B", 1, 1, ss.graph);
            b.connect(*ss.inport(0), 0, inner, 0);
            b.connect(inner, 0, *ss.outport(0), 0);
            b.connect(*prev, 0, *ss.block, 0);
            prev = ss.block;
        } else {
            for (int j = 0; j < 4; ++j) {
                VNBlock* next = &sameType(b, u"B", 1, 1);
                b.connect(*prev, 0, *next, 0);
                prev = next;
            }
        }
    }
    b.connect(*prev, 0, sameType(b, u"Sink", 1, 0), 0);
    b.compile();
    d->blocks = compiledBlocks(b);
    d->scratch.resize(d->blocks.size());
    for (VNBlock* block : d->blocks) {
        block->setBlockContext(&d->context);
    }
    return d;
}

ScopedPropCtx& hook()
{
    static ScopedPropCtx ctx;
    static QuietVNContext engine;
    VnGrClasses::setVNContext(&engine);
    return ctx;
}

double runOnce(Diagram& d, long& allocations)
{
    const long before = heapAllocations();
    const Clock::time_point t0 = Clock::now();
    TypesProp::Execute(d.blocks.data(), static_cast<int>(d.blocks.size()), d.scratch.data(), d.b->diagram());
    const Clock::time_point t1 = Clock::now();
    allocations = heapAllocations() - before;
    hook().hook.rec.clearCalls();
    return std::chrono::duration<double>(t1 - t0).count();
}

void BM_SubsystemChain(benchmark::State& state)
{
    const int k = static_cast<int>(state.range(0));
    hook();
    const std::unique_ptr<Diagram> subsystems = build(k, true);
    const std::unique_ptr<Diagram> plain = build(k, false);
    long allocations = 0;
    runOnce(*subsystems, allocations); // first runs grow what later runs reuse
    runOnce(*plain, allocations);
    double withTime = 0;
    double plainTime = 0;
    long withAllocations = 0;
    long plainAllocations = 0;
    for (auto _ : state) {
        const double t = runOnce(*subsystems, allocations);
        withAllocations = std::max(withAllocations, allocations);
        withTime += t;
        plainTime += runOnce(*plain, allocations);
        plainAllocations = std::max(plainAllocations, allocations);
        state.SetIterationTime(t);
    }
    const double iterations = static_cast<double>(state.iterations());
    const double blocks = static_cast<double>(subsystems->blocks.size());
    state.counters["blocks"] = blocks;
    state.counters["plain_blocks"] = static_cast<double>(plain->blocks.size());
    state.counters["ns_per_block"] = withTime / iterations / blocks * 1e9;
    state.counters["ratio_to_plain"] = plainTime > 0 ? withTime / plainTime : 0;
    state.counters["allocs_warm_run"] = static_cast<double>(withAllocations);
    state.counters["plain_allocs_warm_run"] = static_cast<double>(plainAllocations);
}

BENCHMARK(BM_SubsystemChain)->Arg(250)->Arg(2500)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

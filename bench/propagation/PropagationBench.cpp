// Time and allocations of a full propagation run (TypesProp::Execute) on synthetic compiled
// diagrams, beside a bare breadth-first walk over the same port graphs:
//   chain      N blocks in a line, the first one's type known
//   fanout     one known source driving N sinks
//   bus        a bus creator joining four 250-element inputs (two distinct types) into a
//              1000-element list that N routing blocks carry on
//   loop       a feedback loop of N blocks around a two-input block fed by a known source
// Each shape runs with the diagram's units and symbolic dimensions unused (their modes only set
// defaults) and, as "_units", with both in use and the sources carrying a unit and a symbol; the
// mode benchmarks time one mode of such a run by itself.
// Counters: time per block, allocations (operator new) per run, and the record pool's chunks.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/typesystem/SymbolicDimsTable.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/TypesProp.hpp"
#include "tests/propagation/support/PropTestBlocks.hpp"
#include "tests/propagation/support/PropTestSupport.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <tuple>
#include <vector>

namespace {

std::atomic<long> gAllocations{0};

} // namespace

// The replacements pair malloc with free; once inlined, the compiler cannot see that they belong
// together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

__attribute__((noinline)) void* operator new(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

__attribute__((noinline)) void operator delete(void* p) noexcept
{
    std::free(p);
}

__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using namespace proptest;
using vntest::DiagramBuilder;

enum Shape { CHAIN, FANOUT, BUS, LOOP };

struct Diagram {
    DiagramBuilder b;
    bool allModes = false;
    std::vector<VNBlock*> blocks;
    std::vector<VNBlock*> scratch;
};

// With all modes on, a source's output gets a unit and a symbol besides its data type.
void markSource(Diagram& d, VNBlock& source)
{
    if (d.allModes) {
        source.setPreCompOutputPortUnit(0, 1);
        source.setPreCompOutputPortSymbolicDims(0, 1);
    }
}

void build(Diagram& d, Shape shape, int n)
{
    DiagramBuilder& b = d.b;
    if (d.allModes) {
        b.diagram().getUnitTable().addUnit("m", "length");
        b.diagram().getUnitTable().setInUse(true);
        b.diagram().getSymbolicDimsTable().getSymbolicDimsId("N");
        b.diagram().getSymbolicDimsTable().setInUse(true);
    }
    switch (shape) {
    case CHAIN: {
        VNBlock* prev = &sameType(b, u"S", 0, 1);
        prev->setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
        markSource(d, *prev);
        for (int i = 1; i < n; ++i) {
            VNBlock* next = &sameType(b, u"B", 1, i + 1 < n ? 1 : 0);
            b.connect(*prev, 0, *next, 0);
            prev = next;
        }
        break;
    }
    case FANOUT: {
        VNBlock* src = &sameType(b, u"S", 0, 1);
        src->setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
        markSource(d, *src);
        for (int i = 1; i < n; ++i) {
            b.connect(*src, 0, sameType(b, u"D", 1, 0), 0);
        }
        break;
    }
    case BUS: {
        auto& bus = b.adopt(std::make_unique<BusCreatorTestBlock>(), u"Bus");
        bus.setGrNumInputPorts(4);
        bus.setGrNumOutputPorts(1);
        b.setWidth(bus, false, 0, 1000);
        for (int i = 0; i < 4; ++i) {
            auto& c = b.block(CONSTANT_BLOCK, u"C", 0, 1);
            c.setPreCompOutputPortDataType(0, i % 2 == 0 ? VN_DTYPE_INT8 : VN_DTYPE_UINT8);
            markSource(d, c);
            b.setWidth(c, false, 0, 250);
            b.setWidth(bus, true, i, 250);
            b.connect(c, 0, bus, i);
        }
        VNBlock* prev = &bus;
        for (int i = 5; i < n; ++i) {
            auto& r = b.adopt(std::make_unique<RoutingTestBlock>(GOTO_BLOCK), u"R");
            r.setGrNumInputPorts(1);
            r.setGrNumOutputPorts(i + 1 < n ? 1 : 0);
            b.setWidth(r, true, 0, 1000);
            b.setWidth(r, false, 0, 1000);
            b.connect(*prev, 0, r, 0);
            prev = &r;
        }
        break;
    }
    case LOOP: {
        VNBlock* src = &sameType(b, u"S", 0, 1);
        src->setPreCompOutputPortDataType(0, VN_DTYPE_INT8);
        markSource(d, *src);
        VNBlock* sum = &sameType(b, u"Sum", 2, 1);
        b.connect(*src, 0, *sum, 0);
        VNBlock* prev = sum;
        for (int i = 2; i < n; ++i) {
            VNBlock* next = &sameType(b, u"B", 1, 1);
            b.connect(*prev, 0, *next, 0);
            prev = next;
        }
        b.connect(*prev, 0, *sum, 1);
        break;
    }
    }
    b.compile();
    d.blocks = compiledBlocks(b);
    d.scratch.resize(d.blocks.size());
}

Diagram& diagram(Shape shape, int n, bool allModes = false)
{
    static std::map<std::tuple<int, int, bool>, std::unique_ptr<Diagram>> cache;
    auto& slot = cache[{shape, n, allModes}];
    if (!slot) {
        slot = std::make_unique<Diagram>();
        slot->allModes = allModes;
        build(*slot, shape, n);
    }
    return *slot;
}

ScopedPropCtx& hook()
{
    static ScopedPropCtx ctx;
    return ctx;
}

void executeOnce(Diagram& d)
{
    hook();
    TypesProp::Execute(d.blocks.data(), static_cast<int>(d.blocks.size()), d.scratch.data(), d.b.diagram());
    hook().hook.rec.clearCalls();
}

void BM_Execute(benchmark::State& state, Shape shape, bool allModes)
{
    Diagram& d = diagram(shape, static_cast<int>(state.range(0)), allModes);
    executeOnce(d); // warm: the hook's log and the first run's growth are not measured
    long allocations = 0;
    for (auto _ : state) {
        const long before = gAllocations.load();
        executeOnce(d);
        allocations += gAllocations.load() - before;
    }
    const double blocks = static_cast<double>(d.blocks.size());
    state.counters["time_per_block"] =
        benchmark::Counter(blocks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_run"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["blocks"] = blocks;
}

// Visits every block once, following each output's destinations and each input's source: the least
// any propagation run has to do.
void BM_BareWalk(benchmark::State& state, Shape shape)
{
    Diagram& d = diagram(shape, static_cast<int>(state.range(0)));
    constexpr std::uint64_t VISITED = std::uint64_t{1} << 63;
    std::vector<VNBlock*> queue;
    queue.reserve(d.blocks.size());
    for (auto _ : state) {
        std::size_t visited = 0;
        for (VNBlock* start : d.blocks) {
            if ((start->getCompFlags2() & VISITED) != 0) {
                continue;
            }
            queue.clear();
            queue.push_back(start);
            start->setCompFlags2(start->getCompFlags2() | VISITED);
            for (std::size_t head = 0; head < queue.size(); ++head) {
                VNBlock* x = queue[head];
                ++visited;
                const VneCompilerData* data = x->getCompilerData();
                auto visit = [&queue](VNBlock* y) {
                    if (y != nullptr && (y->getCompFlags2() & VISITED) == 0) {
                        y->setCompFlags2(y->getCompFlags2() | VISITED);
                        queue.push_back(y);
                    }
                };
                for (int o = 0; o < x->getGrNumOutputPorts(); ++o) {
                    for (const VneBlockPort& p : data->getDsts(o)) {
                        visit(p.block);
                    }
                }
                for (int i = 0; i < x->getGrNumInputPorts(); ++i) {
                    visit(data->getSrc(i).block);
                }
            }
        }
        for (VNBlock* x : d.blocks) {
            x->setCompFlags2(x->getCompFlags2() & ~VISITED);
        }
        benchmark::DoNotOptimize(visited);
    }
    state.counters["time_per_block"] =
        benchmark::Counter(static_cast<double>(d.blocks.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One mode of a run with every mode in use, by itself: the run object is set up untimed.
void BM_Mode(benchmark::State& state, Shape shape, TypesProp::vnPropSignal mode)
{
    Diagram& d = diagram(shape, static_cast<int>(state.range(0)), true);
    executeOnce(d); // every earlier mode's values are in place
    const int n = static_cast<int>(d.blocks.size());
    for (auto _ : state) {
        state.PauseTiming();
        {
            PropMgr run(d.b.diagram());
            run.setBlocksQ(new PropMgr::BlocksQ);
            run.setTypesProp(new TypesProp);
            TypesProp::AllocReqdMemory(d.blocks.data(), n, run);
            for (VNBlock* x : d.blocks) {
                run.getBlocksQ()->push_back(x);
            }
            run.getTypesProp()->setMode(mode);
            state.ResumeTiming();
            TypesProp::Propagate(d.blocks.data(), n, d.scratch.data(), nullptr, *run.getBlocksQ(), run);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["time_per_block"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One data type mode by hand, to read what the record pool grew to.
void BM_PoolChunksOfOneMode(benchmark::State& state, Shape shape)
{
    Diagram& d = diagram(shape, static_cast<int>(state.range(0)));
    hook();
    int chunks = 0;
    for (auto _ : state) {
        PropMgr run(d.b.diagram());
        run.setBlocksQ(new PropMgr::BlocksQ);
        run.setTypesProp(new TypesProp);
        const int n = static_cast<int>(d.blocks.size());
        TypesProp::AllocReqdMemory(d.blocks.data(), n, run);
        for (VNBlock* x : d.blocks) {
            run.getBlocksQ()->push_back(x);
        }
        run.getTypesProp()->setMode(TypesProp::DATA_TYPE);
        TypesProp::Propagate(d.blocks.data(), n, d.scratch.data(), nullptr, *run.getBlocksQ(), run);
        chunks = run.getTypesProp()->getNumPoolChunks();
    }
    state.counters["pool_chunks"] = chunks;
}

} // namespace

BENCHMARK_CAPTURE(BM_Execute, chain, CHAIN, false)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Execute, chain_units, CHAIN, true)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareWalk, chain, CHAIN)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Execute, fanout, FANOUT, false)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Execute, fanout_units, FANOUT, true)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareWalk, fanout, FANOUT)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Execute, bus, BUS, false)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Execute, bus_units, BUS, true)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareWalk, bus, BUS)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Execute, loop, LOOP, false)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Execute, loop_units, LOOP, true)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareWalk, loop, LOOP)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mode, chain_unit, CHAIN, TypesProp::UNIT)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mode, chain_datatype, CHAIN, TypesProp::DATA_TYPE)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mode, chain_complexity, CHAIN, TypesProp::COMPLEXITY)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mode, chain_symdims, CHAIN, TypesProp::SYMBOLIC_DIMS)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mode, bus_unit, BUS, TypesProp::UNIT)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mode, bus_datatype, BUS, TypesProp::DATA_TYPE)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mode, bus_complexity, BUS, TypesProp::COMPLEXITY)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mode, bus_symdims, BUS, TypesProp::SYMBOLIC_DIMS)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PoolChunksOfOneMode, bus, BUS)->Arg(1000)->Arg(10000)->Iterations(1);
BENCHMARK_CAPTURE(BM_PoolChunksOfOneMode, chain, CHAIN)->Arg(100000)->Iterations(1);

BENCHMARK_MAIN();

// Time and allocations of a full propagation run (TypesProp::Execute) on synthetic compiled
// diagrams of 1k to 1M blocks, beside a bare breadth-first walk over the same port graph measured in
// the same iterations:
//   chain      N blocks in a line, the first one's type known
//   fanout     one known source driving N - 1 sinks
//   bus        a bus creator joining four 250-element inputs (two distinct types) into a
//              1000-element list that N - 5 routing blocks carry on
//   loop       a feedback loop of N blocks around a two-input block fed by a known source
// Each shape runs with the diagram's units and symbolic dimensions unused (their modes only set
// defaults) and, as "_units", with both in use and the sources carrying a unit and a symbol, so that
// all four modes propagate. The mode benchmarks time one mode of such a run by itself.
//
// Every timed run does the whole work of a run on the compiled diagram: before each one (untimed) the
// compiled port values and marks are put back as compile left them and the symbolic-dimension
// relations the run before added are dropped, so that no run starts from the results of the one
// before it. The mode benchmarks run the modes before theirs (untimed) from that state, too.
//
// Per benchmark: time per block, the ratio of the run to the bare walk (of the elapsed time, and as
// cpu_ of the thread's processor time), and the heap allocations
// (operator new and the C allocation functions) of a warm run, the first run on the diagram being
// left out. A summary with one ratio line per scenario and size follows the benchmark table, then
// one growth line per scenario: the time per block of its largest diagram over that of its smallest.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompPortRecord.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/typesystem/SymbolicDimsTable.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "propagation/BlocksQ.hpp"
#include "propagation/TypesProp.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"
#include "tests/propagation/support/PropTestBlocks.hpp"
#include "tests/propagation/support/PropTestSupport.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace proptest;
using vntest::DiagramBuilder;
using Clock = std::chrono::steady_clock;

enum Shape { CHAIN, FANOUT, BUS, LOOP };

const char* shapeName(Shape shape, bool allModes)
{
    static const char* const names[2][4] = {{"chain", "fanout", "bus", "loop"},
                                            {"chain_units", "fanout_units", "bus_units", "loop_units"}};
    return names[allModes ? 1 : 0][shape];
}

// The engine's answers to the unit checks a run asks of the blocks, without the test host's call log
// (which grows with every call and would be counted as the run's allocations).
class QuietBlockContext : public vntest::RecordingBlockContext {
public:
    bool checkAndReportDisallowedUnitSystems(const VNUnitSys::UnitTable*, const VNBlock*, int, int, bool) override
    {
        return false;
    }
    bool isUnitCheckExempt(const VNBlock*, int) override { return false; }
    bool isUnitAlwaysChecked(const VNBlock*) override { return false; }
    void notifyAutomaticUnitConversion(const VNUnitSys::UnitTable*, const VNBlock*, int, const VNBlock*, int) override
    {
    }
    void reportUnitMismatch(const VNUnitSys::UnitTable*, const VNBlock*, int, int, const std::vector<VnPortRef>&,
                            const VNBlock*, int, int, const std::vector<VnPortRef>&, int) override
    {
    }
    void reportUndefinedUnit(const VNUnitSys::UnitTable*, const VNBlock*, int, int, bool) override {}
    bool querySimStatusSetting(const VNBlock*, int, bool) override { return false; }
    bool isBlockExcluded(const VNBlock*) override { return false; }
};

// What a run reads of a compiled port and writes back: the values of the four attributes, the marks
// and the bus flags.
struct PortStart {
    int dataType;
    int symbolicDims;
    int unit;
    std::uint32_t flags;
    int busType;
    int busTypeMark;
    int typeInfoLength;
};

struct Diagram {
    QuietBlockContext context; // outlives the blocks that hold it
    DiagramBuilder b;
    bool allModes = false;
    std::vector<VNBlock*> blocks;
    std::vector<VNBlock*> scratch;
    std::vector<PortStart> ports; // every compiled port as compile left it, block by block
};

template <class F>
void forEachCompiledPort(Diagram& d, F&& f)
{
    for (VNBlock* block : d.blocks) {
        for (int o = 0; o < block->getGrNumOutputPorts(); ++o) {
            f(block->getCompOutputPortRecord(o));
        }
        for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
            f(block->getCompInputPortRecord(i));
        }
    }
}

void keepCompiledStart(Diagram& d)
{
    d.ports.clear();
    forEachCompiledPort(d, [&d](const VNCompPortRecord& r) {
        d.ports.push_back(PortStart{r.dataType, r.symbolicDims, r.unit, r.flags, r.busType, r.busTypeMark,
                                    r.typeInfoLength});
    });
}

// Back to what the diagram was when compiled, as far as a run reads it or adds to it.
void restoreCompiledStart(Diagram& d)
{
    std::size_t k = 0;
    forEachCompiledPort(d, [&](VNCompPortRecord& r) {
        const PortStart& s = d.ports[k++];
        r.dataType = s.dataType;
        r.symbolicDims = s.symbolicDims;
        r.unit = s.unit;
        r.flags = s.flags;
        r.busType = s.busType;
        r.busTypeMark = s.busTypeMark;
        r.typeInfoLength = s.typeInfoLength;
    });
    d.b.diagram().getSymbolicDimsTable().clearEqualRelations();
}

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
    for (VNBlock* block : d.blocks) {
        block->setBlockContext(&d.context);
    }
    keepCompiledStart(d);
}

// The diagram of the benchmark; only the last one asked for is kept (a 1M-block diagram is large),
// so the benchmarks of one diagram are registered together.
Diagram& diagram(Shape shape, int n, bool allModes = false)
{
    static std::tuple<int, int, bool> key{-1, 0, false};
    static std::unique_ptr<Diagram> current;
    const std::tuple<int, int, bool> wanted{shape, n, allModes};
    if (!current || key != wanted) {
        current.reset();
        current = std::make_unique<Diagram>();
        current->allModes = allModes;
        build(*current, shape, n);
        key = wanted;
    }
    return *current;
}

ScopedPropCtx& hook()
{
    static ScopedPropCtx ctx;
    return ctx;
}

void execute(Diagram& d)
{
    TypesProp::Execute(d.blocks.data(), static_cast<int>(d.blocks.size()), d.scratch.data(), d.b.diagram());
}

// Visits every block once, following each output's destinations and each input's source: the least
// any propagation run has to do. Kept out of line, so that an instruction count can tell it apart.
__attribute__((noinline)) std::size_t bareWalk(Diagram& d, std::vector<VNBlock*>& queue)
{
    constexpr std::uint64_t VISITED = std::uint64_t{1} << 63;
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
    return visited;
}

struct Measured {
    std::string scenario;
    int size = 0;
    int blocks = 0;
    double runSeconds = 0;
    double walkSeconds = 0;
    long iterations = 0;
    long warmAllocations = 0; // the most any warm run made
};

std::vector<Measured>& results()
{
    static std::vector<Measured> all;
    return all;
}

Measured& resultFor(const std::string& scenario, int size)
{
    for (Measured& m : results()) {
        if (m.scenario == scenario && m.size == size) {
            return m;
        }
    }
    results().push_back(Measured{scenario, size});
    return results().back();
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The processor time of this thread: on a machine shared with other work it leaves out the time the
// thread waited for a processor, which the elapsed time counts for whichever side it fell into.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_Run(benchmark::State& state, Shape shape, bool allModes)
{
    const int size = static_cast<int>(state.range(0));
    Diagram& d = diagram(shape, size, allModes);
    hook();
    execute(d); // the first run on the diagram grows what later runs reuse
    hook().hook.rec.clearCalls();
    std::vector<VNBlock*> walkQueue;
    walkQueue.reserve(d.blocks.size());
    double run = 0;
    double walk = 0;
    double runCpu = 0;
    double walkCpu = 0;
    long mostAllocations = 0;
    for (auto _ : state) {
        restoreCompiledStart(d);
        const double c0 = threadSeconds();
        const Clock::time_point t0 = Clock::now();
        benchmark::DoNotOptimize(bareWalk(d, walkQueue));
        const Clock::time_point t1 = Clock::now();
        const double c1 = threadSeconds();
        const long before = heapAllocations();
        execute(d);
        const long allocations = heapAllocations() - before;
        const Clock::time_point t2 = Clock::now();
        const double c2 = threadSeconds();
        walkCpu += c1 - c0;
        runCpu += c2 - c1;
        hook().hook.rec.clearCalls();
        mostAllocations = std::max(mostAllocations, allocations);
        walk += seconds(t1 - t0);
        run += seconds(t2 - t1);
        state.SetIterationTime(seconds(t2 - t1));
    }
    const double blocks = static_cast<double>(d.blocks.size());
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ns_per_block"] = run / iterations / blocks * 1e9;
    state.counters["walk_ns_per_block"] = walk / iterations / blocks * 1e9;
    state.counters["ratio_to_walk"] = walk > 0 ? run / walk : 0;
    // The same ratio and time of the thread's processor time, steadier on a loaded machine.
    state.counters["cpu_ratio_to_walk"] = walkCpu > 0 ? runCpu / walkCpu : 0;
    state.counters["cpu_ns_per_block"] = runCpu / iterations / blocks * 1e9;
    state.counters["allocs_warm_run"] = static_cast<double>(mostAllocations);
    Measured& m = resultFor(shapeName(shape, allModes), size);
    m.blocks = static_cast<int>(d.blocks.size());
    m.runSeconds += run;
    m.walkSeconds += walk;
    m.iterations += state.iterations();
    m.warmAllocations = std::max(m.warmAllocations, mostAllocations);
}

// One mode of a run with every mode in use, by itself: the run object is set up and the modes
// before it run untimed, from the compiled start.
void BM_Mode(benchmark::State& state, Shape shape, TypesProp::vnPropSignal mode)
{
    Diagram& d = diagram(shape, static_cast<int>(state.range(0)), true);
    hook();
    execute(d); // the first run on the diagram grows what later runs reuse
    const int n = static_cast<int>(d.blocks.size());
    for (auto _ : state) {
        state.PauseTiming();
        {
            restoreCompiledStart(d);
            PropMgr run(d.b.diagram());
            run.setBlocksQ(new PropMgr::BlocksQ);
            run.setTypesProp(new TypesProp);
            TypesProp::AllocReqdMemory(d.blocks.data(), n, run);
            for (int m = TypesProp::UNIT; m <= mode; ++m) {
                if (m == TypesProp::UNIT) {
                    d.b.diagram().getUnitTable().resolveUnresolvedUnits();
                }
                for (VNBlock* x : d.blocks) {
                    run.getBlocksQ()->push_back(x);
                }
                run.getTypesProp()->setMode(static_cast<TypesProp::vnPropSignal>(m));
                if (m == mode) {
                    state.ResumeTiming();
                }
                TypesProp::Propagate(d.blocks.data(), n, d.scratch.data(), nullptr, *run.getBlocksQ(), run);
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    hook().hook.rec.clearCalls();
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
        restoreCompiledStart(d);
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
    hook().hook.rec.clearCalls();
    state.counters["pool_chunks"] = chunks;
}

void registerRuns()
{
    // Long enough that a row takes many runs below a million blocks and a few at a million, so that
    // one row does not move with the runs of the machine's other work that happen to fall into it.
    const std::pair<int, double> sizes[] = {{1000, 2.0}, {10000, 2.0}, {100000, 3.0}, {1000000, 8.0}};
    for (const Shape shape : {CHAIN, FANOUT, BUS, LOOP}) {
        for (const bool allModes : {false, true}) {
            for (const auto& [size, seconds] : sizes) {
                benchmark::RegisterBenchmark((std::string("BM_Run/") + shapeName(shape, allModes)).c_str(), BM_Run,
                                             shape, allModes)
                    ->Arg(size)
                    ->MinTime(seconds)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    using TP = TypesProp;
    for (const auto& [name, mode] : {std::pair{"chain_unit", TP::UNIT}, std::pair{"chain_datatype", TP::DATA_TYPE},
                                     std::pair{"chain_complexity", TP::COMPLEXITY},
                                     std::pair{"chain_symdims", TP::SYMBOLIC_DIMS}}) {
        benchmark::RegisterBenchmark((std::string("BM_Mode/") + name).c_str(), BM_Mode, CHAIN, mode)
            ->Arg(100000)
            ->MinTime(2.0)
            ->Unit(benchmark::kMillisecond);
    }
    for (const auto& [name, mode] : {std::pair{"bus_unit", TP::UNIT}, std::pair{"bus_datatype", TP::DATA_TYPE},
                                     std::pair{"bus_complexity", TP::COMPLEXITY},
                                     std::pair{"bus_symdims", TP::SYMBOLIC_DIMS}}) {
        benchmark::RegisterBenchmark((std::string("BM_Mode/") + name).c_str(), BM_Mode, BUS, mode)
            ->Arg(10000)
            ->MinTime(2.0)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_PoolChunksOfOneMode/bus", BM_PoolChunksOfOneMode, BUS)->Arg(10000)->Iterations(1);
    benchmark::RegisterBenchmark("BM_PoolChunksOfOneMode/chain", BM_PoolChunksOfOneMode, CHAIN)
        ->Arg(100000)
        ->Iterations(1);
}

void printSummary()
{
    if (results().empty()) {
        return;
    }
    std::printf("\nPropagation run against the bare walk of the same port graph (same iterations):\n");
    std::printf("      %-13s %9s %12s %14s %12s %18s\n", "scenario", "blocks", "run ms", "ns per block", "x bare walk",
                "allocs warm run");
    for (const Measured& m : results()) {
        const double iterations = m.iterations > 0 ? static_cast<double>(m.iterations) : 1.0;
        const double perRun = m.runSeconds / iterations;
        std::printf("ratio %-13s %9d %12.3f %14.1f %11.1fx %18ld\n", m.scenario.c_str(), m.blocks, perRun * 1e3,
                    perRun / m.blocks * 1e9, m.walkSeconds > 0 ? m.runSeconds / m.walkSeconds : 0.0,
                    m.warmAllocations);
    }
    // How the time per block grows from the smallest to the largest diagram of each scenario.
    std::printf("\nTime per block of the largest diagram against the smallest:\n");
    for (const Measured& small : results()) {
        const Measured* large = nullptr;
        for (const Measured& m : results()) {
            if (m.scenario == small.scenario && m.size > small.size && (large == nullptr || m.size > large->size)) {
                large = &m;
            }
        }
        bool smallest = true;
        for (const Measured& m : results()) {
            smallest = smallest && !(m.scenario == small.scenario && m.size < small.size);
        }
        if (!smallest || large == nullptr || small.iterations == 0 || large->iterations == 0) {
            continue;
        }
        const double perBlockSmall = small.runSeconds / static_cast<double>(small.iterations) / small.blocks;
        const double perBlockLarge = large->runSeconds / static_cast<double>(large->iterations) / large->blocks;
        std::printf("growth %-13s %9d -> %9d %11.2fx\n", small.scenario.c_str(), small.blocks, large->blocks,
                    perBlockLarge / perBlockSmall);
    }
}

} // namespace

int main(int argc, char** argv)
{
    registerRuns();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}

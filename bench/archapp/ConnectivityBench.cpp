// Time and allocations of filling the block connectivity graph (init) and one walk from a component,
// on a chain (component A, n Gains in series, component B) and a fan-out (A's output to n Gains that
// end there) of n blocks. Each iteration also runs, in the same run: the same diagram read the plain
// way, as init reads it, into a plain adjacency list (successor numbers in one array, filled by
// counting) through an open-addressing table from object to number, then one depth-first walk
// from A: the same work init and walk do, the baseline the goal holds them to; the bare walk, the
// same kind of list built from vertex numbers of the same shape without reading the diagram, then
// the same walk (what no reader of the diagram can reach, shown beside it); and init and walk on the
// 1000-block diagram of the same shape, as often as it takes to cover n blocks, which the per-block
// time at n is held against.
// Times are the thread's processor time, so that a loaded machine's waits do not count.
// While it runs, the heap keeps what is freed and serves large blocks itself: otherwise every
// block past the allocator's mapping threshold (the 10^5-block graphs, the deep walk's stack on a
// chain, on every side) would come as fresh pages from the system at each run, which the
// 1000-block diagram never asks for, and the per-block growth would measure the system's page
// handling. So every side and every size starts from memory the process has touched before.
// Counters: diagram_ratio (init and walk over the plain reading of the diagram), ratio (over the
// bare walk), scaling (per-block time at n over that at 1000 blocks), per_block_ns (init and
// walk, per block), baseline_per_block_ns, diagram_per_block_ns, small_per_block_ns, and the
// allocations per block of each: allocs_per_block, baseline_allocs_per_block,
// diagram_allocs_per_block.

#include "archapp/connectivity/ArchitectureConnectivityGraph.hpp"
#include "archapp/connectivity/BlockConnectivityGraph.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Seconds of processor time of the calling thread.
double threadSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr int kSmall = 1000;
constexpr int kLargest = 100000;

enum Shape { CHAIN = 0, FAN_OUT = 1 };

struct ShapedDiagram {
    ShapedDiagram(Shape shape, int n)
    {
        source = &b.block(SUBSYSTEM_BLOCK, u"A", 0, 1);
        destination = &b.block(SUBSYSTEM_BLOCK, u"B", 1, 0);
        // Vertex numbers of the baseline, in the order init makes them: each block, its inputs, its
        // outputs.
        const auto number = [this](int inputs, int outputs) {
            const int block = vertices++;
            for (int i = 0; i < inputs; ++i) {
                edges.emplace_back(vertices++, block);
            }
            for (int i = 0; i < outputs; ++i) {
                edges.emplace_back(block, vertices++);
            }
            return block;
        };
        const int a = number(0, 1);
        const int bb = number(1, 0);
        VNBlock* previous = source;
        int previousOut = a + 1;
        for (int i = 0; i < n; ++i) {
            const int outputs = shape == CHAIN ? 1 : 0;
            VNBlock& gain = b.block(NAMED_BLOCK, u"Gain", 1, outputs);
            const int g = number(1, outputs);
            b.connect(shape == CHAIN ? *previous : *source, 0, gain, 0);
            edges.emplace_back(shape == CHAIN ? previousOut : a + 1, g + 1);
            previous = &gain;
            previousOut = g + 2;
        }
        if (shape == CHAIN) {
            b.connect(*previous, 0, *destination, 0);
            edges.emplace_back(previousOut, bb + 1);
        }
        sourceVertex = a;
    }

    vntest::DiagramBuilder b;
    VNBlock* source = nullptr;
    VNBlock* destination = nullptr;
    int vertices = 0;
    int sourceVertex = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
};

ShapedDiagram& diagramFor(Shape shape, int n)
{
    static std::map<std::pair<int, int>, std::unique_ptr<ShapedDiagram>> made;
    auto& slot = made[{shape, n}];
    if (slot == nullptr) {
        slot = std::make_unique<ShapedDiagram>(shape, n);
    }
    return *slot;
}

// Fills the block connectivity graph of the diagram and walks it once from A.
void initAndWalk(ShapedDiagram& d)
{
    vnGraph* root = &d.b.root();
    vn::sysarch::BlockConnectivityGraph graph(root);
    graph.init();
    vn::sysarch::ArchitectureConnectivityGraph archGraph(root);
    archGraph.init();
    graph.populateComponentConnectivity(d.source, archGraph);
    benchmark::DoNotOptimize(archGraph.getComponentConnections().size());
}

// A plain adjacency list in one piece: the successors of vertex v are targets[offsets[v]] up to
// targets[offsets[v + 1]], filled from a list of edges by counting.
struct Successors {
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint32_t> targets;

    Successors(std::size_t vertices, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& edges)
        : offsets(vertices + 1, 0), targets(edges.size())
    {
        for (const auto& edge : edges) {
            ++offsets[edge.first + 1];
        }
        for (std::size_t v = 0; v < vertices; ++v) {
            offsets[v + 1] += offsets[v];
        }
        std::vector<std::uint32_t> next(offsets.begin(), offsets.end() - 1);
        for (const auto& edge : edges) {
            targets[next[edge.first]++] = edge.second;
        }
    }
    std::size_t size() const { return offsets.size() - 1; }
};

// One depth-first walk from the start on a stack of (vertex, next successor), a flag per vertex.
void walkFrom(const Successors& successors, std::uint32_t start)
{
    std::vector<std::uint8_t> reached(successors.size(), 0);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> stack;
    reached[start] = 1;
    stack.emplace_back(start, successors.offsets[start]);
    std::size_t visited = 1;
    while (!stack.empty()) {
        auto& [vertex, next] = stack.back();
        if (next == successors.offsets[vertex + 1]) {
            stack.pop_back();
            continue;
        }
        const std::uint32_t target = successors.targets[next++];
        if (reached[target] == 0) {
            reached[target] = 1;
            ++visited;
            stack.emplace_back(target, successors.offsets[target]);
        }
    }
    benchmark::DoNotOptimize(visited);
}

// Numbers of the diagram's objects: open addressing on the object's address, kept at most half
// full so that a probe seldom passes another's entry (twice the room when it would be more).
class NumberTable {
public:
    explicit NumberTable(std::size_t objects) { resize(roomFor(objects)); }
    void insert(const void* object, std::uint32_t number)
    {
        if (2 * (mCount + 1) > mSlots.size()) {
            std::vector<std::pair<const void*, std::uint32_t>> old;
            old.swap(mSlots);
            resize(2 * old.size());
            for (const auto& entry : old) {
                if (entry.first != nullptr) {
                    place(entry.first, entry.second);
                }
            }
        }
        place(object, number);
    }
    // The object's number, or -1 when it has none.
    std::int64_t find(const void* object) const
    {
        for (std::size_t i = slotOf(object); mSlots[i].first != nullptr; i = (i + 1) & mMask) {
            if (mSlots[i].first == object) {
                return mSlots[i].second;
            }
        }
        return -1;
    }

private:
    static std::size_t roomFor(std::size_t objects)
    {
        std::size_t size = 16;
        while (size < 2 * objects) {
            size *= 2;
        }
        return size;
    }
    void resize(std::size_t size)
    {
        mSlots.assign(size, {nullptr, 0});
        mMask = size - 1;
        mCount = 0;
    }
    void place(const void* object, std::uint32_t number)
    {
        std::size_t i = slotOf(object);
        while (mSlots[i].first != nullptr && mSlots[i].first != object) {
            i = (i + 1) & mMask;
        }
        if (mSlots[i].first == nullptr) {
            ++mCount;
        }
        mSlots[i] = {object, number};
    }
    // The address itself, past the bits an allocation's alignment leaves zero. The diagram's objects
    // lie in the order they were made, which is the order they are numbered and looked up in, so the
    // table is gone through in order as well; a spreading hash would put each probe on a page of its
    // own in a large diagram, and slow the baseline with work that is not init's.
    std::size_t slotOf(const void* object) const
    {
        return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(object) >> 4) & mMask;
    }
    std::vector<std::pair<const void*, std::uint32_t>> mSlots;
    std::size_t mMask = 0;
    std::size_t mCount = 0;
};

// The same diagram read the plain way, as init reads it (the graph's blocks in the same order,
// each block's ports, the lines of the diagram's graphs in their order), into the plain adjacency
// list through a table from object to number; then one walk from A. It does the work init does
// that the goal holds init to (read the diagram, number its objects, join the lines, walk), with no
// allocation per object: the same-work baseline.
void plainFromDiagram(ShapedDiagram& d)
{
    const vnGraph* root = &d.b.root();
    const std::vector<VNBlock*>& blocks = vngg::blocksOf(root, 1);
    // Room for a block and two ports each, as init makes it; both grow as they must.
    const std::size_t vertices = 3 * blocks.size();
    NumberTable numberOf(vertices);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
    edges.reserve(vertices);
    std::uint32_t made = 0;
    const auto number = [&](const void* object) {
        const std::uint32_t vertex = made++;
        numberOf.insert(object, vertex);
        return vertex;
    };
    std::uint32_t source = 0;
    for (const VNBlock* block : blocks) {
        const std::uint32_t blockVertex = number(block);
        if (block == d.source) {
            source = blockVertex;
        }
        for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
            edges.emplace_back(number(block->getGrInputPort(i)), blockVertex);
        }
        for (int i = 0; i < block->getGrNumOutputPorts(); ++i) {
            edges.emplace_back(blockVertex, number(block->getGrOutputPort(i)));
        }
    }
    const VNRootBD* diagram = root->getBlockDiagram();
    const auto addLinesOf = [&](const vnGraph* graph) {
        for (const auto& segment : graph->getSegments()) {
            const std::int64_t from = numberOf.find(segment->getSourcePort());
            const std::int64_t to = numberOf.find(segment->getDestPort());
            if (from >= 0 && to >= 0) {
                edges.emplace_back(static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to));
            }
        }
    };
    addLinesOf(diagram->getRootGraph());
    for (const auto& graph : diagram->getSubsystemGraphs()) {
        addLinesOf(graph.get());
    }
    walkFrom(Successors(made, edges), source);
}

// The bare walk: the adjacency list built from the vertex numbers made with the diagram (without
// reading the diagram), then one walk from A. Less work than init must do; shown beside it.
void plainFromNumbers(const ShapedDiagram& d)
{
    walkFrom(Successors(static_cast<std::size_t>(d.vertices), d.edges), static_cast<std::uint32_t>(d.sourceVertex));
}

// Keeps the freed memory in the process and every block in the heap while it lives; then the
// allocator's own defaults again.
class KeptHeap {
public:
    KeptHeap()
    {
        ::mallopt(M_MMAP_MAX, 0);
        ::mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    }
    ~KeptHeap()
    {
        ::mallopt(M_MMAP_MAX, 65536);
        ::mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    }
    KeptHeap(const KeptHeap&) = delete;
    KeptHeap& operator=(const KeptHeap&) = delete;
};

// The allocator defers merging the small blocks freed by one side until a later large request,
// which would otherwise come in the next side's time: ours ran after the baselines had freed a
// vector per vertex, and the plain reading after the plain walk had. Each side starts once that
// merge is done, outside the timing.
void settleHeap()
{
    void* large = ::malloc(std::size_t{1} << 20);
    benchmark::DoNotOptimize(large);
    ::free(large);
}

void BM_InitAndWalk(benchmark::State& state)
{
    const KeptHeap keptHeap;
    const auto shape = static_cast<Shape>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    ShapedDiagram& d = diagramFor(shape, n);
    ShapedDiagram& small = diagramFor(shape, kSmall);
    const int smallRuns = std::max(1, n / kSmall);
    // Every size starts from the heap the largest runs leave: the allocator then serves the
    // 1000-block runs of each row from the same memory, and the rows agree with the in-run
    // reference.
    {
        ShapedDiagram& largest = diagramFor(shape, kLargest);
        initAndWalk(largest);
        plainFromDiagram(largest);
        plainFromNumbers(largest);
    }

    // What one side took over all iterations: its processor time and its allocations.
    struct Side {
        double seconds = 0;
        long allocations = 0;
    };
    // Runs one side, from a settled heap, and adds what it took.
    const auto timed = [](Side& side, auto&& run) {
        settleHeap();
        const long a0 = proptest::heapAllocations();
        const double t0 = threadSeconds();
        run();
        side.seconds += threadSeconds() - t0;
        side.allocations += proptest::heapAllocations() - a0;
    };
    Side walk;
    Side base;
    Side diagram;
    Side smallWalk;
    Side untimed; // the small diagram's baselines
    long blocks = 0;
    long smallBlocks = 0;
    for (auto _ : state) {
        timed(walk, [&] { initAndWalk(d); });
        timed(base, [&] { plainFromNumbers(d); });
        timed(diagram, [&] { plainFromDiagram(d); });
        // Each 1000-block run after baseline runs of its own, as the 1000-block benchmark has it.
        for (int i = 0; i < smallRuns; ++i) {
            timed(smallWalk, [&] { initAndWalk(small); });
            timed(untimed, [&] { plainFromNumbers(small); });
            timed(untimed, [&] { plainFromDiagram(small); });
        }
        blocks += n + 2;
        smallBlocks += static_cast<long>(smallRuns) * (kSmall + 2);
    }
    const auto perBlock = [](double value, long count) { return value / static_cast<double>(count); };
    state.counters["ratio"] = walk.seconds / base.seconds;
    state.counters["diagram_ratio"] = walk.seconds / diagram.seconds;
    state.counters["scaling"] = perBlock(walk.seconds, blocks) / perBlock(smallWalk.seconds, smallBlocks);
    state.counters["per_block_ns"] = perBlock(walk.seconds * 1e9, blocks);
    state.counters["baseline_per_block_ns"] = perBlock(base.seconds * 1e9, blocks);
    state.counters["diagram_per_block_ns"] = perBlock(diagram.seconds * 1e9, blocks);
    state.counters["small_per_block_ns"] = perBlock(smallWalk.seconds * 1e9, smallBlocks);
    state.counters["allocs_per_block"] = perBlock(static_cast<double>(walk.allocations), blocks);
    state.counters["baseline_allocs_per_block"] = perBlock(static_cast<double>(base.allocations), blocks);
    state.counters["diagram_allocs_per_block"] = perBlock(static_cast<double>(diagram.allocations), blocks);
}

BENCHMARK(BM_InitAndWalk)
    ->ArgNames({"fanout", "blocks"})
    ->ArgsProduct({{CHAIN, FAN_OUT}, {kSmall, 10000, kLargest}})
    ->Unit(benchmark::kMillisecond);

} // namespace

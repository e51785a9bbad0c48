// Time and allocations of filling the block connectivity graph (init) and one walk from a component,
// on a chain (component A, n Gains in series, component B) and a fan-out (A's output to n Gains that
// end there) of n blocks. Each iteration also runs, in the same run: the plain baseline, an
// adjacency list (a vector of successor numbers per vertex) built from vertex numbers of the same
// shape, then one depth-first walk from A; the same diagram read the plain way, as init reads it,
// into such a list through a standard map from object to number, then the same walk (what reading
// the diagram costs with the standard containers); and init and walk on the 1000-block diagram
// of the same shape, as often as it takes to cover n blocks, which the per-block time at n is held
// against.
// Times are the thread's processor time, so that a loaded machine's waits do not count.
// While it runs, the heap keeps what is freed and serves large blocks itself: otherwise every
// block past the allocator's mapping threshold (the 10^5-block graphs, the deep walk's stack on a
// chain, on every side) would come as fresh pages from the system at each run, which the
// 1000-block diagram never asks for, and the per-block growth would measure the system's page
// handling. So every side and every size starts from memory the process has touched before.
// Counters: ratio (init and walk over the plain baseline), diagram_ratio (over the plain reading of
// the diagram), scaling (per-block time at n over that at 1000 blocks), per_block_ns (init and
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
#include <unordered_map>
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
    std::vector<std::pair<int, int>> edges;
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

using Successors = std::vector<std::vector<std::uint32_t>>;

// One depth-first walk from the start on a stack of (vertex, next successor), a flag per vertex.
void walkFrom(const Successors& successors, std::uint32_t start)
{
    std::vector<std::uint8_t> reached(successors.size(), 0);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> stack;
    reached[start] = 1;
    stack.emplace_back(start, 0);
    std::size_t visited = 1;
    while (!stack.empty()) {
        auto& [vertex, next] = stack.back();
        const std::vector<std::uint32_t>& out = successors[vertex];
        if (next == out.size()) {
            stack.pop_back();
            continue;
        }
        const std::uint32_t target = out[next++];
        if (reached[target] == 0) {
            reached[target] = 1;
            ++visited;
            stack.emplace_back(target, 0);
        }
    }
    benchmark::DoNotOptimize(visited);
}

// The same diagram read the plain way, as init reads it (the graph's blocks in the same order,
// each block's ports, the lines of the diagram's graphs in their order), into a vector of
// successor numbers per vertex, with a standard map from object to number; then one walk from A.
void plainFromDiagram(ShapedDiagram& d)
{
    const vnGraph* root = &d.b.root();
    const std::vector<VNBlock*>& blocks = vngg::blocksOf(root, 1);
    std::size_t vertices = 0;
    for (const VNBlock* block : blocks) {
        vertices += 1 + static_cast<std::size_t>(block->getGrNumInputPorts() + block->getGrNumOutputPorts());
    }
    std::unordered_map<const void*, std::uint32_t> numberOf;
    numberOf.reserve(vertices);
    Successors successors;
    successors.reserve(vertices);
    const auto number = [&](const void* object) {
        const auto vertex = static_cast<std::uint32_t>(successors.size());
        successors.emplace_back();
        numberOf[object] = vertex;
        return vertex;
    };
    for (const VNBlock* block : blocks) {
        const std::uint32_t blockVertex = number(block);
        for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
            successors[number(block->getGrInputPort(i))].push_back(blockVertex);
        }
        for (int i = 0; i < block->getGrNumOutputPorts(); ++i) {
            const std::uint32_t port = number(block->getGrOutputPort(i));
            successors[blockVertex].push_back(port);
        }
    }
    const VNRootBD* diagram = root->getBlockDiagram();
    const auto addLinesOf = [&](const vnGraph* graph) {
        for (const auto& segment : graph->getSegments()) {
            const auto source = numberOf.find(segment->getSourcePort());
            const auto destination = numberOf.find(segment->getDestPort());
            if (source != numberOf.end() && destination != numberOf.end()) {
                successors[source->second].push_back(destination->second);
            }
        }
    };
    addLinesOf(diagram->getRootGraph());
    for (const auto& graph : diagram->getSubsystemGraphs()) {
        addLinesOf(graph.get());
    }
    walkFrom(successors, numberOf.at(d.source));
}

// The plain baseline: the adjacency list built from the vertex numbers made with the diagram
// (without reading the diagram), then one walk from A.
void plainFromNumbers(const ShapedDiagram& d)
{
    Successors successors(static_cast<std::size_t>(d.vertices));
    for (const auto& [from, to] : d.edges) {
        successors[static_cast<std::size_t>(from)].push_back(static_cast<std::uint32_t>(to));
    }
    walkFrom(successors, static_cast<std::uint32_t>(d.sourceVertex));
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

    double walkSeconds = 0;
    double baseSeconds = 0;
    double diagramSeconds = 0;
    double smallSeconds = 0;
    long walkAllocs = 0;
    long baseAllocs = 0;
    long diagramAllocs = 0;
    long blocks = 0;
    long smallBlocks = 0;
    for (auto _ : state) {
        settleHeap();
        const long a0 = proptest::heapAllocations();
        const double t0 = threadSeconds();
        initAndWalk(d);
        const double t1 = threadSeconds();
        const long a1 = proptest::heapAllocations();
        settleHeap();
        const long b0 = proptest::heapAllocations();
        const double u0 = threadSeconds();
        plainFromNumbers(d);
        const double u1 = threadSeconds();
        const long b1 = proptest::heapAllocations();
        settleHeap();
        const long c0 = proptest::heapAllocations();
        const double v0 = threadSeconds();
        plainFromDiagram(d);
        const double v1 = threadSeconds();
        const long c1 = proptest::heapAllocations();
        // Each 1000-block run after baseline runs of its own, as the 1000-block benchmark has it.
        for (int i = 0; i < smallRuns; ++i) {
            settleHeap();
            const double s0 = threadSeconds();
            initAndWalk(small);
            smallSeconds += threadSeconds() - s0;
            settleHeap();
            plainFromNumbers(small);
            settleHeap();
            plainFromDiagram(small);
        }
        walkSeconds += t1 - t0;
        baseSeconds += u1 - u0;
        diagramSeconds += v1 - v0;
        walkAllocs += a1 - a0;
        baseAllocs += b1 - b0;
        diagramAllocs += c1 - c0;
        blocks += n + 2;
        smallBlocks += static_cast<long>(smallRuns) * (kSmall + 2);
    }
    const auto perBlock = [](double value, long count) { return value / static_cast<double>(count); };
    state.counters["ratio"] = walkSeconds / baseSeconds;
    state.counters["diagram_ratio"] = walkSeconds / diagramSeconds;
    state.counters["scaling"] = perBlock(walkSeconds, blocks) / perBlock(smallSeconds, smallBlocks);
    state.counters["per_block_ns"] = perBlock(walkSeconds * 1e9, blocks);
    state.counters["baseline_per_block_ns"] = perBlock(baseSeconds * 1e9, blocks);
    state.counters["diagram_per_block_ns"] = perBlock(diagramSeconds * 1e9, blocks);
    state.counters["small_per_block_ns"] = perBlock(smallSeconds * 1e9, smallBlocks);
    state.counters["allocs_per_block"] = perBlock(static_cast<double>(walkAllocs), blocks);
    state.counters["baseline_allocs_per_block"] = perBlock(static_cast<double>(baseAllocs), blocks);
    state.counters["diagram_allocs_per_block"] = perBlock(static_cast<double>(diagramAllocs), blocks);
}

BENCHMARK(BM_InitAndWalk)
    ->ArgNames({"fanout", "blocks"})
    ->ArgsProduct({{CHAIN, FAN_OUT}, {kSmall, 10000, kLargest}})
    ->Unit(benchmark::kMillisecond);

} // namespace

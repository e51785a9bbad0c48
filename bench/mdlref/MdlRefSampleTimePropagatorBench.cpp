// Time and allocations of one sample-time propagation through a model block's constraint map of
// 1k and 10k nodes (half input, half output ports), with the edges either a chain (each node feeds
// the next) or a fan (the first input feeds every other node), beside a plain breadth-first walk of
// the same adjacency lists measured in the same iterations.
//
// Per benchmark: the ratio of the propagation to the plain walk (within 3x is the goal) and the heap
// allocations per propagation, which should not grow with the nodes visited beyond the two result
// lists (each grows by doubling) and the walk's two work arrays.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/vnMdlRefCompTgt.hpp"
#include "langblocks/mdlref/vnMdlRefSampleTimePropagator.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "tests/langblocks/support/RecordingCompTgt.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Edges = vnMdlRefCompTgt::SampleTimeConstraintEdges;

Edges chainEdges(std::int32_t n)
{
    Edges edges;
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        edges.emplace_back(i, i + 1);
    }
    return edges;
}

Edges fanEdges(std::int32_t n)
{
    Edges edges;
    for (std::int32_t i = 1; i < n; ++i) {
        edges.emplace_back(0, i);
    }
    return edges;
}

// The same edges as plain destination lists, and a breadth-first walk over them from node 0 that
// marks each node it reaches: what the propagation does at least.
struct PlainWalk {
    explicit PlainWalk(const Edges& edges, std::size_t n) : dsts(n)
    {
        for (const auto& [src, dst] : edges) {
            dsts[static_cast<std::size_t>(src)].push_back(static_cast<std::size_t>(dst));
        }
    }
    std::size_t run() const
    {
        std::vector<std::uint8_t> visited(dsts.size(), 0);
        std::vector<std::size_t> queue;
        queue.reserve(dsts.size());
        visited[0] = 1;
        queue.push_back(0);
        std::size_t reached = 0;
        for (std::size_t head = 0; head < queue.size(); ++head) {
            for (const std::size_t d : dsts[queue[head]]) {
                if (visited[d] == 0) {
                    visited[d] = 1;
                    ++reached;
                    queue.push_back(d);
                }
            }
        }
        return reached;
    }
    std::vector<std::vector<std::size_t>> dsts;
};

void propagation(benchmark::State& state, Edges (*shape)(std::int32_t))
{
    const auto n = static_cast<std::int32_t>(state.range(0));
    const Edges edges = shape(n);

    vntest::ScopedEngineContexts contexts;
    vntest::DiagramBuilder b;
    b.diagram().setCompBD(std::make_unique<VNCompBD>(&b.diagram()));
    ModelRefBlock& block =
        b.adopt(std::unique_ptr<ModelRefBlock>(static_cast<ModelRefBlock*>(ModelRefBlock::CreateDefaultBlock(&b.blockContext()))),
                u"M");
    block.setGrNumInputPorts(n / 2);
    block.setGrNumOutputPorts(n - n / 2);
    contexts.engine.rec.answerWith("createModelRefCompTgt", [&edges](const vntest::RecordedCall& call) -> vnMdlRefCompTgt* {
        auto* target =
            new vntest::RecordingCompTgt(dynamic_cast<ModelRefBlock*>(call.arg<VNBlock*>(0)), call.arg<VNRootBD*>(1));
        target->rec.answer("isValidTarget", true);
        target->rec.answer("getSampleTimeInheritanceRule", 2);
        target->sampleTimeConstraintEdges = edges;
        return target;
    });
    if (block.createCompTgt(&b.diagram()) != nullptr) {
        state.SkipWithError("no compile target");
        return;
    }
    const PlainWalk plain(edges, static_cast<std::size_t>(n));
    const vnMdlRefSampleTimePropagator::SampleTimeHandle ts = vnexec::execspec::sampletime::SampleTime::create(0.1, 0.0);

    double propagationTime = 0;
    double plainTime = 0;
    long allocations = 0;
    long resultListAllocations = 0;
    std::size_t updates = 0;
    for (auto _ : state) {
        // A fresh propagator each time (its nodes are set once only), made outside the measured part.
        vnMdlRefSampleTimePropagator propagator(&block, static_cast<std::uint64_t>(n / 2),
                                                static_cast<std::uint64_t>(n - n / 2), 0);
        propagator.createSampleTimeConstraintsMap();

        vnMdlRefSampleTimePropagator::PortUpdates in;
        vnMdlRefSampleTimePropagator::PortUpdates out;
        const long a0 = proptest::heapAllocations();
        const auto t0 = Clock::now();
        propagator.propagateSampleTimeToInport(0, ts, in, out);
        const auto t1 = Clock::now();
        allocations += proptest::heapAllocations() - a0;
        benchmark::DoNotOptimize(plain.run());
        const auto t2 = Clock::now();
        updates = in.size() + out.size();
        // What the two result lists cost when grown to the same length the same way, untimed.
        const long a2 = proptest::heapAllocations();
        {
            vnMdlRefSampleTimePropagator::PortUpdates inAgain;
            vnMdlRefSampleTimePropagator::PortUpdates outAgain;
            for (const auto& u : in) {
                inAgain.push_back(u);
            }
            for (const auto& u : out) {
                outAgain.push_back(u);
            }
            benchmark::DoNotOptimize(inAgain.data());
            benchmark::DoNotOptimize(outAgain.data());
        }
        resultListAllocations += proptest::heapAllocations() - a2;
        const double t = std::chrono::duration<double>(t1 - t0).count();
        propagationTime += t;
        plainTime += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(t);
    }
    state.counters["ratio_to_plain_bfs"] = plainTime > 0 ? propagationTime / plainTime : 0;
    state.counters["allocs_per_run"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["ports_updated"] = static_cast<double>(updates);
    // Allocations beyond the result lists, per visited node: the lists grown element by element to
    // the same length are what they may cost (a propagator that reserves them costs less), the rest
    // of the walk may allocate nothing that grows with the nodes. None beyond the lists reads 0; an
    // allocation per node reads about 1.
    const double beyond = static_cast<double>(allocations - resultListAllocations) /
                          static_cast<double>(state.iterations());
    state.counters["allocs_per_node_beyond_result_lists"] = std::max(beyond, 0.0) / static_cast<double>(n);
    block.destroyCompiledInformation();
}

void BM_Chain(benchmark::State& state)
{
    propagation(state, chainEdges);
}
void BM_Fan(benchmark::State& state)
{
    propagation(state, fanEdges);
}

BENCHMARK(BM_Chain)->Name("MdlRefSampleTimePropagationChain")->Arg(1000)->Arg(10000)->UseManualTime();
BENCHMARK(BM_Fan)->Name("MdlRefSampleTimePropagationFan")->Arg(1000)->Arg(10000)->UseManualTime();

} // namespace

BENCHMARK_MAIN();

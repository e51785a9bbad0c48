// Collecting the parent systems of a function-call subsystem (VnFcnCallCGNode::cacheFcnParentSys)
// with 10^3 to 10^6 initiators spread over 100 atomic subsystems, beside a plain loop that finds the
// same systems and keeps them distinct with std::find over the list so far, measured in the same run.
// Counters: ratio (collection time over the plain loop's), ns_per_caller (flat across the range when
// the collection is linear in the callers), allocs_per_run (heap allocations per collection).
// Then a repeated getCompositeSystem over 1000 inline nodes below a function node, once the answers
// are cached, beside reading the cache field itself: ratio, allocs_per_run.

#include "langblocks/fcncall/VnCallGraphNode.hpp"
#include "langblocks/fcncall/VnFcnCallInitSig.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Node = VnFcnCallMgr::VnCallGraphNode;
constexpr int kSystems = 100;
constexpr int kCallersPerSystem = 10;

// The engine's node lookup as a hash map, without a record of the calls.
class QuietEngine final : public vntest::RecordingVNContext {
public:
    void* getCallGraphNodeOfBlock(vnCallGraph*, const VNBlock* block, int) override
    {
        const auto it = byBlock.find(block);
        return it == byBlock.end() ? nullptr : it->second;
    }
    std::unordered_map<const VNBlock*, Node*> byBlock;
};

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

void BM_CacheFcnParentSys(benchmark::State& state)
{
    const auto numCallers = static_cast<std::size_t>(state.range(0));
    vntest::ScopedEngineContexts contexts;
    QuietEngine engine;
    VnGrClasses::VNContext* saved = VnGrClasses::setVNContext(&engine);
    {
        lbtest::LangBlocksHost host;
        vntest::DiagramBuilder& b = host.builder();
        std::vector<std::unique_ptr<Node>> systems;
        std::vector<VNBlock*> callers;
        Node root(&b.diagram());
        for (int s = 0; s < kSystems; ++s) {
            // Names built by appending: the optimiser's overlap warning on short concatenations stays away.
            std::u16string name(u"S");
            name.push_back(static_cast<char16_t>(u'A' + s % 26));
            name.push_back(static_cast<char16_t>(u'a' + s / 26));
            auto ss = b.subsystem(name, 0, 0);
            ss.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
            systems.push_back(std::make_unique<Node>(&root, ss.block, -1));
            engine.byBlock[ss.block] = systems.back().get();
            for (int c = 0; c < kCallersPerSystem; ++c) {
                std::u16string caller(u"G");
                caller.push_back(static_cast<char16_t>(u'0' + c));
                callers.push_back(&b.block(CONSTANT_BLOCK, caller, 0, 1, ss.graph));
            }
        }
        // Initiators cycle through the systems so that every system is met early and often.
        std::vector<VnFcnCallMgr::VnFcnCallInitSig> sigs(numCallers);
        for (std::size_t i = 0; i < numCallers; ++i) {
            const std::size_t system = i % kSystems;
            const std::size_t which = (i / kSystems) % kCallersPerSystem;
            sigs[i].srcBlock = callers[system * kCallersPerSystem + which];
        }
        auto called = b.subsystem(u"F", 0, 0);

        double ours = 0.0;
        double baseline = 0.0;
        long allocations = 0;
        long runs = 0;
        for (auto _ : state) {
            state.PauseTiming();
            auto node = std::make_unique<VnFcnCallMgr::VnFcnCallCGNode>(&root, called.block, -1);
            for (auto& sig : sigs) {
                node->addFcnCallInitSig(&sig);
            }
            state.ResumeTiming();
            const long before = proptest::heapAllocations();
            const Clock::time_point t0 = Clock::now();
            node->initCompCallGraphNodeInfo(1);
            const Clock::time_point t1 = Clock::now();
            allocations += proptest::heapAllocations() - before;
            std::vector<Node*> distinct;
            for (const auto& sig : sigs) {
                auto* system = static_cast<Node*>(
                    engine.getCallGraphNodeOfBlock(nullptr, SubsystemBlock::getNonVirtualParentSS(sig.srcBlock), -1));
                if (std::find(distinct.begin(), distinct.end(), system) == distinct.end()) {
                    distinct.push_back(system);
                }
            }
            benchmark::DoNotOptimize(distinct.data());
            const Clock::time_point t2 = Clock::now();
            if (node->getFcnParentSysList().size() != distinct.size()) {
                state.SkipWithError("the two collections differ");
                break;
            }
            ours += seconds(t0, t1);
            baseline += seconds(t1, t2);
            ++runs;
            state.PauseTiming();
            node.reset();
            state.ResumeTiming();
        }
        const double perCaller = runs > 0 ? 1e9 * ours / static_cast<double>(runs) / static_cast<double>(numCallers) : 0.0;
        state.counters["ratio"] = baseline > 0.0 ? ours / baseline : 0.0;
        state.counters["ns_per_caller"] = perCaller;
        state.counters["allocs_per_run"] = runs > 0 ? static_cast<double>(allocations) / static_cast<double>(runs) : 0.0;
    }
    VnGrClasses::setVNContext(saved);
}

void BM_GetCompositeSystemRepeated(benchmark::State& state)
{
    constexpr int kNodes = 1000;
    vntest::ScopedEngineContexts contexts;
    lbtest::LangBlocksHost host;
    vntest::DiagramBuilder& b = host.builder();
    Node root(&b.diagram());
    root.initCompCallGraphNodeInfo(0);
    auto fn = b.subsystem(u"Fn", 0, 0);
    Node function(&root, fn.block, -1);
    function.initCompCallGraphNodeInfo(1);
    function.info->setSysKind(XCG_SYS_FUNCTION);
    // A chain of inline systems below the function, each asked once so that its answer is cached.
    std::vector<std::unique_ptr<Node>> chain;
    Node* parent = &function;
    for (int i = 0; i < kNodes; ++i) {
        // Each stands for an inline subsystem: only the kind of its record is read.
        chain.push_back(std::make_unique<Node>(parent, fn.block, -1));
        chain.back()->initCompCallGraphNodeInfo(i + 2);
        chain.back()->info->setSysKind(XCG_SYS_INLINE);
        parent = chain.back().get();
    }
    if (chain.back()->getCompositeSystem() != &function) {
        state.SkipWithError("unexpected composite system");
        return;
    }
    double ours = 0.0;
    double baseline = 0.0;
    long allocations = 0;
    long runs = 0;
    auto queries = [&chain] {
        for (const auto& n : chain) {
            benchmark::DoNotOptimize(n->getCompositeSystem());
        }
    };
    auto reads = [&chain] {
        for (const auto& n : chain) {
            benchmark::DoNotOptimize(n->info->compositeSystem);
        }
    };
    for (auto _ : state) {
        // The two take turns at going first, so neither always finds the nodes warm.
        const bool queriesFirst = (runs % 2) == 0;
        const long before = proptest::heapAllocations();
        const Clock::time_point t0 = Clock::now();
        queriesFirst ? queries() : reads();
        const Clock::time_point t1 = Clock::now();
        queriesFirst ? reads() : queries();
        const Clock::time_point t2 = Clock::now();
        allocations += proptest::heapAllocations() - before;
        ours += seconds(queriesFirst ? t0 : t1, queriesFirst ? t1 : t2);
        baseline += seconds(queriesFirst ? t1 : t0, queriesFirst ? t2 : t1);
        ++runs;
    }
    state.counters["ratio"] = baseline > 0.0 ? ours / baseline : 0.0;
    state.counters["allocs_per_run"] = runs > 0 ? static_cast<double>(allocations) / static_cast<double>(runs) : 0.0;
}

BENCHMARK(BM_GetCompositeSystemRepeated);

BENCHMARK(BM_CacheFcnParentSys)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

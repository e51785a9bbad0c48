// Time and allocations of the deep parameter-argument manager's repeated questions (all names, then
// one default value) over 1k and 10k arguments, beside a variant that collects and sorts the
// arguments again for each question, measured in the same iterations.
//
// Per benchmark: the ratio of the manager's questions to the re-collecting variant's (at most 1/20
// is the goal; the manager collects once, on its first question, inside the measured loop) and the
// heap allocations per question.

#include "langblocks/mdlref/ModelGraphicalInterface.hpp"
#include "langblocks/mdlref/ParameterArgumentCollector.hpp"
#include "langblocks/mdlref/ParameterArgumentManager.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using Intrf = mdlref::RecordGraphicalInterface;
constexpr int kQuestions = 64;

// The record interface, counting how often its model name is read: a collection reads it a fixed
// number of times, so the count tells how many collections a manager made.
class CountingInterface : public Intrf {
public:
    using Intrf::Intrf;
    vnsvString getModelName() const override
    {
        ++reads;
        return Intrf::getModelName();
    }
    mutable long reads = 0;
};

// A model with n arguments declared in reverse name order (the collector sorts them).
std::shared_ptr<const CountingInterface> modelWith(int n)
{
    Intrf::Contents c;
    c.modelName = u"child";
    c.hasParameterArgumentInfo = true;
    for (int i = n - 1; i >= 0; --i) {
        const std::u16string name = u"arg" + std::u16string(std::to_string(i).begin(), std::to_string(i).end());
        c.paramArgNames += (c.paramArgNames.empty() ? u"" : u",") + name;
        c.parameterArguments.push_back({name, name, u"<Model Workspace>", u"1", false});
    }
    return std::make_shared<CountingInterface>(std::move(c));
}

void BM_DeepManager(benchmark::State& state)
{
    const std::shared_ptr<const CountingInterface> intrf = modelWith(static_cast<int>(state.range(0)));
    long readsPerCollection = intrf->reads;
    {
        mdlref::ParameterArgumentCollector once(nullptr, intrf);
        benchmark::DoNotOptimize(once.getParameterArguments().size());
    }
    readsPerCollection = intrf->reads - readsPerCollection;
    if (readsPerCollection <= 0) {
        state.SkipWithError("a collection does not read the model name: collections cannot be counted");
        return;
    }
    long managerReads = 0;
    double cachedTime = 0;
    double recollectTime = 0;
    long cachedAllocations = 0;
    for (auto _ : state) {
        const long r0 = intrf->reads;
        mdlref::DeepParameterArgumentManager manager(nullptr, intrf);
        const long a0 = proptest::heapAllocations();
        const auto t0 = Clock::now();
        for (int q = 0; q < kQuestions; ++q) {
            benchmark::DoNotOptimize(manager.getParamArgNames());
            benchmark::DoNotOptimize(manager.getDefaultValue(static_cast<std::size_t>(q)));
        }
        const auto t1 = Clock::now();
        cachedAllocations += proptest::heapAllocations() - a0;
        managerReads += intrf->reads - r0;
        for (int q = 0; q < kQuestions; ++q) {
            // The same two questions, each from a collector of its own.
            mdlref::ParameterArgumentCollector forNames(nullptr, intrf);
            std::u16string names;
            for (const mdlref::ParameterArgument& a : forNames.getParameterArguments()) {
                names += (names.empty() ? u"" : u",") + a.getNameAndSIDPath();
            }
            benchmark::DoNotOptimize(names);
            mdlref::ParameterArgumentCollector forDefault(nullptr, intrf);
            benchmark::DoNotOptimize(forDefault.getParameterArguments()[static_cast<std::size_t>(q)].getDefaultValue());
        }
        const auto t2 = Clock::now();
        const double t = std::chrono::duration<double>(t1 - t0).count();
        cachedTime += t;
        recollectTime += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(t);
    }
    const double questions = static_cast<double>(state.iterations()) * kQuestions;
    state.counters["ratio_to_recollect"] = recollectTime > 0 ? cachedTime / recollectTime : 0;
    state.counters["allocs_per_question"] = static_cast<double>(cachedAllocations) / questions;
    state.counters["collections_per_manager"] = static_cast<double>(managerReads) /
                                                static_cast<double>(readsPerCollection) /
                                                static_cast<double>(state.iterations());
}

BENCHMARK(BM_DeepManager)->Name("DeepManagerRepeatedQuestions")->Arg(1000)->Arg(10000)->UseManualTime();

} // namespace

BENCHMARK_MAIN();

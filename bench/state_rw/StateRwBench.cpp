// Time and allocations of Output of the State Reader and State Writer execution blocks (the block's
// state-access interface, its run-time access object, one read or write), beside a direct call of
// the same access object with the same execution block, measured in the same iterations.
//
// Per benchmark: time per step, the ratio of Output to the direct call, and the heap allocations of
// the measured Output steps per step (0 is the goal: the empty state name allocates nothing).

#include "langblocks/state_rw/StateReadBlock.hpp"
#include "langblocks/state_rw/StateWriteBlock.hpp"
#include "platform/blockdiagram/blockaccess/StateAccessExecInfo.hpp"
#include "platform/testing/RecordingBlockContext.hpp"
#include "platform/testing/TestBlock.hpp"
#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSteps = 4096;

// An owner whose access object moves its state (four doubles) between the owner and the accessor's
// work vector and counts the moves (nothing is allocated per step).
class Owner : public vntest::TestBlock {
public:
    Owner() : TestBlock(DISCRETEINTEGRATOR_BLOCK) { answers.isStateOwner = true; }
    StateAccessExecInfo* createStateAccessExecInfo() override { return new Access(*this); }

    double state[4] = {1.0, 2.0, 3.0, 4.0};
    long moves = 0;

private:
    class Access final : public StateAccessExecInfo {
    public:
        explicit Access(Owner& owner) : mOwner(owner) {}
        void read(VNExecBlock* accessor) override
        {
            std::copy(std::begin(mOwner.state), std::end(mOwner.state), static_cast<double*>(accessor->getDWork(0)));
            ++mOwner.moves;
        }
        void write(VNExecBlock* accessor) override
        {
            const auto* in = static_cast<const double*>(accessor->getDWork(0));
            std::copy(in, in + 4, std::begin(mOwner.state));
            ++mOwner.moves;
        }

    private:
        Owner& mOwner;
    };
};

template <class Block, bool Read>
void BM_Output(benchmark::State& state)
{
    vntest::RecordingBlockContext context;
    Owner owner;
    std::unique_ptr<VNBlock> accessor(Block::CreateDefaultBlock(&context));
    BlockAccess::AccessStateInterface* access = accessor->getAccessStateInterface(u"");
    access->setStateOwnerBlockHandle(owner.getHandle());
    access->connectToOwnerBlock();
    std::unique_ptr<VNExecBlock> exec(accessor->CreateExecutionBlock());
    double buffer[4] = {5.0, 6.0, 7.0, 8.0};
    exec->dwork = buffer;
    StateAccessExecInfo* direct = access->getStateAccessExecInfo();

    double outputTime = 0;
    double directTime = 0;
    long outputAllocations = 0;
    for (auto _ : state) {
        const long a0 = proptest::heapAllocations();
        const auto t0 = Clock::now();
        for (int i = 0; i < kSteps; ++i) {
            exec->Output(0);
            benchmark::ClobberMemory();
        }
        const auto t1 = Clock::now();
        outputAllocations += proptest::heapAllocations() - a0;
        for (int i = 0; i < kSteps; ++i) {
            // The object is opaque to the loop, as it is to Output: no call is hoisted or merged.
            benchmark::DoNotOptimize(direct);
            if constexpr (Read) {
                direct->read(exec.get());
            } else {
                direct->write(exec.get());
            }
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(buffer);
        benchmark::DoNotOptimize(owner.state);
        const double t = std::chrono::duration<double>(t1 - t0).count();
        outputTime += t;
        directTime += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(t);
    }
    const double steps = static_cast<double>(state.iterations()) * kSteps;
    state.counters["ns_per_step"] = outputTime / steps * 1e9;
    state.counters["ratio_to_direct"] = directTime > 0 ? outputTime / directTime : 0;
    state.counters["allocs_per_step"] = static_cast<double>(outputAllocations) / steps;
}

BENCHMARK_TEMPLATE(BM_Output, StateReadBlock, true)->Name("StateReadOutput")->UseManualTime();
BENCHMARK_TEMPLATE(BM_Output, StateWriteBlock, false)->Name("StateWriteOutput")->UseManualTime();

} // namespace

BENCHMARK_MAIN();

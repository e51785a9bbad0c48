#pragma once
// Whole-diagram passes over the ports of a list of blocks: each block's output ports, then its input
// ports, in list order. Where the list is the run's own block array, the ports come from the run's
// dense port array while they are still the blocks' ports, and in a large run the records of the
// blocks a few places ahead are fetched early: at a million blocks a pass then waits for memory far
// less often.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "propagation/PropMgr.hpp"

namespace vn_propagation {

// How many blocks ahead a pass fetches.
inline constexpr int SWEEP_FETCH_AHEAD = 8;
// From how many blocks on a run fetches ahead: below, what the passes read stays in the caches and
// fetching would only cost instructions.
inline constexpr int FETCH_AHEAD_FROM_BLOCKS = 32768;

inline bool fetchesAhead(int numBlocks) noexcept
{
    return SWEEP_FETCH_AHEAD > 0 && numBlocks >= FETCH_AHEAD_FROM_BLOCKS;
}

// Fetches the block's type record pointer, flags and compiled flag words early.
inline void prefetchBlock(const VNBlock* block) noexcept
{
    __builtin_prefetch(block->getTypeRecordAddress());
    __builtin_prefetch(block->getCompFlagsAddress());
}

// A pass over the ports of the list's blocks whose visits call nothing outside the run (nothing that
// could set a block's port counts meanwhile); a pass that does call out loops over each block's own
// ports and may still fetch ahead.
class PortSweep {
public:
    PortSweep(const PropMgr& run, VNBlock* const* blocks, int n) noexcept
        : mRun(run), mBlocks(blocks), mN(n), mAsEntered(run.portsAsEntered()), mFetch(fetchesAhead(run.numBlocks()))
    {
    }

    // outputs(port, index) for each output port of the list's block i, then inputs(port, index) for
    // each input port.
    template <class Outputs, class Inputs>
    void visit(int i, Outputs&& outputs, Inputs&& inputs) const
    {
        VNBlock* block = mBlocks[i];
        if (mAsEntered && mRun.isRunBlockAt(block, i)) {
            vnPort* const* entered = mRun.enteredPortsAt(i);
            const int numOut = mRun.numOutputsAt(i);
            const int numIn = mRun.numInputsAt(i);
            for (int o = 0; o < numOut; ++o) {
                outputs(*entered[o], o);
            }
            for (int p = 0; p < numIn; ++p) {
                inputs(*entered[numOut + p], p);
            }
            return;
        }
        for (int o = 0; o < block->getGrNumOutputPorts(); ++o) {
            outputs(*block->getGrOutputPortUnchecked(o), o);
        }
        for (int p = 0; p < block->getGrNumInputPorts(); ++p) {
            inputs(*block->getGrInputPortUnchecked(p), p);
        }
    }

    // Before the pass visits the list's block i: fetches the ports (with preComp also their
    // pre-compiled records; with withBlocks also the block) of the block that many places ahead,
    // when the list is the run's block array there.
    void fetchAhead(int i, bool withBlocks, bool preComp = false) const noexcept
    {
        const int ahead = i + SWEEP_FETCH_AHEAD;
        if (mFetch && ahead < mN && mRun.portsAsEntered() && mRun.isRunBlockAt(mBlocks[ahead], ahead)) {
            mRun.prefetchPortsAt(ahead, preComp);
            if (withBlocks) {
                prefetchBlock(mBlocks[ahead]);
            }
        }
    }

private:
    const PropMgr& mRun;
    VNBlock* const* mBlocks;
    int mN;
    bool mAsEntered;
    bool mFetch;
};

// Before a pass visits the block at that position of a list that need not be the run's block array:
// fetches the block twice as many places ahead, and the ports of the block that many places ahead
// (whose run index the earlier fetch brought in).
inline void fetchAheadOfAnyList(const PropMgr& run, VNBlock* const* blocks, int n, int position) noexcept
{
    if (!fetchesAhead(run.numBlocks())) {
        return;
    }
    if (position + 2 * SWEEP_FETCH_AHEAD < n) {
        prefetchBlock(blocks[position + 2 * SWEEP_FETCH_AHEAD]);
    }
    if (position + SWEEP_FETCH_AHEAD < n && run.portsAsEntered()) {
        const int index = run.indexOf(blocks[position + SWEEP_FETCH_AHEAD]);
        if (index >= 0) {
            run.prefetchPortsAt(index);
        }
    }
}

} // namespace vn_propagation

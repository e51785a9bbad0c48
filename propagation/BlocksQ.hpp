#pragma once
// The run's block queue: first in, first out, in chunks of 512 entries. A block is in the queue at
// most once: its queued mark is set while it is.
//
// A queue the run set up for itself keeps the marks of the run's blocks in a byte per block, by run
// index, and each entry carries the block's run index: queueing a block whose index the caller
// knows, and taking one, then reads nothing of the block. A block outside the run (and every block
// of a queue of no run) is marked in bit 34 of its first compiled flag word.
//
// Chunks that empty are kept for reuse, so a queue allocates only when it grows beyond its largest
// size so far or the room reserved for it. A run reserves room for all its blocks (each is in the
// queue at most once), so that queueing one of them never allocates. Blocks still in the queue when
// it goes or is cleared lose their mark, so that a run that ends early (an error, a mode that only
// sets defaults) leaves no block marked for the next run.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlock.hpp"
#include "propagation/PropMgr.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vn_propagation {

class VN_EXPORT PropMgr::BlocksQ {
public:
    static constexpr int CHUNK_SIZE = 512;

    BlocksQ() = default;
    ~BlocksQ();
    BlocksQ(const BlocksQ&) = delete;
    BlocksQ& operator=(const BlocksQ&) = delete;

    // Appends the block unless its queued mark is set; sets the mark.
    __attribute__((always_inline)) void push_back(VNBlock* block)
    {
        if (block != nullptr) {
            push_back(block, mRun != nullptr ? mRun->indexOf(block) : -1);
        }
    }
    // The same for a block whose run index (indexOf of the queue's run) the caller has at hand.
    __attribute__((always_inline)) void push_back(VNBlock* block, int index)
    {
        if (block == nullptr) {
            return;
        }
        // An index of -1 converts to a position beyond the marks.
        const auto at = static_cast<std::size_t>(index);
        if (at < mMarks.size()) {
            if (mMarks[at] == Mark::NONE) {
                append(block, index);
                mMarks[at] = Mark::QUEUED;
            }
        } else if (!isMarked(block)) {
            append(block, -1);
            block->setCompFlag(VNCompBlock::COMP_FLAG_PROP_QUEUED, true);
        }
    }
    // push_back(blocks[i], i) for each i below n, for a list whose block i has run index i (the
    // run's own block array, the queue set up for that run), as one loop with the append in it.
    void pushRunBlocksInOrder(VNBlock* const* blocks, int n)
    {
        if (n > 0 && static_cast<std::size_t>(n) > mMarks.size()) {
            for (int i = 0; i < n; ++i) {
                push_back(blocks[i], i);
            }
            return;
        }
        for (int i = 0; i < n; ++i) {
            VNBlock* block = blocks[i];
            if (block == nullptr || mMarks[static_cast<std::size_t>(i)] != Mark::NONE) {
                continue;
            }
            if (mTail == nullptr || mTailIndex == CHUNK_SIZE) {
                addChunk();
            }
            mTail->items[mTailIndex++] = Entry{block, i};
            ++mSize;
            mMarks[static_cast<std::size_t>(i)] = Mark::QUEUED;
        }
    }
    // Takes the block at the front and clears its mark; null when the queue is empty.
    VNBlock* pop_front() noexcept
    {
        int index;
        return pop_front(index);
    }
    // The same, with the block's run index as it was queued (-1 for a block outside the run, or
    // one queued before the run set the queue up).
    VNBlock* pop_front(int& index) noexcept
    {
        index = -1;
        if (mSize == 0) {
            return nullptr;
        }
        const Entry entry = mHead->items[mHeadIndex++];
        --mSize;
        if (mSize == 0 || mHeadIndex == CHUNK_SIZE) {
            releaseChunks();
        }
        if (entry.index >= 0) {
            mMarks[static_cast<std::size_t>(entry.index)] = Mark::NONE;
        } else {
            entry.block->setCompFlag(VNCompBlock::COMP_FLAG_PROP_QUEUED, false);
        }
        index = entry.index;
        return entry.block;
    }
    // The block k places behind the front (0: the front), or null when the queue is shorter; index
    // as pop_front gives it.
    VNBlock* peek(std::size_t k) const noexcept
    {
        int index;
        return peek(k, index);
    }
    VNBlock* peek(std::size_t k, int& index) const noexcept
    {
        index = -1;
        if (k >= mSize) {
            return nullptr;
        }
        const Chunk* chunk = mHead;
        std::size_t at = static_cast<std::size_t>(mHeadIndex) + k;
        while (at >= static_cast<std::size_t>(CHUNK_SIZE)) {
            chunk = chunk->next;
            at -= CHUNK_SIZE;
        }
        index = chunk->items[at].index;
        return chunk->items[at].block;
    }
    bool empty() const noexcept { return mSize == 0; }
    std::size_t size() const noexcept { return mSize; }
    // Empties the queue, clearing the marks of the blocks in it.
    void clear() noexcept;
    // Makes room for that many blocks at once, so that they can be queued without allocating.
    void reserve(std::size_t blocks);

    // Whether the block is in the queue.
    bool isQueued(const VNBlock* block) const noexcept
    {
        const int index = mRun != nullptr ? mRun->indexOf(block) : -1;
        const auto at = static_cast<std::size_t>(index);
        return at < mMarks.size() ? mMarks[at] == Mark::QUEUED : isMarked(block);
    }
    // Whether the block carries the mark of a queue in its own flag word: a queue of no run, or a
    // block outside the run, queued and not yet taken.
    static bool isMarked(const VNCompBlock* block) noexcept
    {
        return block->testCompFlag(VNCompBlock::COMP_FLAG_PROP_QUEUED);
    }
    // Keeps the marks of the run's blocks from now on (the queue is empty: a queue that is not
    // keeps marking the blocks themselves). The marks' room is kept for the next run.
    void setUpFor(const PropMgr& run);
    // Back to marking the blocks themselves, when the run ends (the queue is empty).
    void leaveRun() noexcept;
    // Whether the marks and the indexes the queue keeps are the run's.
    bool isSetUpFor(const PropMgr& run) const noexcept { return mRun == &run; }

private:
    void append(VNBlock* block, int index)
    {
        if (mTail == nullptr || mTailIndex == CHUNK_SIZE) {
            addChunk();
        }
        mTail->items[mTailIndex++] = Entry{block, index};
        ++mSize;
    }
    // A chunk behind the tail (a spare one when there is one).
    void addChunk();
    // After a take: an empty queue keeps one chunk and gives the others to the spares; a used-up
    // head chunk goes to the spares.
    void releaseChunks() noexcept;

    struct Entry {
        VNBlock* block;
        std::int32_t index; // in the run, for a block marked in mMarks; else -1
    };
    struct Chunk {
        Entry items[CHUNK_SIZE];
        Chunk* next;
    };

    Chunk* mHead = nullptr;
    Chunk* mTail = nullptr;
    Chunk* mSpare = nullptr;
    std::size_t mNumChunks = 0; // in use and spare
    int mHeadIndex = 0;
    int mTailIndex = 0;
    std::size_t mSize = 0;
    const PropMgr* mRun = nullptr;
    // Per block of mRun, by run index. Not a character type: a store to a mark then leaves the queue's
    // own members in registers.
    enum class Mark : std::uint8_t { NONE, QUEUED };
    std::vector<Mark> mMarks;
};

} // namespace vn_propagation

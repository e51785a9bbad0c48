#pragma once
// The run's block queue: first in, first out, in chunks of 512 block pointers. A block is in the
// queue at most once: its queued mark (bit 34 of its first compiled flag word) is set while it is.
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

namespace vn_propagation {

class VN_EXPORT PropMgr::BlocksQ {
public:
    static constexpr int CHUNK_SIZE = 512;

    BlocksQ() = default;
    ~BlocksQ();
    BlocksQ(const BlocksQ&) = delete;
    BlocksQ& operator=(const BlocksQ&) = delete;

    // Appends the block unless its queued mark is set; sets the mark.
    void push_back(VNBlock* block)
    {
        if (block == nullptr || isQueued(block)) {
            return;
        }
        if (mTail == nullptr || mTailIndex == CHUNK_SIZE) {
            addChunk();
        }
        mTail->items[mTailIndex++] = block;
        ++mSize;
        block->setCompFlag(VNCompBlock::COMP_FLAG_PROP_QUEUED, true);
    }
    // Takes the block at the front and clears its mark; null when the queue is empty.
    VNBlock* pop_front() noexcept
    {
        if (mSize == 0) {
            return nullptr;
        }
        VNBlock* block = mHead->items[mHeadIndex++];
        --mSize;
        if (mSize == 0 || mHeadIndex == CHUNK_SIZE) {
            releaseChunks();
        }
        block->setCompFlag(VNCompBlock::COMP_FLAG_PROP_QUEUED, false);
        return block;
    }
    // The block k places behind the front (0: the front), or null when the queue is shorter.
    VNBlock* peek(std::size_t k) const noexcept
    {
        if (k >= mSize) {
            return nullptr;
        }
        const Chunk* chunk = mHead;
        std::size_t at = static_cast<std::size_t>(mHeadIndex) + k;
        while (at >= static_cast<std::size_t>(CHUNK_SIZE)) {
            chunk = chunk->next;
            at -= CHUNK_SIZE;
        }
        return chunk->items[at];
    }
    bool empty() const noexcept { return mSize == 0; }
    std::size_t size() const noexcept { return mSize; }
    // Empties the queue, clearing the marks of the blocks in it.
    void clear() noexcept;
    // Makes room for that many blocks at once, so that they can be queued without allocating.
    void reserve(std::size_t blocks);

    static bool isQueued(const VNCompBlock* block) noexcept
    {
        return block->testCompFlag(VNCompBlock::COMP_FLAG_PROP_QUEUED);
    }

private:
    // A chunk behind the tail (a spare one when there is one).
    void addChunk();
    // After a take: an empty queue keeps one chunk and gives the others to the spares; a used-up
    // head chunk goes to the spares.
    void releaseChunks() noexcept;

    struct Chunk {
        VNBlock* items[CHUNK_SIZE];
        Chunk* next;
    };

    Chunk* mHead = nullptr;
    Chunk* mTail = nullptr;
    Chunk* mSpare = nullptr;
    std::size_t mNumChunks = 0; // in use and spare
    int mHeadIndex = 0;
    int mTailIndex = 0;
    std::size_t mSize = 0;
};

} // namespace vn_propagation

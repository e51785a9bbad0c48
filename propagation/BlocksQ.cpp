/*
 * Keeps the storage behind the block queue: a linked list of chunks from mHead to mTail, plus
 * emptied chunks waiting on mSpare. Queueing calls addChunk when the tail chunk is full, and
 * pop_front calls releaseChunks when the queue or its head chunk runs out.
 */
#include "propagation/BlocksQ.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"

namespace vn_propagation {

PropMgr::BlocksQ::~BlocksQ()
{
    // Must come before the chunks are deleted: popping reads the entries in them to clear each
    // block's mark.
    clear();
    for (Chunk* list : {mHead, mSpare}) {
        while (list != nullptr) {
            Chunk* next = list->next;
            delete list;
            list = next;
        }
    }
}

void PropMgr::BlocksQ::addChunk()
{
    Chunk* chunk = mSpare;
    if (chunk != nullptr) {
        mSpare = chunk->next;
    } else {
        chunk = new Chunk;
        ++mNumChunks;
    }
    chunk->next = nullptr;
    if (mTail == nullptr) {
        mHead = chunk;
        mHeadIndex = 0;
    } else {
        mTail->next = chunk;
    }
    mTail = chunk;
    mTailIndex = 0;
}

void PropMgr::BlocksQ::releaseChunks() noexcept
{
    // Tested first because the last entry taken may also end its chunk. In the other branch blocks
    // remain, so the used-up head has a successor.
    if (mSize == 0) {
        // One chunk stays as the queue's only one; the others go to the spares.
        mHeadIndex = 0;
        mTailIndex = 0;
        Chunk* rest = mHead->next;
        mHead->next = nullptr;
        mTail = mHead;
        while (rest != nullptr) {
            Chunk* next = rest->next;
            rest->next = mSpare;
            mSpare = rest;
            rest = next;
        }
    } else if (mHeadIndex == CHUNK_SIZE) {
        Chunk* done = mHead;
        mHead = mHead->next;
        mHeadIndex = 0;
        done->next = mSpare;
        mSpare = done;
    }
}

void PropMgr::BlocksQ::clear() noexcept
{
    while (pop_front() != nullptr) {
    }
}

void PropMgr::BlocksQ::setUpFor(const PropMgr& run)
{
    // Entries already queued carry indexes into the present marks, so these must not be replaced
    // under them.
    if (mSize != 0) {
        return;
    }
    mRun = &run;
    mMarks.assign(static_cast<std::size_t>(run.numBlocks()), Mark::NONE);
}

void PropMgr::BlocksQ::leaveRun() noexcept
{
    if (mSize == 0) {
        mRun = nullptr;
        mMarks.clear();
    }
}

void PropMgr::BlocksQ::reserve(std::size_t blocks)
{
    // Blocks in the queue span at most one chunk more than they fill.
    const std::size_t wanted = blocks / CHUNK_SIZE + 2;
    // For 1000 blocks, 1000 / 512 + 2 gives 3 chunks, counting those in use.
    while (mNumChunks < wanted) {
        auto* chunk = new Chunk;
        chunk->next = mSpare;
        mSpare = chunk;
        ++mNumChunks;
    }
}

} // namespace vn_propagation

VN_FILE_STATICS();

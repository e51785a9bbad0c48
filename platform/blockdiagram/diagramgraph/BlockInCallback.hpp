#pragma once
// Marks a block as running one of its callbacks for a scope (the in-callback flag of its graphical
// information), and puts the mark back as it was when it goes.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"

class BlockInCallback {
public:
    explicit BlockInCallback(VNBlock* block) noexcept : mBlock(block)
    {
        if (mBlock != nullptr) {
            mSaved = mBlock->getGrInCallback();
            mBlock->setGrInCallback(true);
        }
    }
    ~BlockInCallback()
    {
        if (mBlock != nullptr) {
            mBlock->setGrInCallback(mSaved);
        }
    }
    BlockInCallback(const BlockInCallback&) = delete;
    BlockInCallback& operator=(const BlockInCallback&) = delete;

private:
    VNBlock* mBlock;
    bool mSaved = false;
};

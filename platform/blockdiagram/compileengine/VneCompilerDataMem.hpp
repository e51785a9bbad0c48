#pragma once
// The compiled diagram's block list: every compiled block, in compiled order.

#include "buildinfo/vn_export.hpp"
#include <vector>

class VNBlock;

class VN_EXPORT VneCompilerDataMem {
public:
    VNBlock** getBlockList() noexcept { return mBlocks.empty() ? nullptr : mBlocks.data(); }
    VNBlock* const* getBlockList() const noexcept { return mBlocks.empty() ? nullptr : mBlocks.data(); }
    int getNumBlocks() const noexcept { return static_cast<int>(mBlocks.size()); }
    void addBlock(VNBlock* block) { mBlocks.push_back(block); }
    const std::vector<VNBlock*>& blocks() const noexcept { return mBlocks; }

private:
    std::vector<VNBlock*> mBlocks;
};

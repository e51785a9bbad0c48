#pragma once
// Whether a block is virtual (its virtual mark of the block flags): the run, the default loop and the
// unit pre-pass treat virtual blocks apart.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"

namespace vn_propagation {

inline bool isVirtualBlock(const VNBlock* block) noexcept
{
    return block->testBlockFlag(VNBlock::BLK_FLAG_VIRTUAL);
}

} // namespace vn_propagation

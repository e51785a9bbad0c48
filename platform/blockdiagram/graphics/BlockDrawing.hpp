#pragma once
// The editor's drawing services for blocks.

#include "buildinfo/vn_export.hpp"

class VNBlock;

// Asks for the block to be redrawn: the block context's invalidate (nothing without a block or a
// context).
VN_EXPORT void blk_Invalidate(VNBlock* block);

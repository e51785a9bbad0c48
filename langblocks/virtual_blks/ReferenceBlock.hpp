#pragma once
// The Reference block: a library link, a block that stands for a block of a library until the link
// is resolved.

#include "buildinfo/vn_export.hpp"

class VNBlock;

class VN_EXPORT ReferenceBlock {
public:
    // Resolves and refreshes the library link of the block in place (the reference may then name the
    // resolved block); true when it updated the block, false when it did not or failed. Without the
    // library machinery no link resolves: the reference stays as it is and the answer is false.
    static bool UpdateReference(VNBlock*& block, bool flag1, bool flag2);
    // Whether a linked block, or a configurable-subsystem instance, is stale: the library block's
    // time the link recorded differs from the library block's own time (an instance is also stale
    // when its linked choice block is). Reference blocks and blocks that are neither linked nor
    // instances give false.
    static bool IsStaleLink(const VNBlock* block);
};

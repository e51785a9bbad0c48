#pragma once
// Marks a block as being updated from its library for a scope: listeners that meet the block
// meanwhile leave it alone. Scopes nest; the mark goes with the outermost.

#include "buildinfo/vn_export.hpp"

class VNBlock;

class VN_EXPORT BlockBeingUpdated {
public:
    explicit BlockBeingUpdated(const VNBlock* block);
    ~BlockBeingUpdated();
    BlockBeingUpdated(const BlockBeingUpdated&) = delete;
    BlockBeingUpdated& operator=(const BlockBeingUpdated&) = delete;

    // Whether a scope holds the block now (false for null).
    static bool isBeingUpdated(const VNBlock* block) noexcept;

private:
    const VNBlock* mBlock;
};

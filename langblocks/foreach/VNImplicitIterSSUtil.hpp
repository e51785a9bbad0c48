#pragma once
// Queries of For Each (implicit-iterator) subsystems that other block kinds use.

#include "buildinfo/vn_export.hpp"

class VNBlock;

class VN_EXPORT VNImplicitIterSSUtil {
public:
    // Always true: For Each subsystems are supported.
    static bool FeatureOn() noexcept { return true; }
    // True when the block is a subsystem block (type 131) whose graph's iterator block is a For Each
    // block; null gives false. Changes nothing.
    static bool IsImplicitIterSS(const VNBlock* block) noexcept;
    // True when the block is a subsystem block (type 131) whose iterator block is a For Each block;
    // null gives false.
    static bool IsForEachSS(const VNBlock* block) noexcept;
    // Refreshes the input and output block names its iterator block's dialog shows: the iterator
    // block is redrawn. A block without an iterator block is left alone.
    static void UpdateImplicitIterBlkUIDlgForInpOutBlkNameChange(VNBlock* subsystem);
};

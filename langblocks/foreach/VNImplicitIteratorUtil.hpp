#pragma once
// Queries of the For Each block (the implicit iterator) that other block kinds use.

#include "buildinfo/vn_export.hpp"

class VNBlock;

class VN_EXPORT VNImplicitIteratorUtil {
public:
    // Parameter indices of the For Each block read here.
    enum Index : int {
        STATE_HANDLING = 12,               // 0 one state for all iterations, 1 separate states
        NEED_ACTIVE_ITERATION_SIGNAL = 15, // on/off
    };

    // True when the block is a For Each block (type 62); null gives false.
    static bool IsImplicitIterator(const VNBlock* block) noexcept;
    // The same test, as the compiled queries of a subsystem ask it.
    static bool IsForEachBlock(const VNBlock* block) noexcept { return IsImplicitIterator(block); }
    // Whether the For Each block needs the active-iteration signal: with separate states per
    // iteration, its "NeedActiveIterationSignal" setting; otherwise false.
    static bool NeedActiveSignal(const VNBlock* block) noexcept;
    // Whether the iterator block's index-mode parameter (the given index) is zero-based (value 0).
    static bool IdxIsBlockIndexZeroBased(const VNBlock* block, int index) noexcept;
};

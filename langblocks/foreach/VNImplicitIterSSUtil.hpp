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
    // True when the block is a subsystem block (type 131) whose graph's iterator block is a For Each
    // block (VNImplicitIteratorUtil::IsForEachBlock); null gives false. Changes nothing.
    static bool IsForEachSS(const VNBlock* block) noexcept;
    // Refreshes the input and output block names its iterator block's dialog shows: the iterator
    // block is redrawn. A block without an iterator block is left alone.
    static void UpdateImplicitIterBlkUIDlgForInpOutBlkNameChange(VNBlock* subsystem);
    // Brings the input and output block names the iterator block's dialog shows up to date after a
    // port block was renumbered (the same refresh as a name change).
    static void RefreshIteratorUIDialog(VNBlock* subsystem);
    // For an Inport directly in a For Each subsystem, whether it is a partitioned input; for an
    // Outport there, whether its output is concatenated; false otherwise.
    static bool ShowParentDims(const VNBlock* block);
    // True when any subsystem that encloses the block is a For Each subsystem.
    static bool IsInsideForEachSS(const VNBlock* block) noexcept;
    // The nearest enclosing For Each subsystem (the block itself is not asked), or null.
    static VNBlock* GetClosestForEachSS(const VNBlock* block) noexcept;
    // True for the subsystem the engine synthesized as the core of the For Each subsystem that holds
    // it.
    static bool IsHiddenCoreSS(const VNBlock* block) noexcept;
    // Forwarded to the For Each block in the subsystem's iterator slot (the caller passes a subsystem
    // that has one): its hidden core subsystem, its number of iterations and the symbolic expression
    // of that number, and the hidden selector of input i (null while the table is empty).
    static VNBlock* GetHiddenCoreSS(const VNBlock* subsystem);
    static void SetHiddenCoreSS(VNBlock* core, const VNBlock* subsystem);
    static int GetNumIters(const VNBlock* subsystem);
    static void SetNumIters(const VNBlock* subsystem, int n);
    static int GetSymbolicExprForNumIters(const VNBlock* subsystem);
    static void SetSymbolicExprForNumIters(const VNBlock* subsystem, int id);
    static VNBlock* GetImplicitSelectorBlk(const VNBlock* subsystem, int inputIndex);
    // The iterator's separate-output-and-update setting (false without a For Each iterator).
    static bool SeparateOutputAndUpdate(const VNBlock* subsystem) noexcept;
    // Whether the For Each subsystem's output is concatenated across iterations, and the hidden
    // assignment block of a concatenated output. Both settings live in the subsystem's port blocks,
    // which the For Each port settings do not reach yet: they throw Vantric:General:InternalError
    // naming themselves.
    [[noreturn]] static bool ConcatenateOutput(const VNBlock* subsystem, int outputIndex);
    [[noreturn]] static VNBlock* GetImplicitAssignmentBlk(const VNBlock* subsystem, int outputIndex);
};

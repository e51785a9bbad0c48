#pragma once
// A state owner's registry of the blocks that access its state: readers (block type 125), writers
// (127) and the S-function accessors a state chart generates (any other type), as three sets of
// block handles. Handles rather than pointers let a record outlive blocks that are deleted or
// replaced: a handle whose block is gone resolves to null and is skipped.
//
// The records live by value in the owner map of the root block diagram (VNRootBD::getStateOwnerMap),
// one per owner that has accessors, keyed by the owner's handle; the state-access manager fills them.

#include "buildinfo/vn_export.hpp"

#include <functional>
#include <unordered_set>

class VNBlock;
class vnsvDiagnosticImpl;

namespace BlockAccess {

class VN_EXPORT StateOwnerAndAccessorInfo {
public:
    using BlockFn = std::function<void(VNBlock*)>;
    using BlockPredicate = std::function<bool(VNBlock*)>;
    using Handles = std::unordered_set<double>;

    // Whether the block's handle is in one of the three sets.
    bool find(const VNBlock* block) const;
    // fn for each accessor whose handle still resolves to a block (an empty fn throws
    // std::bad_function_call as soon as there is one).
    void forEachStateReaderBlock(const BlockFn& fn) const;
    void forEachStateWriterBlock(const BlockFn& fn) const;
    void forEachQuillanSfuncBlock(const BlockFn& fn) const;
    // Readers, then writers, then chart S-function accessors, each with its own copy of fn.
    void forEachStateAccessorBlock(const BlockFn& fn) const;

    void addStateAccessorBlock(const VNBlock* block);
    void removeStateAccessorBlock(const VNBlock* block);
    void combineStateAccessorBlocks(const StateOwnerAndAccessorInfo& other);
    // Erases the handles that resolve to no block and those whose block the predicate accepts.
    void removeInvalidBlocksOrBlocksWithGivenProperty(const BlockPredicate& predicate);

    const Handles& readers() const noexcept { return mReaders; }
    const Handles& writers() const noexcept { return mWriters; }
    const Handles& chartAccessors() const noexcept { return mChartAccessors; }

private:
    Handles& setFor(const VNBlock* block);

    Handles mReaders;
    Handles mWriters;
    Handles mChartAccessors;
};

// The owner-requirements diagnostic that names one of the owner's accessors (a writer when it has
// one), or null when the owner has no external access to its state, no record or no accessor.
VN_EXPORT vnsvDiagnosticImpl* CreateStateOwnerRequirementsDiagnostic(const VNBlock* owner);

} // namespace BlockAccess

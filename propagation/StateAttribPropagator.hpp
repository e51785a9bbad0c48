#pragma once
// Carries a state owner's state attributes (dimensions, data type, complexity, symbolic dimensions)
// to the blocks that read or write its state (its accessors, BlockAccess::StateOwnerAndAccessorInfo),
// reports where they disagree, and keeps per-owner status of the attributes in the root diagram's
// compiled information.
//
// Each entry point builds a short-lived propagator for one attribute and one owner. The entry points
// do nothing unless the feature switch AllowExternalAccessToBlockState is above 0 and the owner has
// external access to its state; the initialisers and status functions walk the diagram's owner map.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "propagation/PropMgr.hpp"

class VNBlock;
class VNRootBD;
class VnDims;
class VnSigHierInfo;
namespace BlockAccess {
class AccessStateInterface;
}

// Above 0: blocks may read and write the state of other blocks.
VN_DECLARE_FEATURE(AllowExternalAccessToBlockState);

namespace vn_propagation::BlockAccess {

class VN_EXPORT StateAttribPropagator {
public:
    virtual void checkAndPropagateStateAttribToBlock(VNBlock* accessor) = 0;
    virtual ~StateAttribPropagator();
    StateAttribPropagator(const StateAttribPropagator&) = delete;
    StateAttribPropagator& operator=(const StateAttribPropagator&) = delete;

    // ---- entry points: from one owner to all its accessors ----------------------------------------
    static void propagateStateDimsToAllBlocks(VNBlock* owner);
    static void propagateStateDataTypeToAllBlocks(VNBlock* owner, PropMgr::BlocksQ* queue, PropMgr& run);
    static void propagateStateComplexSignalToAllBlocks(VNBlock* owner, PropMgr::BlocksQ* queue, PropMgr& run);
    static void propagateStateSymbolicDimsToAllBlocks(VNBlock* owner, PropMgr::BlocksQ* queue, PropMgr& run);

    // ---- presets of the accessors' compiled ports before a mode ----------------------------------
    static void initStateAccessorCompDataType(VNRootBD& root);
    static void initStateAccessorCompComplexSignal(VNRootBD& root);
    static void initStateAccessorCompSymbolicDims(VNRootBD& root);
    static void initStateAccessorCompDims(VNRootBD& root);

    // ---- whether each owner's attribute was known after the normal walk ---------------------------
    static void cacheStateDataTypeStatusAfterNormalPropagation(VNRootBD& root);
    static void cacheStateComplexSignalStatusAfterNormalPropagation(VNRootBD& root);
    static void cacheStateSymbolicDimsStatusAfterNormalPropagation(VNRootBD& root);
    static void cacheStateDimsStatusAfterNormalPropagation(VNRootBD& root);

    // The caches by block (inactive blocks read 0 / false and are never written). The known setters
    // store 2 for true and 1 for false.
    static void SetStateDimsKnownAfterNormalProp(const VNBlock* block, bool known);
    static void SetStateDataTypeKnownAfterNormalProp(const VNBlock* block, bool known);
    static void SetStateComplexSignalKnownAfterNormalProp(const VNBlock* block, bool known);
    static void SetStateSymbolicDimsKnownAfterNormalProp(const VNBlock* block, bool known);
    static int GetStateDimsKnownAfterNormalProp(const VNBlock* block);
    static int GetStateDataTypeKnownAfterNormalProp(const VNBlock* block);
    static int GetStateComplexSignalKnownAfterNormalProp(const VNBlock* block);
    static int GetStateSymbolicDimsKnownAfterNormalProp(const VNBlock* block);
    static void SFcnSetStateWidthDefaultSetInPostProp(const VNBlock* block, bool set);
    static void SFcnSetStateDataTypeDefaultSetInPostProp(const VNBlock* block, bool set);
    static void SFcnSetStateComplexSignalDefaultSetInPostProp(const VNBlock* block, bool set);
    static bool SFcnGetStateWidthDefaultSetInPostProp(const VNBlock* block);
    static bool SFcnGetStateDataTypeDefaultSetInPostProp(const VNBlock* block);
    static bool SFcnGetStateComplexSignalDefaultSetInPostProp(const VNBlock* block);

    // Hands the owner's signal hierarchy to output port 0 of each of its State Readers.
    static void propagateOwnerSigHierInfoToStateReader(const VNBlock* owner, const VnSigHierInfo* info);

    // ---- mismatch reporters: each throws its message from the owner -----------------------------
    [[noreturn]] static void reportStateDimsMismatch(const VnDims& ownerDims, const VNBlock* owner,
                                                     const VnDims& accessorDims, const VNBlock* accessor);
    [[noreturn]] static void reportStateDataTypeMismatch(int ownerDataType, const VNBlock* owner, int accessorDataType,
                                                         const VNBlock* accessor);
    [[noreturn]] static void reportStateComplexSignalMismatch(int ownerComplexity, const VNBlock* owner,
                                                              const VNBlock* accessor);

    // Runs checkAndPropagateStateAttribToBlock for every active accessor of the owner (readers, then
    // writers, then chart S-function accessors); nothing for an inactive owner.
    void propagateStateAttribToAllBlocks();
    ::BlockAccess::AccessStateInterface* getAccessorInterface(VNBlock* accessor) const;

protected:
    StateAttribPropagator(VNRootBD* root, VNBlock* owner) noexcept : mRoot(root), mOwner(owner) {}

    // Throws the owner-requirements diagnostic with the empty-state cause when the owner's state
    // dimensions are empty and the owner has something to report.
    static void checkForEmptyState(const VNBlock* owner);

    VNRootBD* mRoot;
    VNBlock* mOwner;
};

} // namespace vn_propagation::BlockAccess

#pragma once
// The state-access manager of one block diagram: it keeps the diagram's owner map (for each state
// owner, the State Reader and State Writer blocks that access its state) in step with the edits of
// the diagram. Accessors whose owner is not, or no longer, in the diagram wait in the unowned entry
// (handle 0); the entry of an owner that leaves the diagram waits in the backup area until the owner
// comes back. The diagram creates and owns its manager (VNRootBD::getStateAccessorMgr).
//
// The owner an accessor names is the one its state-access interface is bound to.

#include "buildinfo/vn_export.hpp"

class VNBlock;
class VNRootBD;
class vnGraph;

namespace BlockAccess {

class StateOwnerAndAccessorInfo;

class VN_EXPORT StateAccessorMgr {
public:
    explicit StateAccessorMgr(VNRootBD* diagram) noexcept : mDiagram(diagram) {}

    VNRootBD* getBlockDiagram() const noexcept { return mDiagram; }

    // Registers a State Reader or State Writer under the owner it names (the unowned entry when that
    // owner is not in this diagram, after the one it lost when it names none); anything else is
    // left alone.
    void addStateAccessorInfo(VNBlock* block);
    // Registers an owner: its backed-up accessors that still name no other owner and the unowned
    // accessors that lost it come back to it, and every accessor of its entry is bound to it; an
    // entry left empty goes.
    void setStateOwnerBlk(VNBlock* owner);
    // Unregisters a State Reader or State Writer from the entry of the owner it names; an entry left
    // empty goes.
    void removeStateAccessorInfo(VNBlock* block);
    void eraseEmptyEntryAfterStateInfoRemoved(double ownerHandle, const VNBlock* block);
    // Unregisters an owner: a copy of its entry goes to the backup area, its accessors go to the
    // unowned entry (bound to no owner, remembering this one), its entry goes.
    void removeStateOwnerInfo(VNBlock* owner);
    // The backup area's entry of the handle becomes a copy of the record.
    void storeStateAccessorInfoInBackupArea(double ownerHandle, const StateOwnerAndAccessorInfo& info);
    // Registers every owner and accessor of the graph and of the subsystems nested in it (subsystems
    // themselves are not registered).
    void constructStateOwnerAndAccessorInfo(vnGraph* graph);

private:
    VNRootBD* mDiagram;
};

// The manager of the block's diagram; null for a block in no diagram.
VN_EXPORT StateAccessorMgr* BlockGetStateAccessorMgr(const VNBlock* block);

} // namespace BlockAccess

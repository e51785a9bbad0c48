#pragma once
// The state-access manager of one block diagram: it keeps the diagram's owner map (for each state
// owner, the State Reader and State Writer blocks that access its state) in step with the edits of
// the diagram. Accessors whose owner is not, or no longer, in the diagram wait in the unowned entry
// (handle 0); the entry of an owner that leaves the diagram waits in the backup area until the owner
// comes back. The diagram creates and owns its manager (VNRootBD::getStateAccessorMgr).
//
// With the switch VNFEAT_StateAccessEditTime on, the maintenance operations hand their work to the
// edit-time map builder (MapBuilder.hpp); off, the manager keeps the map by its own rules and uses
// only the builder's glyph refresh. The owner an accessor names is the one its owner path gives
// (StateAccessorBlock::findStateOwnerBlock), not necessarily the one it is bound to.
//
// The testing hook VNFEAT_PrintStateAccessorInfo (1 or more) turns on the printouts.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/VnFeature.hpp"

struct dxArray_tag;
class VNBlock;
class VNRootBD;
class vnGraph;

VN_DECLARE_TESTING_HOOK(PrintStateAccessorInfo);

namespace BlockAccess {

class MapBuilder;
class StateOwnerAndAccessorInfo;

class VN_EXPORT StateAccessorMgr {
public:
    enum ActionType : int { ADDING = 0, REMOVING = 1 };
    enum CompileStage : int { AFTER_BLOCK_EVAL_PARAMS = 0, AFTER_DO_POST_PROPAGATION_TASKS = 1 };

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
    // Unregisters a State Reader or State Writer from the entry of the owner its path names now; an
    // entry left empty goes. The accessor's binding stays as it is.
    void removeStateAccessorInfo(VNBlock* block);
    void eraseEmptyEntryAfterStateInfoRemoved(double ownerHandle, const VNBlock* block);
    // Unregisters an owner: a copy of its entry goes to the backup area, its accessors go to the
    // unowned entry (bound to no owner, remembering this one), its entry goes.
    void removeStateOwnerInfo(VNBlock* owner);
    // The backup area's entry of the handle becomes a copy of the info.
    void storeStateAccessorInfoInBackupArea(double ownerHandle, const StateOwnerAndAccessorInfo& info);
    // The source block's entry (of the backup area, or of the owner map) is stored in the backup area
    // under the target block's handle; the source entry stays.
    void copyStateAccessorInfoToBackupArea(const VNBlock* source, const VNBlock* target, bool fromBackupArea);
    // Registers every owner and accessor of the graph and of the subsystems nested in it (subsystems
    // themselves are not registered).
    void constructStateOwnerAndAccessorInfo(vnGraph* graph);
    // The same through the map builder, whatever the switch.
    void connectStateOwnerAndAccessorBlocks(vnGraph* graph);
    void connectStateOwnerAndAccessorBlocksHelper(vnGraph* graph, MapBuilder& builder);

    // One map-builder operation each, whatever the switch.
    void addAccessorBlock(VNBlock* block);
    void addOwnerBlock(VNBlock* block);
    void removeAccessorBlock(VNBlock* block);
    void removeOwnerBlock(VNBlock* block);

    // The block itself when the graph holds it, else the enclosing subsystem that the graph holds;
    // null when neither is so.
    const VNBlock* findStateBlockInCanvas(const vnGraph* graph, const VNBlock* block) const;

    // The accessor dialog's value: a 1-by-1 structure with "stateOwnerBlock" (the owner's path),
    // "relatedStateReadBlocks" and "relatedStateWriteBlocks" (the other accessors of its owner,
    // N-by-1 structures of "handle" and "name" sorted by path); fields without content stay empty.
    dxArray_tag* getComputedStateAccessorInfo(const VNBlock* accessor) const;

    // Compile stages, called by the engine at the points their names give. Each throws the first
    // finding as a diagnostic; an owner's findings of one check arrive together as the causes of
    // its requirements diagnostic.
    void validateAndCleanUpAfterBlockEvalParams();
    void validateAfterBusTypeProp();
    void validateAfterVarDimsProp();
    void checkStateOwnerBlkAfterBusTypeProp(const VNBlock* owner);
    void checkStateOwnerBlkAfterVarDimsProp(const VNBlock* owner);
    void configAfterDoPostPropagationTasks();
    void checkStateOwnerBlkAfterDoPostProp(const VNBlock* owner);
    void checkStateAttribsAgainstStateOwnerBlk(VNBlock* accessor, const VNBlock* owner);

    // Testing printouts (vnPrintf).
    void printAction(double ownerHandle, const VNBlock* block, int action) const;
    void printRemovingEmptyEntry(double ownerHandle) const;
    void printStateAccessorInfo(int stage) const;

private:
    bool editTime() const;
    bool printing() const;

    VNRootBD* mDiagram;
};

// The owner of a State Reader or State Writer in a diagram (null for anything else): while the
// diagram compiles (simulation status 3) the bound owner, else the owner its path names when that
// owner has an entry. With excludeSFunction an S-function owner gives null.
VN_EXPORT VNBlock* BlockGetStateOwner(const VNBlock* block, bool excludeSFunction);
// The manager of the block's diagram; null for a block in no diagram.
VN_EXPORT StateAccessorMgr* BlockGetStateAccessorMgr(const VNBlock* block);
// The owner map for Dravex: a 1-by-N structure ("StateOwnerBlock", "StateReaderBlockSet",
// "StateWriterBlockSet", "QuillanSfuncSet"), one element per entry: the owner handle and the three
// sets as rows of handles. Null when the structure cannot be made.
VN_EXPORT dxArray_tag* getBdStateAccessorInfoMap(const VNRootBD* diagram);
// Makes the editor redraw the block's glyph (MapBuilder::updateGlyphOnly).
VN_EXPORT void updateGlyphOnly(const VNBlock* block);

} // namespace BlockAccess

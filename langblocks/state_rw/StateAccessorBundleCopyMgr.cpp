/*
 * Keeps accessors bound to the right owners when blocks are copied as a bundle or a library link
 * is updated. During a copy, doPostBlockCopy records which block came from which, and
 * doPostBundleCopy then uses both maps to choose an owner handle for each copied accessor. After a
 * link update the owners inside the subsystem lead to their accessors, whose path text is
 * refreshed from the handle and then set again to resolve the owner anew. The maps are shared by
 * the whole process, so entries must not outlive their bundle.
 */
#include "langblocks/state_rw/StateAccessorBundleCopyMgr.hpp"

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/state_rw/StateAccessorBlkPrmDescs.hpp"
#include "langblocks/state_rw/StateAccessorBlock.hpp"
#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockDiagramAPIUtility.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"

#include <string>

// Keyed by the copy, so several copies of one accessor each find their original.
std::unordered_map<VNBlock*, VNBlock*> StateAccessorBundleCopyMgr::GlobalStateAccessorBlkNew2OldMap;
// Keyed by the original, so when an owner is copied twice in a bundle the later copy replaces the
// earlier one.
std::unordered_map<VNBlock*, VNBlock*> StateAccessorBundleCopyMgr::GlobalStateOwnerBlkOld2NewMap;

namespace {

VNBlock* resolve(double handle)
{
    return handle == 0.0 ? nullptr : VNGraphicalClasses::VNBlockDiagramAPI::Utility::handle2block(handle);
}

BlockAccess::AccessStateInterface* interfaceOf(VNBlock* block)
{
    return block == nullptr ? nullptr : block->getAccessStateInterface(std::u16string());
}

double ownerHandleOf(VNBlock* accessor)
{
    const BlockAccess::AccessStateInterface* state = interfaceOf(accessor);
    // A missing block or interface reads as 0.0, which resolve turns into null, so the two can be
    // chained without tests.
    return state == nullptr ? 0.0 : state->getStateOwnerBlockHandle();
}

bool isAccessor(const VNBlock* block)
{
    return block != nullptr && block->getGrIsStateAccessorBlock();
}

bool isOwner(const VNBlock* block)
{
    return block != nullptr && block->getGrIsStateOwnerBlock();
}

} // namespace

void StateAccessorBundleCopyMgr::syncStateOwnerBlockPrmRawString(VNBlock* accessor)
{
    auto* own = dynamic_cast<StateAccessorBlock*>(accessor);
    const VNBlock* owner = resolve(ownerHandleOf(accessor));
    // When the owner cannot be resolved the stored text stays untouched, as it may be the last
    // trace of the owner's path.
    if (own == nullptr || owner == nullptr) {
        return;
    }
    VNStateOwnerNameStringPrmDesc* prm = own->getPrmDescs()->getStateOwnerPrmDesc();
    vnsvDiscardDiagnostic(prm->setRawUStringValue(own, prm->getID(), own->getRelativePath(owner), true));
}

void StateAccessorBundleCopyMgr::getStateAccBlksForOwnersInsideGraph(const vnGraph* graph,
                                                                     std::set<StateAccessorBlock*>& accessors)
{
    if (graph == nullptr) {
        return;
    }
    for (VNBlock* block : vngg::graphicalBlocksOf(graph, 1)) {
        if (isOwner(block)) {
            VNRootBD* bd = VNRootBlockPlatformInfo::getGrBlockDiagram(block);
            if (bd == nullptr) {
                continue;
            }
            const auto& map = bd->getStateOwnerMap();
            // The map is keyed by the owner's handle and covers the whole diagram, so the
            // accessors found may lie outside the graph being walked.
            const auto entry = map.find(block->getHandle());
            if (entry == map.end()) {
                continue;
            }
            entry->second.forEachStateAccessorBlock([&accessors](VNBlock* accessor) {
                const int type = static_cast<int>(accessor->getBlockType());
                if (type != STATEREADER_BLOCK && type != STATEWRITER_BLOCK) {
                    return;
                }
                if (auto* own = dynamic_cast<StateAccessorBlock*>(accessor)) {
                    // The text is refreshed here because doPostUpdateReference later resolves the
                    // owner from it. The set keeps an accessor once, even if it is reached again.
                    syncStateOwnerBlockPrmRawString(own);
                    accessors.insert(own);
                }
            });
        } else if (block->getBlockType() == SUBSYSTEM_BLOCK) {
            const auto* ss = dynamic_cast<const SubsystemBlock*>(block);
            getStateAccBlksForOwnersInsideGraph(ss != nullptr ? ss->get_subsystem_graph() : block->getOwnedGraph(),
                                                accessors);
        }
    }
}

void StateAccessorBundleCopyMgr::doPostUpdateReference(const std::set<StateAccessorBlock*>& accessors)
{
    for (StateAccessorBlock* accessor : accessors) {
        VNStateOwnerNameStringPrmDesc* prm = accessor->getPrmDescs()->getStateOwnerPrmDesc();
        const int id = prm->getID();
        const std::u16string relative = prm->getRawUStringValue(accessor, id);
        const std::u16string full = accessor->convertRelativePathtoFullPath(relative);
        // Edit-time bookkeeping raises nothing: an owner that no longer resolves leaves the accessor
        // as the parameter setting left it, and the others are still re-resolved.
        vnsvDiscardDiagnostic(prm->setUStringValue(accessor, id, full, false));
    }
}

void StateAccessorBundleCopyMgr::doPreBlockCopy(VNBlock* block, VNRootBD* diagram)
{
    // Writes the text from the handle before a library accessor is copied, since an implicit link
    // made from it finds its owner through the text. Implicit links are skipped because for them
    // the text is the source.
    if (diagram != nullptr && diagram->isLibrary() && isAccessor(block) && !BlockIsImplicitLink(block)) {
        syncStateOwnerBlockPrmRawString(block);
    }
}

void StateAccessorBundleCopyMgr::doPostBlockCopy(VNBlock* newBlock, VNBlock* oldBlock, VNRootBD* newDiagram,
                                                 VNRootBD* oldDiagram)
{
    if (oldBlock == nullptr || newBlock == nullptr) {
        return;
    }
    if (isAccessor(oldBlock)) {
        GlobalStateAccessorBlkNew2OldMap[newBlock] = oldBlock;
    }
    const bool owner = isOwner(oldBlock);
    if (owner) {
        GlobalStateOwnerBlkOld2NewMap[oldBlock] = newBlock;
    }
    // The two cases exclude each other: without a new diagram the information is kept by the old
    // diagram's manager, otherwise it goes to the new one's.
    if (newDiagram == nullptr && oldDiagram != nullptr && owner) {
        oldDiagram->getStateAccessorMgr().copyStateAccessorInfoToBackupArea(oldBlock, newBlock, false);
    }
    if (newDiagram != nullptr && owner) {
        BlockAccess::StateAccessorMgr& mgr = newDiagram->getStateAccessorMgr();
        mgr.copyStateAccessorInfoToBackupArea(oldBlock, newBlock, true);
        mgr.setStateOwnerBlk(newBlock);
    }
}

void StateAccessorBundleCopyMgr::doPostBundleCopy()
{
    VNRootBD* destination = mDestination == nullptr ? nullptr : mDestination->GraphGetBlockDiagram();
    for (const auto& [copy, original] : GlobalStateAccessorBlkNew2OldMap) {
        if (BlockIsImplicitLink(copy)) {
            continue;
        }
        const double oldHandle = ownerHandleOf(original);
        VNBlock* oldOwner = resolve(oldHandle);
        double chosen = 0.0;
        // Take accessor R bound to owner U. If U was copied too, R's copy is bound to U's copy. If
        // U was not copied, R's copy keeps U while both are in one diagram or the copy has no
        // diagram yet, and gets 0 in another diagram. An original whose owner no longer resolves
        // also gives 0.
        if (const auto copied = GlobalStateOwnerBlkOld2NewMap.find(oldOwner);
            oldOwner != nullptr && copied != GlobalStateOwnerBlkOld2NewMap.end() && copied->second != nullptr) {
            chosen = copied->second->getHandle();
        } else if (oldOwner == nullptr) {
            chosen = 0.0;
        } else {
            const VNRootBD* copyDiagram = VNRootBlockPlatformInfo::getGrBlockDiagram(copy);
            chosen = copyDiagram == nullptr || copyDiagram == VNRootBlockPlatformInfo::getGrBlockDiagram(oldOwner) ? oldHandle : 0.0;
        }
        if (chosen == oldHandle) {
            continue;
        }
        BlockAccess::AccessStateInterface* state = interfaceOf(copy);
        if (state == nullptr) {
            continue;
        }
        BlockAccess::StateAccessorMgr* mgr = destination == nullptr ? nullptr : BlockAccess::BlockGetStateAccessorMgr(copy);
        if (mgr != nullptr) {
            // The owner map is keyed by owner handle, so the accessor is removed while it still
            // carries the old handle and added again once it has the new one.
            mgr->removeStateAccessorInfo(copy);
            state->setStateOwnerBlockHandle(chosen);
            mgr->addStateAccessorInfo(copy);
        } else {
            state->setStateOwnerBlockHandle(chosen);
        }
    }
    // Accessors are rebound above even without a destination; the owners below need a diagram
    // whose manager can take their information.
    if (mDestination == nullptr || mDestination->GraphGetType() == -1 || destination == nullptr) {
        return;
    }
    BlockAccess::StateAccessorMgr& mgr = destination->getStateAccessorMgr();
    for (const auto& [original, copy] : GlobalStateOwnerBlkOld2NewMap) {
        if (copy == nullptr) {
            continue;
        }
        mgr.copyStateAccessorInfoToBackupArea(original, copy, true);
        mgr.setStateOwnerBlk(copy);
    }
}

void StateAccessorBundleCopyMgr::clearGlobalBlock2BlockMaps()
{
    // The keys are raw pointers. A stale entry could match an unrelated block later allocated at
    // the same address.
    GlobalStateAccessorBlkNew2OldMap.clear();
    GlobalStateOwnerBlkOld2NewMap.clear();
}

void copyStateAccessorBundle(vnGraph* destination, const std::function<void()>& copyBlocks)
{
    StateAccessorBundleCopyMgr mgr(destination);
    // Declared after mgr, so it is destroyed first, while the manager it was given still exists,
    // even if copyBlocks throws.
    BundleCopyScope scope(mgr);
    if (copyBlocks) {
        copyBlocks();
    }
    // Runs after the last block is copied, because an accessor may be copied before its owner and
    // both maps must be complete.
    mgr.doPostBundleCopy();
}

void updateStateAccessorsAfterLinkUpdate(const VNBlock* linked)
{
    if (linked == nullptr || linked->getBlockType() != SUBSYSTEM_BLOCK) {
        return;
    }
    const auto* ss = dynamic_cast<const SubsystemBlock*>(linked);
    std::set<StateAccessorBlock*> accessors;
    StateAccessorBundleCopyMgr::getStateAccBlksForOwnersInsideGraph(
        ss != nullptr ? ss->get_subsystem_graph() : linked->getOwnedGraph(), accessors);
    // Owners are set again after the walk has ended, so no iteration over the owner map is in
    // progress at that point.
    StateAccessorBundleCopyMgr::doPostUpdateReference(accessors);
}

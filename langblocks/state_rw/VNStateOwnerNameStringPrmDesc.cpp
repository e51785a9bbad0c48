/*
 * Translates between the owner path a user sees and the relative path kept in the parameter, and
 * keeps the accessor's binding in step with it. Reading resolves the owner block first and derives
 * the text from it, so the stored string is not what a bound accessor shows. Writing looks the
 * block up, checks it, moves the accessor's registration and only then stores the text. The raw
 * pair reaches the base string storage without any of this.
 */
#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"

#include "langblocks/state_rw/StateAccessorBlock.hpp"
#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateUtil.hpp"
#include "platform/blockdiagram/blockcore/VNBlockServices.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockDiagramAPIUtility.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/foundation/IException.hpp"

namespace {

StateAccessorBlock* accessorOf(VNSVKRObjectBase* object)
{
    // Gives null for a null object as well as for one that is no state accessor; callers then fall
    // back to the raw text.
    return dynamic_cast<StateAccessorBlock*>(object);
}

bool isLoading(const VNRootBD* bd)
{
    const vnBlockDiagramLoadSave* record = vnBlockDiagramLoadSave::get(bd);
    return record != nullptr && record->isLoading();
}

} // namespace

VNStateOwnerNameStringPrmDesc::~VNStateOwnerNameStringPrmDesc() = default;

std::u16string VNStateOwnerNameStringPrmDesc::getRawUStringValue(VNSVKRObjectBase* object, int index) const
{
    // The qualified call bypasses virtual dispatch; an unqualified one would come back to the
    // override here and recurse.
    return VNStringPrmDesc::getUStringValue(object, index);
}

vnsvDiagnosticImpl* VNStateOwnerNameStringPrmDesc::setRawUStringValue(VNSVKRObjectBase* object, int index,
                                                                      const std::u16string& value, bool flag) const
{
    return VNStringPrmDesc::setUStringValue(object, index, value, flag);
}

std::u16string VNStateOwnerNameStringPrmDesc::getUStringValue(VNSVKRObjectBase* object, int index) const
{
    StateAccessorBlock* accessor = accessorOf(object);
    const VNRootBD* bd = accessor == nullptr ? nullptr : VNRootBlockPlatformInfo::getGrBlockDiagram(accessor);
    if (bd == nullptr) {
        return getRawUStringValue(object, index);
    }
    // A handle of 0.0 means no owner was found. A handle that yields no block is treated the same
    // way below.
    const double handle = accessor->findStateOwnerBlock(bd);
    const VNBlock* owner =
        handle == 0.0 ? nullptr : VNGraphicalClasses::VNBlockDiagramAPI::Utility::handle2block(handle);
    if (owner == nullptr) {
        return StateAccessorBlock::mDefaultStateOwnerBlkStr;
    }
    if (gbd_is_saving_vnx(bd)) {
        return accessor->getRelativePath(owner);
    }
    return VNBlockServices::of(owner).getPathText(owner);
}

vnsvDiagnosticImpl* VNStateOwnerNameStringPrmDesc::setUStringValue(VNSVKRObjectBase* object, int index,
                                                                   const std::u16string& value, bool flag) const
{
    StateAccessorBlock* accessor = accessorOf(object);
    if (accessor == nullptr) {
        return setRawUStringValue(object, index, value, flag);
    }
    VNRootBD* bd = VNRootBlockPlatformInfo::getGrBlockDiagram(accessor);
    BlockAccess::AccessStateInterface* state = accessor->accessInterface();

    if (bd == nullptr || isLoading(bd) || value.empty()) {
        // The accessor leaves the manager's records before its handles are zeroed, while the owner
        // can still be found. Outside a diagram there is no lookup, and only the handles and text
        // change.
        if (bd != nullptr && accessor->findStateOwnerBlock(bd) != 0.0) {
            if (BlockAccess::StateAccessorMgr* manager = BlockAccess::BlockGetStateAccessorMgr(accessor)) {
                manager->removeStateAccessorInfo(accessor);
            }
        }
        state->setStateOwnerBlockHandle(0.0);
        state->setPreviousStateOwnerBlockHandle(0.0);
        return setRawUStringValue(object, index, value, flag);
    }

    VNBlock* found = nullptr;
    // A failed lookup returns before anything is changed, so the earlier binding and text survive.
    if (vnsvDiagnosticImpl* diagnostic = VNBlockServices::of(accessor).getBlockByFullPath(value, found)) {
        return diagnostic;
    }
    // An IException from the checks, the rebinding or the store reaches the caller as a diagnostic
    // instead of leaving this method.
    try {
        if (VNRootBlockPlatformInfo::getGrBlockDiagram(found) != bd) {
            BlockAccess::AccessStateUtil::reportErrorStateOwnerInDiffModel(accessor, found);
        }
        if (!found->getGrIsStateOwnerBlock()) {
            BlockAccess::AccessStateUtil::reportErrorInvalidStateOwner(accessor, found);
        }
        // Naming the current owner again skips the re-registration but still rewrites the stored
        // text.
        if (accessor->findStateOwnerBlock(bd) != found->getHandle()) {
            BlockAccess::StateAccessorMgr* manager = BlockAccess::BlockGetStateAccessorMgr(found);
            if (manager != nullptr) {
                // The order matters: the accessor is withdrawn while its handle still names the
                // old owner, and added once the handle names the new one.
                manager->removeStateAccessorInfo(accessor);
            }
            state->setStateOwnerBlockHandle(found->getHandle());
            if (manager != nullptr) {
                manager->addStateAccessorInfo(accessor);
            }
        }
        // The caller gave a full path, but the relative one is stored.
        return setRawUStringValue(object, index, accessor->getRelativePath(found), flag);
    } catch (const fl::except::IException& e) {
        return vnsvCreateDiagnosticFromIException(e, true);
    }
}

VN_FILE_STATICS();

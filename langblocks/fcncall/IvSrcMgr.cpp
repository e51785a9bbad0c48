/*
 * Keeps the lists of initial-value sources for a block or for one of its function-call port
 * groups. The free functions turn a block and a port-group index into the slot that holds the
 * manager pointer, then read or change the lists through that manager. Readers look the slot up
 * without side effects, while adders fill an empty slot first. Contextual records belong to the
 * manager once added; the other two kinds are only linked through their own next fields.
 */
#include "langblocks/fcncall/IvSrcMgr.hpp"

#include "langblocks/fcncall/PortGroupedBlock.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/IvSrcRecords.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

namespace {

[[noreturn]] void placeMissing(const char* what)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(Vantric::General::InternalError(what), ""));
}

// The slot of a place. The engine names only places that exist: a block with compiler data for -1,
// an existing group of a port-grouped block otherwise; anything else is an internal error rather
// than a write through a stray pointer.
IvSrcMgr*& slotOf(const VNBlock* block, int portGroupIdx)
{
    if (portGroupIdx < 0) {
        IvSrcMgr** slot = VNCompBlockPlatformInfo::getCompIvSrcMgrSlot(block);
        if (slot == nullptr) {
            placeMissing("fcncall/IvSrcMgr: block compiler data");
        }
        return *slot;
    }
    auto* grouped = const_cast<PortGroupedBlock*>(dynamic_cast<const PortGroupedBlock*>(block));
    if (grouped == nullptr || static_cast<std::size_t>(portGroupIdx) >= grouped->mFcnCallPortGroups.size()) {
        placeMissing("fcncall/IvSrcMgr: port group");
    }
    return grouped->mFcnCallPortGroups[static_cast<std::size_t>(portGroupIdx)].mIvSrcMgr;
}

// Reading never creates a manager; a place that cannot hold one has none.
IvSrcMgr* existing(const VNBlock* block, int portGroupIdx)
{
    if (portGroupIdx < 0) {
        IvSrcMgr** slot = VNCompBlockPlatformInfo::getCompIvSrcMgrSlot(block);
        return slot == nullptr ? nullptr : *slot;
    }
    const auto* grouped = dynamic_cast<const PortGroupedBlock*>(block);
    if (grouped == nullptr || static_cast<std::size_t>(portGroupIdx) >= grouped->mFcnCallPortGroups.size()) {
        return nullptr;
    }
    return grouped->mFcnCallPortGroups[static_cast<std::size_t>(portGroupIdx)].mIvSrcMgr;
}

IvSrcMgr& managerOf(const VNBlock* block, int portGroupIdx)
{
    // Bound by reference, so the new manager is stored in the block or port group itself and the
    // next call finds it.
    IvSrcMgr*& slot = slotOf(block, portGroupIdx);
    if (slot == nullptr) {
        slot = new IvSrcMgr();
    }
    return *slot;
}

} // namespace

IvSrcMgr::~IvSrcMgr()
{
    freeNonGraphicalSrcs();
}

void IvSrcMgr::addInitiatorSrc(IvInitiatorSrc* src) noexcept
{
    src->next = mInitiatorSrcs;
    mInitiatorSrcs = src;
}

void IvSrcMgr::addDfSrc(IvDfSrc* src) noexcept
{
    src->next = mDfSrcs;
    mDfSrcs = src;
}

void IvSrcMgr::addContextualNonGraphicalSrc(ContextualNonGraphicalSrc* src)
{
    // The whole chain is searched before linking: pushing a record that is already in it would
    // bend its next pointer into a loop.
    for (const ContextualNonGraphicalSrc* it = mNonGraphicalSrcs; it != nullptr; it = it->next) {
        if (it == src) {
            return;
        }
        // On an equal record src is freed here, so the caller must not use the pointer after the
        // call.
        if (*it == *src) {
            delete src;
            return;
        }
    }
    src->next = mNonGraphicalSrcs;
    mNonGraphicalSrcs = src;
}

void IvSrcMgr::freeNonGraphicalSrcs() noexcept
{
    // Only the head is deleted, so the rest of the chain goes through the record's own destructor.
    // The null head makes a second call harmless, as when clearIvSrcMgr calls this just before the
    // destructor does.
    delete mNonGraphicalSrcs;
    mNonGraphicalSrcs = nullptr;
}

IvInitiatorSrc* GetIvInitiatorSrcs(const VNBlock* block, int portGroupIdx)
{
    const IvSrcMgr* mgr = existing(block, portGroupIdx);
    return mgr == nullptr ? nullptr : mgr->getInitiatorSrcs();
}

IvDfSrc* GetIvDfSrcs(const VNBlock* block, int portGroupIdx)
{
    const IvSrcMgr* mgr = existing(block, portGroupIdx);
    return mgr == nullptr ? nullptr : mgr->getDfSrcs();
}

ContextualNonGraphicalSrc* GetNonGraphicalSrcs(const VNBlock* block, int portGroupIdx)
{
    const IvSrcMgr* mgr = existing(block, portGroupIdx);
    return mgr == nullptr ? nullptr : mgr->getNonGraphicalSrcs();
}

void AddIvInitiatorSrc(const VNBlock* block, int portGroupIdx, IvInitiatorSrc* src)
{
    managerOf(block, portGroupIdx).addInitiatorSrc(src);
}

void AddIvDfSrc(const VNBlock* block, int portGroupIdx, IvDfSrc* src)
{
    managerOf(block, portGroupIdx).addDfSrc(src);
}

void AddNonGraphicalSrc(const VNBlock* block, int portGroupIdx, ContextualNonGraphicalSrc* src)
{
    managerOf(block, portGroupIdx).addContextualNonGraphicalSrc(src);
}

void DeleteIvSrcMgr(const VNBlock* block, int portGroupIdx)
{
    // Asked through existing first, because slotOf raises an internal error for a place that
    // cannot hold a manager, while deleting there is simply a no-op.
    if (existing(block, portGroupIdx) == nullptr) {
        return;
    }
    IvSrcMgr*& slot = slotOf(block, portGroupIdx);
    delete slot; // frees the contextual chain
    // An empty slot lets a later add start a new manager, and keeps readers off the freed one.
    slot = nullptr;
}

VN_FILE_STATICS();

/*
 * Reads the attributes of an owner block's state and raises the diagnostics for owners that cannot
 * be used. The attribute getters share one lookup of the owner's state DWork and return a fallback
 * when there is none. Only the name asks the owner's registered interface first.
 */
#include "platform/blockdiagram/blockaccess/AccessStateUtil.hpp"

#include "messages/Vantric/blocks.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockaccess/StateOwnerPropInterface.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <stdexcept>

namespace BlockAccess {

namespace {

// Null means no owner or an index outside the owner's DWork entries. With 2 entries, indices 0 and
// 1 pass, while -1 and 2 give null.
const VNCompBlock::DWork* stateDWork(const VNBlock* owner)
{
    if (owner == nullptr) {
        return nullptr;
    }
    const int i = owner->getCompStateDWorkIdx();
    return i >= 0 && i < owner->getCompNumDWork() ? &owner->getCompDWork(i) : nullptr;
}

std::u16string pathOf(const VNBlock* block)
{
    return block == nullptr ? std::u16string() : block->getFullPath(false);
}

// The diagnostic is raised on the accessor, so a null one throws invalid_argument instead. A null
// owner is accepted and appears as an empty path.
template <class Message>
[[noreturn]] void report(const VNBlock* accessor, const VNBlock* owner)
{
    if (accessor == nullptr) {
        throw std::invalid_argument("state-owner report without an accessor");
    }
    accessor->CreateDiagnosticAndThrow(Message(pathOf(accessor), pathOf(owner)), "");
}

} // namespace

AccessStateInterface* AccessStateUtil::getStateInterface(VNBlock* accessor, const VNBlock* owner)
{
    if (accessor == nullptr) {
        return nullptr;
    }
    // The owner's state name selects the interface, so the accessor is asked by name and never
    // sees the owner itself.
    return accessor->getAccessStateInterface(fl::i18n::to_ustring(getOwnerStateName(owner)));
}

VnDims AccessStateUtil::getOwnerStateDims(const VNBlock* owner)
{
    const VNCompBlock::DWork* d = stateDWork(owner);
    return d == nullptr ? VnDims::DYN_DIMS : d->dims;
}

int AccessStateUtil::getOwnerStateDataType(const VNBlock* owner)
{
    const VNCompBlock::DWork* d = stateDWork(owner);
    // -1 is VN_DTYPE_UNSET; 0 would be taken for VN_DTYPE_DOUBLE.
    return d == nullptr ? -1 : d->dataType;
}

int AccessStateUtil::getOwnerStateComplexSignal(const VNBlock* owner)
{
    const VNCompBlock::DWork* d = stateDWork(owner);
    return d == nullptr ? -1 : d->complexity;
}

int AccessStateUtil::getOwnerStateSymbolicDims(const VNBlock* owner)
{
    const VNCompBlock::DWork* d = stateDWork(owner);
    return d == nullptr ? -1 : d->symbolicDims;
}

std::string AccessStateUtil::getOwnerStateName(const VNBlock* owner)
{
    // An owner that registered its interface names its state itself.
    if (const StateOwnerPropInterface* i = StateOwnerPropInterfaceRegistry::getInstance().getBlkInterface(owner)) {
        // This answer is final: an empty name from the interface does not fall back to the DWork
        // name.
        return fl::i18n::to_string(i->getStateName(owner));
    }
    const VNCompBlock::DWork* d = stateDWork(owner);
    return d == nullptr ? std::string() : d->name;
}

int AccessStateUtil::getStateDWorkIdx(const VNBlock* owner)
{
    // The index is not checked against the number of entries, unlike in stateDWork. With 2
    // entries, an index of 5 is returned as 5, while the attribute getters give their fallbacks.
    return owner == nullptr ? -1 : owner->getCompStateDWorkIdx();
}

// This and the three reports below differ only in message type, and each ends in an exception.
void AccessStateUtil::reportErrorInvalidStateOwner(const VNBlock* accessor, const VNBlock* owner)
{
    report<Vantric::blocks::InvalidStateOwner>(accessor, owner);
}

void AccessStateUtil::reportErrorStateOwnerInDiffModel(const VNBlock* accessor, const VNBlock* owner)
{
    report<Vantric::blocks::StateOwnerInDiffModel>(accessor, owner);
}

void AccessStateUtil::reportErrorStateOwnerCommented(const VNBlock* accessor, const VNBlock* owner)
{
    report<Vantric::blocks::StateOwnerCommented>(accessor, owner);
}

void AccessStateUtil::reportErrorInactiveVariantStateOwner(const VNBlock* accessor, const VNBlock* owner)
{
    report<Vantric::blocks::InactiveVariantStateOwner>(accessor, owner);
}

} // namespace BlockAccess

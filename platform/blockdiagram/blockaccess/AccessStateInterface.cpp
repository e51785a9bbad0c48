/*
 * Binds an accessor to a state owner and holds the access objects that owner makes. The owner is
 * kept as a handle and looked up again at each use, so no block pointer is stored.
 */
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"

void* StateAccessCompInfo::getStateVariable(void*) const
{
    return nullptr;
}

void* StateAccessExecInfo::getStateStorage() const
{
    return nullptr;
}

int StateAccessExecInfo::getNumStateElements() const
{
    return 0;
}

namespace BlockAccess {

namespace {

const std::u16string kEmptyStateName;

} // namespace

AccessStateInterface::~AccessStateInterface() = default;

VNBlock* AccessStateInterface::getStateOwnerBlock() const noexcept
{
    return mOwnerHandle == 0.0 ? nullptr : VNBlock::Handle2Block(mOwnerHandle);
}

void AccessStateInterface::setStateOwnerBlock(const VNBlock* owner) noexcept
{
    mOwnerHandle = owner == nullptr ? 0.0 : owner->getHandle();
}

const std::u16string& AccessStateInterface::getStateName() const noexcept
{
    return kEmptyStateName;
}

bool AccessStateInterface::connectToOwnerBlock()
{
    // Dropping the old objects first means a failed lookup leaves nothing from an earlier owner.
    reset();
    VNBlock* owner = getStateOwnerBlock();
    if (owner == nullptr) {
        return false;
    }
    mCompInfo.reset(owner->createStateAccessCompInfo());
    mExecInfo.reset(owner->createStateAccessExecInfo());
    // Set even if the owner returned null for both objects, so callers still check the access
    // objects after a successful connect.
    mConnected = true;
    return true;
}

void AccessStateInterface::reset() noexcept
{
    mConnected = false;
    mCompInfo.reset();
    mExecInfo.reset();
}

void AccessStateInterface::createStateAccessCompInfo()
{
    VNBlock* owner = getStateOwnerBlock();
    // Leaves the connected flag and the run-time object as they were.
    mCompInfo.reset(owner == nullptr ? nullptr : owner->createStateAccessCompInfo());
}

} // namespace BlockAccess

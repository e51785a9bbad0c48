#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"

namespace BlockAccess {

AccessStateInterface::~AccessStateInterface() = default;

VNBlock* AccessStateInterface::getStateOwnerBlock() const noexcept
{
    return mOwnerHandle == 0.0 ? nullptr : VNBlock::Handle2Block(mOwnerHandle);
}

void AccessStateInterface::setStateOwnerBlock(const VNBlock* owner) noexcept
{
    mOwnerHandle = owner == nullptr ? 0.0 : owner->getHandle();
}

} // namespace BlockAccess

/*
 * Keeps one process-wide map from a block's address to the interface that describes its state; the
 * block is only a key here and is not dereferenced.
 */
#include "platform/blockdiagram/blockaccess/StateOwnerPropInterface.hpp"

namespace BlockAccess {

StateOwnerPropInterface::~StateOwnerPropInterface() = default;

int StateOwnerPropInterface::getStateSymbolicDims(const VNBlock*) const
{
    return 0;
}

StateOwnerPropInterfaceRegistry& StateOwnerPropInterfaceRegistry::getInstance()
{
    static StateOwnerPropInterfaceRegistry registry;
    return registry;
}

void StateOwnerPropInterfaceRegistry::registerBlkInterface(const VNBlock* block, StateOwnerPropInterface* interface)
{
    if (block == nullptr) {
        return;
    }
    // A null interface removes the entry, so no stored value is null, and null from
    // getBlkInterface means exactly that no entry exists.
    if (interface == nullptr) {
        mInterfaces.erase(block);
        return;
    }
    mInterfaces[block] = interface;
}

StateOwnerPropInterface* StateOwnerPropInterfaceRegistry::getBlkInterface(const VNBlock* block) const
{
    const auto it = mInterfaces.find(block);
    return it == mInterfaces.end() ? nullptr : it->second;
}

void StateOwnerPropInterfaceRegistry::unregisterBlk(const VNBlock* block) noexcept
{
    mInterfaces.erase(block);
}

} // namespace BlockAccess

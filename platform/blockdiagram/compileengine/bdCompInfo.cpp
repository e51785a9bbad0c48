#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"

VNBlock* GetBlockCompParentSS(const VNBlock* block)
{
    const bdCompInfo* system = block == nullptr ? nullptr : block->getCompOwnerSystem();
    return system == nullptr ? nullptr : system->getBlock();
}

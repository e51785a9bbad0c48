#include "platform/blockdiagram/blockcore/VNCompBlockPlatformInfo.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"

bool VNCompBlockPlatformInfo::isGrParentSubsystemSimCG(const VNBlock* block)
{
    const VNBlock* parent = VNRootBlockPlatformInfo::getParentOfOwnerGraph(block);
    return parent != nullptr && parent->getRequireSimThruCG();
}

VneCompilerData* VNCompBlockPlatformInfo::getCompCompilerDataForInputShadow(const VNBlock* block) noexcept
{
    return block == nullptr ? nullptr : block->getCompilerData();
}

VneCompilerData* VNCompBlockPlatformInfo::getCompCompilerData(const VNBlock* block) noexcept
{
    if (block == nullptr) {
        return nullptr;
    }
    return block->getBlockType() == INPORTSHADOW_BLOCK ? getCompCompilerDataForInputShadow(block) : block->getCompilerData();
}

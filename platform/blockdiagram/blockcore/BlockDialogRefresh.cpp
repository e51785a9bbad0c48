#include "platform/blockdiagram/blockcore/BlockDialogRefresh.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"

void blk_UpdateIntrinsicDialogEnables(VNBlock* block)
{
    if (block != nullptr && block->getGrDynamicInfo() != nullptr) {
        ++block->getGrDynamicInfo()->enableRefreshes;
    }
}

void blk_UpdateIntrinsicDialogVisibles(VNBlock* block)
{
    if (block != nullptr && block->getGrDynamicInfo() != nullptr) {
        ++block->getGrDynamicInfo()->visibleRefreshes;
    }
}

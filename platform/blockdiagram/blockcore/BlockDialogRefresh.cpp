/*
 * Turns each refresh request into an increment of a counter in the block's dynamic info record;
 * the four functions differ only in the counter they raise.
 */
#include "platform/blockdiagram/blockcore/BlockDialogRefresh.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/vnDynamicInfo.hpp"

void blk_UpdateIntrinsicDialogEnables(VNBlock* block)
{
    // The block is tested before the record because the record is reached through it.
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

void blk_UpdateIntrinsicDialogPrompts(VNBlock* block)
{
    if (block != nullptr && block->getGrDynamicInfo() != nullptr) {
        ++block->getGrDynamicInfo()->promptRefreshes;
    }
}

void blk_ForceRefreshOfIntrinsicDialog(VNBlock* block)
{
    if (block != nullptr && block->getGrDynamicInfo() != nullptr) {
        ++block->getGrDynamicInfo()->dialogRebuilds;
    }
}

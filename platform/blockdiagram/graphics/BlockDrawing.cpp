#include "platform/blockdiagram/graphics/BlockDrawing.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"

void blk_Invalidate(VNBlock* block)
{
    if (block == nullptr) {
        return;
    }
    if (VnBlockContext* context = block->getBlockContext()) {
        context->invalidate(block);
    }
}

/*
 * Tries the mask's type first and falls back to the block type name.
 */
#include "platform/blockdiagram/blockcore/BlockDialogType.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"

std::u16string getBlockDialogTypeStringWithQuillanAndMaskChecks(const VNBlock* block)
{
    if (block == nullptr) {
        return {};
    }
    // A mask with an empty type counts as no mask here.
    if (const VNMaskInterface* mask = block->getGrMask(); mask != nullptr && !mask->getMaskType().empty()) {
        return mask->getMaskType();
    }
    return block->getBlockTypeName().ustring();
}

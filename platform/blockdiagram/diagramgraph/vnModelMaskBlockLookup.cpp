#include "platform/blockdiagram/diagramgraph/vnModelMaskBlockLookup.hpp"

#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

VNBlock* getModelMaskBlock(const VNRootBD* root) noexcept
{
    if (root == nullptr || root->getRootGraph() == nullptr) {
        return nullptr;
    }
    for (VNBlock* block : root->getRootGraph()->getBlocks()) {
        if (block != nullptr && block->getBlockType() == MODELMASK_BLOCK) {
            return block;
        }
    }
    return nullptr;
}

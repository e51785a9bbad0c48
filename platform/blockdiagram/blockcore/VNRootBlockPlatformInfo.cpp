#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

VNRootBD* VNRootBlockPlatformInfo::getGrBlockDiagram(const VNBlock* block) noexcept
{
    const vnGraph* g = block == nullptr ? nullptr : block->getGraph();
    return g == nullptr ? nullptr : g->getBlockDiagram();
}

VNBlock* VNRootBlockPlatformInfo::getParentOfOwnerGraph(const VNBlock* block) noexcept
{
    const vnGraph* g = block == nullptr ? nullptr : block->getGraph();
    return g == nullptr ? nullptr : g->GraphGetOwner();
}

int VNRootBlockPlatformInfo::getGrTrueOrigPortNumFromSynthBlockInfo(const VNBlock* block, int port) noexcept
{
    if (block != nullptr && block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) && block->getGrOriginalBlock() != nullptr &&
        block->getGrOriginalPort() >= 0) {
        return block->getGrOriginalPort() + 1;
    }
    return port + 1;
}

VNBlock* VNRootBlockPlatformInfo::getGrTrueOrigBlockFromSynthBlockInfo(const VNBlock* block) noexcept
{
    return block == nullptr || !block->testBlockFlag(VNBlock::BLK_FLAG_SYNTHESIZED) ? nullptr : block->getGrOriginalBlock();
}

/*
 * Tests the block's type first and its graph second; a null block or a block without a graph
 * answers false.
 */
#include "platform/blockdiagram/blockcore/RootPortBlockQueries.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

namespace {

bool inRootGraph(const VNBlock* block)
{
    const vnGraph* g = block == nullptr ? nullptr : block->getGraph();
    // A null owner alone is not enough, since VNBlock's destructor also clears the owner of a
    // graph; the owner kind must say root too.
    return g != nullptr && g->GraphGetOwner() == nullptr && g->getOwnerKind() == vnGraph::OWNER_ROOT;
}

} // namespace

bool IS_ROOT_INPORT_BLOCK(const VNBlock* block, int)
{
    return block != nullptr && block->getBlockType() == INPORT_BLOCK && inRootGraph(block);
}

bool IS_ROOT_OUTPORT_BLOCK(const VNBlock* block, int)
{
    return block != nullptr && block->getBlockType() == OUTPORT_BLOCK && inRootGraph(block);
}

#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"

#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/SubsystemGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"

bool VNImplicitIterSSUtil::IsImplicitIterSS(const VNBlock* block) noexcept
{
    if (block == nullptr || block->getBlockType() != SUBSYSTEM_BLOCK) {
        return false;
    }
    const vnGraph* graph = get_subsystem_graph_graphical_time(block);
    return graph != nullptr &&
           VNImplicitIteratorUtil::IsImplicitIterator(graph->getControlPortBlock(GRAPH_SLOT_ITERATOR));
}

bool VNImplicitIterSSUtil::IsForEachSS(const VNBlock* block) noexcept
{
    if (block == nullptr || block->getBlockType() != SUBSYSTEM_BLOCK) {
        return false;
    }
    const vnGraph* graph = get_subsystem_graph_graphical_time(block);
    const VNBlock* iterator = graph == nullptr ? nullptr : graph->getControlPortBlock(GRAPH_SLOT_ITERATOR);
    return iterator != nullptr && iterator->getBlockType() == FOREACH_BLOCK;
}

void VNImplicitIterSSUtil::UpdateImplicitIterBlkUIDlgForInpOutBlkNameChange(VNBlock* subsystem)
{
    const vnGraph* graph = subsystem == nullptr ? nullptr : subsystem->getOwnedGraph();
    VNBlock* iterator = graph == nullptr ? nullptr : graph->getControlPortBlock(GRAPH_SLOT_ITERATOR);
    if (iterator != nullptr) {
        blk_Invalidate(iterator);
    }
}

VN_FILE_STATICS();

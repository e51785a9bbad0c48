#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"

#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/SubsystemGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

bool VNImplicitIterSSUtil::IsImplicitIterSS(const VNBlock* block) noexcept
{
    if (block == nullptr || block->getBlockType() != SUBSYSTEM_BLOCK) {
        return false;
    }
    const vnGraph* graph = get_subsystem_graph_graphical_time(block);
    return graph != nullptr &&
           VNImplicitIteratorUtil::IsImplicitIterator(graph->getControlPortBlock(GRAPH_SLOT_ITERATOR));
}

VN_FILE_STATICS();

#include "platform/blockdiagram/diagramgraph/vngg.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

namespace vngg {

const std::vector<VNBlock*>& blocksOf(const vnGraph* graph, int)
{
    static const std::vector<VNBlock*> none;
    return graph == nullptr ? none : graph->getBlocks();
}

std::vector<VNBlock*> blocksOf(const vnGraph* graph, int style, bool (*filter)(const VNBlock*))
{
    std::vector<VNBlock*> out;
    for (VNBlock* b : blocksOf(graph, style)) {
        if (filter == nullptr || filter(b)) {
            out.push_back(b);
        }
    }
    return out;
}

const std::vector<VNBlock*>& getGraphicalBlockIterator(const vnGraph* graph, int style)
{
    return blocksOf(graph, style);
}

const std::vector<VNBlock*>& graphicalBlocksOf(const vnGraph* graph, int style)
{
    return blocksOf(graph, style);
}

std::vector<VNBlock*> graphicalBlocksOf(const vnGraph* graph, int style, bool (*filter)(const VNBlock*))
{
    return blocksOf(graph, style, filter);
}

bool onlySubsystemBlock(const VNBlock* block)
{
    return block != nullptr && block->getBlockType() == SUBSYSTEM_BLOCK;
}

} // namespace vngg

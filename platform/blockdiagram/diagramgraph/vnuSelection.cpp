#include "platform/blockdiagram/diagramgraph/vnuSelection.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

void vnuClearAllSelectionsInGraph(vnGraph* graph)
{
    if (graph == nullptr) {
        return;
    }
    for (VNBlock* block : graph->getBlocks()) {
        block->setGrSelected(false);
    }
}

#pragma once
// The execution diagram a block's output step copies through: that of the compiled diagram of the
// block's block diagram, or null while the block is in no graph, diagram or compiled diagram.

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

namespace vnlangblocks {

inline const VNExecBD* execDiagramOf(const VNBlock& block)
{
    const vnGraph* graph = block.getGraph();
    const VNRootBD* diagram = graph == nullptr ? nullptr : graph->getBlockDiagram();
    const VNCompBD* compiled = diagram == nullptr ? nullptr : diagram->getCompBD();
    return compiled == nullptr ? nullptr : compiled->getExecBD();
}

} // namespace vnlangblocks

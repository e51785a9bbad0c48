/*
 * Answers the block's getOwnedGraph, testing for null before the block is touched.
 */
#include "platform/blockdiagram/diagramgraph/SubsystemGraph.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"

vnGraph* get_subsystem_graph_graphical_time(const VNBlock* block) noexcept
{
    return block == nullptr ? nullptr : block->getOwnedGraph();
}

/*
 * Lists a diagram's graphs by recursing from the root graph through the blocks that own graphs.
 */
#include "platform/blockdiagram/topology/ArrangeableHierarchy.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"

namespace vntopo {

namespace {

void walk(ArrangeableHierarchy& hierarchy, const vnGraph* graph, const VNBlock* parent)
{
    // Adding the graph before visiting its blocks puts it ahead of its nested graphs.
    hierarchy.addGraph(graph, parent);
    for (const VNBlock* block : graph->getBlocks()) {
        // Skips a block that answers the graph being walked, which would otherwise recurse without
        // end.
        if (const vnGraph* owned = block->getOwnedGraph(); owned != nullptr && owned != graph) {
            walk(hierarchy, owned, block);
        }
    }
}

} // namespace

ArrangeableHierarchy ArrangeableHierarchy::fromDiagram(const VNRootBD& diagram)
{
    ArrangeableHierarchy hierarchy;
    // Without a root graph the hierarchy is empty.
    if (const vnGraph* root = diagram.getRootGraph()) {
        walk(hierarchy, root, nullptr);
    }
    return hierarchy;
}

const VNBlock* ArrangeableHierarchy::getParent(const vnGraph* graph) const noexcept
{
    for (const GraphNode& node : mGraphs) {
        if (node.graph == graph) {
            return node.parent;
        }
    }
    // Null also stands for a graph that is not listed, not just for the root.
    return nullptr;
}

} // namespace vntopo

#pragma once
// The hierarchy of a diagram's topology as the layout sees it: graphs, and the blocks that own
// them. Walked depth first from the hierarchy root (the root graph), a graph comes before the
// graphs nested in it.

#include "buildinfo/vn_export.hpp"

#include <vector>

class VNBlock;
class VNRootBD;
class vnGraph;

namespace vntopo {

class VN_EXPORT ArrangeableHierarchy {
public:
    struct GraphNode {
        const vnGraph* graph = nullptr;
        const VNBlock* parent = nullptr; // the block that owns the graph; null for the root graph
    };

    ArrangeableHierarchy() = default;
    // The hierarchy of the diagram: its root graph, then, depth first in block order, the graph of
    // every block that owns one.
    static ArrangeableHierarchy fromDiagram(const VNRootBD& diagram);

    // Appends a graph in discovery order (for hierarchies built piece by piece).
    void addGraph(const vnGraph* graph, const VNBlock* parent) { mGraphs.push_back({graph, parent}); }

    // The graphs in depth-first discovery order.
    const std::vector<GraphNode>& getGraphsDepthFirst() const noexcept { return mGraphs; }
    // The graph's parent in the hierarchy (its owning block), or null.
    const VNBlock* getParent(const vnGraph* graph) const noexcept;

private:
    std::vector<GraphNode> mGraphs;
};

} // namespace vntopo

#pragma once
// The diagram topology: which ports the lines of a graph join.

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <vector>

class VNBlock;
class VNRootBD;
class vnGraph;
class vnPort;

namespace vntopo {

class VN_EXPORT VNTopo {
public:
    // One line of the diagram: the output port it leaves and the input port it reaches.
    struct Connection {
        vnPort* source;
        vnPort* destination;
    };

    // The ports at the other ends of the lines attached to the port, in the graph's line order: the
    // source output port of an input port (at most one), the destination input ports of an output
    // port. A port of a block in no graph has none.
    static std::vector<vnPort*> getConnectivity(const vnPort* port);

    // The topology of a whole diagram: every line of its root graph and of its subsystem graphs, in
    // graph order and then line order; a line without both ends is left out.
    explicit VNTopo(const VNRootBD* diagram);
    const std::vector<Connection>& getConnectivity() const noexcept { return mConnections; }

    // The graph hierarchy: one node per graph (the root graph first, then the subsystem graphs in
    // graph order), each with the graph's blocks in their order.
    struct HierNode {
        const vnGraph* graph;
        std::vector<VNBlock*> blocks;
    };
    const std::vector<HierNode>& getHier() const noexcept { return mHier; }

private:
    std::vector<Connection> mConnections;
    std::vector<HierNode> mHier;
};

// The topology of the diagram as it stands (a null diagram has no lines). It does not follow later
// edits.
VN_EXPORT std::unique_ptr<VNTopo> buildTopologyFrom(const VNRootBD* diagram);

} // namespace vntopo

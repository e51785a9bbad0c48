#pragma once
// The diagram topology: which ports the lines of a graph join.

#include "buildinfo/vn_export.hpp"

#include <vector>

class vnPort;

namespace vntopo {

class VN_EXPORT VNTopo {
public:
    // The ports at the other ends of the lines attached to the port, in the graph's line order: the
    // source output port of an input port (at most one), the destination input ports of an output
    // port. A port of a block in no graph has none.
    static std::vector<vnPort*> getConnectivity(const vnPort* port);
};

} // namespace vntopo

#pragma once
// The graphical connections of a port: the ports at the other ends of the line segments that touch
// it in its block's graph.

#include "buildinfo/vn_export.hpp"

#include <vector>

class vnPort;

// A set of ports, in the order they were found (each once).
struct VN_EXPORT Set_tag {
    std::vector<const vnPort*> members;
};

// Adds the ports connected to the port by a segment to the set; answers how many it added (0 for a
// port without owner or graph, or a null set).
VN_EXPORT int vnuGetGraphicalConnectionPorts(const vnPort* port, Set_tag* ports);

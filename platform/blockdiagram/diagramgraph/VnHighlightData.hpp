#pragma once
// What the editor keeps about a signal highlight it traces through a diagram (VNRootBD::
// getHighlightData): which port a trace reached from a port, a record of each port the trace met
// (the object that owns it and its index there) and the topology the trace walked. The editor fills
// it; the blocks only read it while the engine reports a highlight under way.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/topology/VNTopo.hpp"

#include <memory>
#include <unordered_map>

class VNSVKRObjectBase;
class vnPort;

struct VN_EXPORT VnHighlightData {
    // A port the trace met: its owner (a block, or another object of the diagram) and its index.
    struct PortRecord {
        const VNSVKRObjectBase* owner = nullptr;
        int index = 0;
    };

    // The port a trace from a port reached.
    std::unordered_map<const vnPort*, const vnPort*> tracedPorts;
    // The records of the ports the trace met.
    std::unordered_map<const vnPort*, PortRecord> portRecords;
    // The lines the trace walked (null: none recorded).
    std::unique_ptr<vntopo::VNTopo> topology;
};

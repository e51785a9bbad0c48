#include "platform/blockdiagram/diagramgraph/vnuConnectionPorts.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"

#include <algorithm>

int vnuGetGraphicalConnectionPorts(const vnPort* port, Set_tag* ports)
{
    const VNBlock* owner = port == nullptr ? nullptr : port->getOwner();
    const vnGraph* graph = owner == nullptr ? nullptr : owner->getGraph();
    if (graph == nullptr || ports == nullptr) {
        return 0;
    }
    int added = 0;
    const auto add = [&](const vnPort* other) {
        if (other != nullptr && other != port &&
            std::find(ports->members.begin(), ports->members.end(), other) == ports->members.end()) {
            ports->members.push_back(other);
            ++added;
        }
    };
    for (const auto& segment : graph->getSegments()) {
        if (segment->getSourcePort() == port) {
            add(segment->getDestPort());
        } else if (segment->getDestPort() == port) {
            add(segment->getSourcePort());
        }
    }
    return added;
}

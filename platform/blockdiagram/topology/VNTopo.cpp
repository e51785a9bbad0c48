/*
 * Answers which ports the lines of a diagram join, either for one port at the moment of the call
 * or for the whole diagram at once. The single-port lookup scans the lines of the graph that holds
 * the port's block. The constructor instead fills a list of lines and a list of graphs with their
 * blocks. Both forms hold plain pointers into the diagram, so a result is usable only while those
 * ports, blocks and graphs exist.
 */
#include "platform/blockdiagram/topology/VNTopo.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"

namespace vntopo {

std::vector<vnPort*> VNTopo::getConnectivity(const vnPort* port)
{
    std::vector<vnPort*> ends;
    const VNBlock* owner = port == nullptr ? nullptr : port->getOwner();
    const vnGraph* graph = owner == nullptr ? nullptr : owner->getGraph();
    if (graph == nullptr) {
        return ends;
    }
    for (const auto& segment : graph->getSegments()) {
        // An input port is matched at a line's destination end and an output port at its source
        // end; the opposite end is then the answer.
        if (port->isInput() ? segment->getDestPort() == port : segment->getSourcePort() == port) {
            vnPort* other = port->isInput() ? segment->getSourcePort() : segment->getDestPort();
            if (other != nullptr) {
                ends.push_back(other);
            }
        }
    }
    return ends;
}

namespace {

void addLinesOf(const vnGraph* graph, std::vector<VNTopo::Connection>& connections)
{
    if (graph == nullptr) {
        return;
    }
    for (const auto& segment : graph->getSegments()) {
        if (segment->getSourcePort() != nullptr && segment->getDestPort() != nullptr) {
            connections.push_back({segment->getSourcePort(), segment->getDestPort()});
        }
    }
}

} // namespace

VNTopo::VNTopo(const VNRootBD* diagram)
{
    if (diagram == nullptr) {
        return;
    }
    addLinesOf(diagram->getRootGraph(), mConnections);
    for (const auto& graph : diagram->getSubsystemGraphs()) {
        addLinesOf(graph.get(), mConnections);
    }
    if (const vnGraph* root = diagram->getRootGraph()) {
        // With no root graph no node is added for it, so the first node is then a subsystem graph.
        mHier.push_back({root, {root->getBlocks().begin(), root->getBlocks().end()}});
    }
    for (const auto& graph : diagram->getSubsystemGraphs()) {
        mHier.push_back({graph.get(), {graph->getBlocks().begin(), graph->getBlocks().end()}});
    }
}

// A null diagram gives an empty topology, not a null pointer.
std::unique_ptr<VNTopo> buildTopologyFrom(const VNRootBD* diagram)
{
    return std::make_unique<VNTopo>(diagram);
}

} // namespace vntopo

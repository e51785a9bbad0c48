#include "archapp/connectivity/BlockConnectivityGraph.hpp"

#include "archapp/connectivity/ArchitectureConnectivityGraph.hpp"
#include "archapp/connectivity/DiagramGraphLookup.hpp"
#include "archapp/utils/ArchHelpers.hpp"
#include "archapp/utils/GraphUtils.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/topology/VNTopo.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/dxruntime/services/io/uout.hpp"

#include <boost/property_map/property_map.hpp>

#include <iostream>

namespace vn::sysarch {

namespace {

VNBlock* asBlock(VNSVKRObjectBase* object) noexcept
{
    return object != nullptr && object->getObjectType() == VN_OBJECT_BLOCK ? static_cast<VNBlock*>(object) : nullptr;
}

vnPort* asPort(VNSVKRObjectBase* object) noexcept
{
    return object != nullptr && object->getObjectType() == VN_OBJECT_PORT ? static_cast<vnPort*>(object) : nullptr;
}

} // namespace

BlockConnectivityGraph::BlockConnectivityGraph(vnGraph* graph) : mGraph(graph)
{
    mObjectToVertex.max_load_factor(1.0F);
    mVertexNames.max_load_factor(1.0F);
    mGotoTargets.graph = graph;
    helpers::assertBottomUpWorkflow();
}

BlockConnectivityGraph::BlockConnectivityGraph(double graphHandle) : BlockConnectivityGraph(graphOfHandle(graphHandle))
{
}

BlockConnectivityGraph::~BlockConnectivityGraph() = default;

BlockConnectivityGraph::Vertex BlockConnectivityGraph::addVertex(VNSVKRObjectBase* object)
{
    const VNBlock* block = asBlock(object);
    std::u16string name = block != nullptr ? block->getName() : helpers::getPortName(asPort(object));
    const Vertex vertex = boost::add_vertex(VertexProperty{object, name}, mConnectivity);
    mObjectToVertex[object] = vertex;
    mVertexNames[vertex] = std::move(name);
    return vertex;
}

BlockConnectivityGraph::Edge BlockConnectivityGraph::addEdge(const VNSVKRObjectBase* source,
                                                             const VNSVKRObjectBase* target)
{
    const Vertex from = mObjectToVertex.at(source);
    const Vertex to = mObjectToVertex.at(target);
    return boost::add_edge(from, to,
                           EdgeProperty{const_cast<VNSVKRObjectBase*>(source), const_cast<VNSVKRObjectBase*>(target)},
                           mConnectivity)
        .first;
}

void BlockConnectivityGraph::removeEdge(const VNSVKRObjectBase* source, const VNSVKRObjectBase* target)
{
    boost::remove_edge(mObjectToVertex.at(source), mObjectToVertex.at(target), mConnectivity);
}

void BlockConnectivityGraph::init()
{
    const std::unique_ptr<vntopo::VNTopo> topology =
        vntopo::buildTopologyFrom(mGraph == nullptr ? nullptr : mGraph->getBlockDiagram());
    SYSTEMS_ENG_GRAPH_DEBUG(u"Constructing Block connectivity");

    const std::vector<VNBlock*>& blocks = vngg::blocksOf(mGraph, 1);
    // One vertex per block and port: sized once, the two maps never rehash while they fill.
    std::size_t vertices = mObjectToVertex.size();
    for (const VNBlock* block : blocks) {
        vertices += 1 + static_cast<std::size_t>(block->getGrNumInputPorts() + block->getGrNumOutputPorts());
    }
    mObjectToVertex.reserve(vertices);
    mVertexNames.reserve(vertices);
    for (VNBlock* block : blocks) {
        addVertex(block);
        if (block->getBlockType() == GOTO_BLOCK) {
            mGotoTargets.targets[block].clear();
        }
        for (int i = 0; i < block->getGrNumInputPorts(); ++i) {
            vnPort* port = block->getGrInputPort(i);
            addVertex(port);
            addEdge(port, block);
        }
        for (int i = 0; i < block->getGrNumOutputPorts(); ++i) {
            vnPort* port = block->getGrOutputPort(i);
            addVertex(port);
            addEdge(block, port);
        }
    }

    if (!mGotoTargets.targets.empty()) {
        VnGrClasses::GetVNContext().fillGotoTargets(mGotoTargets.graph, mGotoTargets.targets);
        for (const auto& [gotoBlock, objects] : mGotoTargets.targets) {
            for (const VNSVKRObjectBase* object : objects) {
                // The context may name objects of other graphs: they have no vertex here.
                if (mObjectToVertex.contains(object)) {
                    addEdge(gotoBlock, object);
                }
            }
        }
    }

    for (const vntopo::VNTopo::Connection& line : topology->getConnectivity()) {
        if (isBlockInCurrentGraph(line.source->getOwner()) && isBlockInCurrentGraph(line.destination->getOwner())) {
            addEdge(line.source, line.destination);
        }
    }
    SYSTEMS_ENG_GRAPH_DEBUG(u"Block connectivity constructed!");
}

void BlockConnectivityGraph::populateComponentConnectivity(const VNBlock* component,
                                                           ArchitectureConnectivityGraph& archGraph)
{
    const Vertex start = mObjectToVertex.at(component);
    ConnectivityTracer tracer(*this, archGraph, toBlock(start));
    std::unordered_map<Vertex, boost::default_color_type> colours;
    colours.max_load_factor(1.0F);
    boost::depth_first_visit(mConnectivity, start, tracer, boost::make_assoc_property_map(colours));
}

bool BlockConnectivityGraph::isBlockInCurrentGraph(const VNBlock* block) const noexcept
{
    return block != nullptr && block->getGraph() == mGraph;
}

VNBlock* BlockConnectivityGraph::toBlock(Vertex vertex) const noexcept
{
    return asBlock(mConnectivity[vertex].object);
}

vnPort* BlockConnectivityGraph::toPort(Vertex vertex) const noexcept
{
    return asPort(mConnectivity[vertex].object);
}

void BlockConnectivityGraph::print() const
{
    std::size_t edges = 0;
    for (const Vertex vertex : boost::make_iterator_range(boost::vertices(mConnectivity))) {
        edges += boost::out_degree(vertex, mConnectivity);
    }
    std::cout << "***** Stats for Block connectivity graph" << std::endl;
    std::cout << "Number of vertices: " << boost::num_vertices(mConnectivity) << std::endl;
    std::cout << "Number of edges: " << edges << std::endl;
    for (const Vertex vertex : boost::make_iterator_range(boost::vertices(mConnectivity))) {
        services::io::uout << mVertexNames.at(vertex);
        for (const Edge edge : boost::make_iterator_range(boost::out_edges(vertex, mConnectivity))) {
            services::io::uout << u"-->" << mVertexNames.at(boost::target(edge, mConnectivity)) << u" ";
        }
        std::cout << std::endl;
    }
}

// ---- tracer ---------------------------------------------------------------------------------------

ConnectivityTracer::ConnectivityTracer(BlockConnectivityGraph& blockGraph, ArchitectureConnectivityGraph& archGraph,
                                       const VNBlock* sourceComponent)
    : mBlockGraph(&blockGraph), mArchGraph(&archGraph), mSourceComponent(sourceComponent)
{
}

void ConnectivityTracer::discover_vertex(Vertex vertex, const Graph& /*graph*/)
{
    if (helpers::graphTracingOn()) {
        helpers::writeTraceLine(__PRETTY_FUNCTION__, u"Discovering vertex: " + getVertexName(vertex));
    }
    vnPort* port = mBlockGraph->toPort(vertex);
    if (port == nullptr) {
        return;
    }
    mPath.push_back(port);
    // A walk that comes back to an input of the source component through feedback must not make
    // that input the source: the paths found after it would leave from an input.
    if (port->getOwner() == mSourceComponent && !port->isInput()) {
        mSourcePort = port;
    }
}

void ConnectivityTracer::finish_vertex(Vertex vertex, const Graph& /*graph*/)
{
    if (helpers::graphTracingOn()) {
        helpers::writeTraceLine(__PRETTY_FUNCTION__, u"Finishing vertex: " + getVertexName(vertex));
    }
    vnPort* port = mBlockGraph->toPort(vertex);
    if (port == nullptr) {
        return;
    }
    const VNBlock* owner = port->getOwner();
    if (helpers::blockIsComponent(owner) && owner != mSourceComponent) {
        mDestinationPort = port;
    }
    if (mDestinationPort != nullptr) {
        mArchGraph->addSignalEdge(mSourcePort, mDestinationPort, mPath);
        mDestinationPort = nullptr;
    }
    mPath.pop_back();
}

std::u16string ConnectivityTracer::getVertexName(Vertex vertex) const
{
    if (const VNBlock* block = mBlockGraph->toBlock(vertex)) {
        return block->getName() + u"(block)";
    }
    return helpers::getPortName(mBlockGraph->toPort(vertex)) + u"(port)";
}

// ---- primer ---------------------------------------------------------------------------------------

Primer::Primer(BlockConnectivityGraph& blockGraph, const VNBlock* sourceComponent,
               const std::vector<const VNBlock*>& components)
    : mBlockGraph(&blockGraph), mSourceComponent(sourceComponent), mComponents(components)
{
    for (const VNBlock* component : mComponents) {
        if (component == nullptr || component == mSourceComponent) {
            continue;
        }
        for (int i = 0; i < component->getGrNumInputPorts(); ++i) {
            const vnPort* port = component->getGrInputPort(i);
            mRemoved.emplace_back(port, component);
            mBlockGraph->removeEdge(port, component);
        }
    }
}

// An edge that cannot be put back would leave the graph cut for every later walk: ending the
// process is what the noexcept destructor does then.
Primer::~Primer()
{
    for (const auto& [port, block] : mRemoved) {
        mBlockGraph->addEdge(port, block);
    }
}

} // namespace vn::sysarch

VN_FILE_STATICS();

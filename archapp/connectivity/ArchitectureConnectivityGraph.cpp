/*
 * Collects signal paths between component blocks and writes them out as architecture components,
 * ports and connections. init must run before paths are added, because addSignalEdge finds both
 * ends through the block map and drops a path it cannot place. Each recorded edge sits in two
 * tables, one giving its port handles and one grouping it under its block pair; populateDataModel
 * reads the groups, CreateCollapsedArchEdgeFromDesignEdges the handles. Signal elements are
 * remembered per design port for the life of the object, so a later pair sees what an earlier one
 * made.
 */
#include "archapp/connectivity/ArchitectureConnectivityGraph.hpp"

#include "archapp/ComponentInterfaceMgr.hpp"
#include "archapp/connectivity/DiagramGraphLookup.hpp"
#include "archapp/utils/ArchElementMakers.hpp"
#include "archapp/utils/ArchHelpers.hpp"
#include "archapp/utils/GraphUtils.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockDiagramAPIUtility.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/dxruntime/services/io/uout.hpp"
#include "platform/modeling/archmodel/arch/AtomicPort.hpp"
#include "platform/modeling/archmodel/arch/BlockConnectorGraph.hpp"
#include "platform/modeling/archmodel/arch/Component.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/arch/PortInterface.hpp"
#include "platform/modeling/archmodel/arch/PortInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/arch/SignalConn.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <boost/uuid/nil_generator.hpp>

#include <functional>
#include <iostream>
#include <string>

namespace vn::sysarch {

namespace arch = sysarchModel::arch;

namespace {

// A null port gives a null owner, which addSignalEdge then fails to find in its map, so a path
// with a missing end is dropped there.
const VNBlock* ownerBlockOf(const vnPort* port) noexcept
{
    return port == nullptr ? nullptr : port->getOwner();
}

// The object type is tested before the cast, since a handle may name something other than a port
// and static_cast would not notice; such a handle gives null.
const vnPort* portOfHandle(double handle) noexcept
{
    VNSVKRObjectBase* object = VNGraphicalClasses::VNBlockDiagramAPI::Utility::Handle2VantricObject(handle);
    return object != nullptr && object->getObjectType() == VN_OBJECT_PORT ? static_cast<const vnPort*>(object)
                                                                          : nullptr;
}

// A block name in its narrow form; nothing for an empty name.
void writeBlockName(const VNBlock* block)
{
    if (block != nullptr && !block->getName().empty()) {
        std::cout << fl::i18n::to_string(block->getName());
    }
}

// A null or invalid interface, or one the set does not hold, leaves the set as it is.
void eraseFrom(mdf::core::UnorderedElementSet<arch::PortInterface>& interfaces, const arch::PortInterface& element)
{
    if (!element || !element.isValid()) {
        return;
    }
    if (const auto found = interfaces.find(element); found != interfaces.end()) {
        interfaces.erase(found);
    }
}

// Being noreturn, this lets the caller dereference its ports right after the null tests, with no
// else branch.
[[noreturn]] void missingDefaultPort(const arch::Component& component)
{
    vnsvThrowIExceptionFromDiagnostic(vnsvCreateDiagnostic(
        Vantric::General::InternalError("the component " + fl::i18n::to_string(component->getName()) +
                                        " has no default port"),
        ""));
}

} // namespace

std::size_t CompConnectionHashFcn::operator()(const CompConnection& connection) const noexcept
{
    const auto h = [](const VNBlock* block) {
        const auto p = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(block));
        // For a pointer of 0x1000 this gives 0x1000 + 0x200 = 0x1200: higher address bits are
        // brought down towards the low ones, which alignment leaves at zero.
        return p + (p >> 3);
    };
    // The first combining step from a seed of zero, where both shift terms and the exclusive or
    // drop out and leave this sum.
    const std::uint64_t seed = h(connection.source) + 0x9e3779b9ULL;
    return static_cast<std::size_t>(seed ^ (h(connection.destination) + (seed << 6) + (seed >> 2) + 0x9e3779b9ULL));
}

// Edge infos are deleted through pointers to this base, so the destructor must stay virtual;
// defining it here gives the class's virtual table one home.
ArchitectureConnectivityGraph::EdgeInfo::~EdgeInfo() = default;

// Boost compares edge descriptors by the address of their property, so hashing that same address
// keeps equal edges in the same bucket.
std::size_t ArchitectureConnectivityGraph::EdgeHash::operator()(const Edge& edge) const noexcept
{
    return std::hash<const void*>()(edge.get_property());
}

std::size_t ArchitectureConnectivityGraph::DesignPortHash::operator()(
    const sysarchModel::design::Port& port) const noexcept
{
    return std::hash<const void*>()(port.get());
}

// The graph is borrowed, not owned, and no vertex is made until init. A null graph yields no
// components, but populateDataModel dereferences it and needs a real one.
ArchitectureConnectivityGraph::ArchitectureConnectivityGraph(vnGraph* graph) : mGraph(graph)
{
    mBlockToVertex.max_load_factor(1.0F);
    mEdgeInfo.max_load_factor(1.0F);
    mComponentConnections.max_load_factor(1.0F);
    mDesignPortSignalElements.max_load_factor(1.0F);
    helpers::assertBottomUpWorkflow();
}

ArchitectureConnectivityGraph::~ArchitectureConnectivityGraph() = default;

std::vector<const VNBlock*> ArchitectureConnectivityGraph::getComponentBlocks() const
{
    if (mGraph == nullptr) {
        return {};
    }
    const std::vector<VNBlock*>& subsystems = mGraph->getSubsystemBlocks();
    return std::vector<const VNBlock*>(subsystems.begin(), subsystems.end());
}

void ArchitectureConnectivityGraph::init()
{
    for (const VNBlock* block : getComponentBlocks()) {
        // The vertex keeps the block's handle rather than its pointer, and later steps turn it
        // back into a block. With vecS a vertex is an index, so the ones stored here stay valid
        // while further vertices are added.
        mBlockToVertex[block] = boost::add_vertex(VertexProperty{block->getHandle(), helpers::generateNewUuid()},
                                                  mConnectivity);
    }
}

void ArchitectureConnectivityGraph::addSignalEdge(const vnPort* sourcePort, const vnPort* destinationPort,
                                                  const std::vector<vnPort*>& path)
{
    std::vector<double> pathHandles;
    pathHandles.reserve(path.size());
    for (const vnPort* port : path) {
        pathHandles.push_back(port->getHandle());
    }
    addSignalEdge(sourcePort, destinationPort, std::move(pathHandles));
}

void ArchitectureConnectivityGraph::addSignalEdge(const vnPort* sourcePort, const vnPort* destinationPort,
                                                  std::vector<double> pathHandles)
{
    const VNBlock* source = ownerBlockOf(sourcePort);
    const VNBlock* destination = ownerBlockOf(destinationPort);
    // find is used because operator[] would insert an unknown block with vertex 0 and tie the path
    // to whichever component has that index.
    const auto from = mBlockToVertex.find(source);
    const auto to = mBlockToVertex.find(destination);
    if (from == mBlockToVertex.end() || to == mBlockToVertex.end()) {
        return;
    }
    const Edge edge = boost::add_edge(from->second, to->second, EdgeProperty{0, helpers::generateNewUuid()},
                                      mConnectivity)
                          .first;
    // Both ports are non-null here: a null one has no owner and was turned away above. Their
    // handles are kept, to be resolved again when the model is written or printed.
    mEdgeInfo[edge] =
        std::make_unique<SignalEdgeInfo>(sourcePort->getHandle(), destinationPort->getHandle(), std::move(pathHandles));
    mComponentConnections[CompConnection{source, destination}].push_back(edge);
}

// Works in two passes, because a connection needs the components and default ports of both its
// ends. The first makes them and notes each component by its block; the second looks up both
// blocks of a pair and passes over the pair if either was left out. Merging the passes would lose
// connections to components not yet made.
void ArchitectureConnectivityGraph::populateDataModel(arch::SystemModel& systemModel)
{
    const design::ComponentInterfaceMgr& manager = interfaceManagerOf(*mGraph);
    std::unordered_map<const VNBlock*, arch::Component> components;
    for (const Vertex vertex : boost::make_iterator_range(boost::vertices(mConnectivity))) {
        const VNBlock* block = VNBlock::Handle2Block(mConnectivity[vertex].blockHandle);
        const sysarchModel::design::ComponentInterface designInterface = manager.getInterface(block);
        // A component whose interface was never collected has nothing to realise: it is left out,
        // and so are its connections.
        if (block == nullptr || !designInterface || !designInterface.isValid()) {
            continue;
        }
        const arch::Component component =
            arch_utils::CreateArchComponentFromDesignComponent(systemModel->getRootGraph(), block, designInterface);
        components[block] = component;
        arch_utils::CreateDefaultArchPortsForArchComponent(component, systemModel);
    }
    // The map yields pairs in no fixed order, so the order of the connections made must not be
    // relied on.
    for (const auto& [pair, edges] : mComponentConnections) {
        const auto source = components.find(pair.source);
        const auto destination = components.find(pair.destination);
        if (source == components.end() || destination == components.end()) {
            continue;
        }
        CreateCollapsedArchEdgeFromDesignEdges(systemModel, source->second, destination->second, edges, manager);
    }
}

// Merges the given edges into one connection from the source's Provided port to the destination's
// Required port. Both ports are tested before the catalogue or the contained lists are touched.
// The connection is made even when the loop has skipped each of the edges.
void ArchitectureConnectivityGraph::CreateCollapsedArchEdgeFromDesignEdges(
    arch::SystemModel& systemModel, const arch::Component& source, const arch::Component& destination,
    const std::vector<Edge>& edges, const design::ComponentInterfaceMgr& manager)
{
    const mdf::core::Model model = source->getModel();
    const std::unique_ptr<arch::AtomicPort> outgoing = arch_utils::getArchPortForArchComponent(source, arch::PortAction::Provided);
    const std::unique_ptr<arch::AtomicPort> incoming =
        arch_utils::getArchPortForArchComponent(destination, arch::PortAction::Required);
    if (!outgoing) {
        missingDefaultPort(source);
    }
    if (!incoming) {
        missingDefaultPort(destination);
    }
    auto outgoingContained = (*outgoing)->getContained();
    auto incomingContained = (*incoming)->getContained();
    const arch::PortInterface outgoingInterface = (*outgoing)->getType();
    const arch::PortInterface incomingInterface = (*incoming)->getType();

    // The two interfaces are taken out while elements are made for them and inserted again after
    // the loop; an exit added in between would skip the reinsertion.
    auto catalogue = systemModel->getOwnedCatalog()->getOwnedInterfaceCatalog()->getOwnedInterfaces();
    eraseFrom(catalogue, outgoingInterface);
    eraseFrom(catalogue, incomingInterface);

    for (const Edge& edge : edges) {
        // The cast holds because addSignalEdge stores nothing but SignalEdgeInfo; a second kind of
        // edge would need a test of getKind first.
        const auto& info = static_cast<const SignalEdgeInfo&>(*mEdgeInfo.at(edge));
        const sysarchModel::design::Port sourceDesign = manager.getModeledPort(portOfHandle(info.getSourcePort()));
        const sysarchModel::design::Port destinationDesign =
            manager.getModeledPort(portOfHandle(info.getDestinationPort()));
        // A port the interface does not model has no element to carry: the path is left out rather
        // than recorded against nothing.
        if (!sourceDesign || !destinationDesign) {
            continue;
        }
        outgoingContained.append(sourceDesign);
        incomingContained.append(destinationDesign);

        // A source port may feed several components. If output speed goes to B and C, the pair
        // handled first makes an element on both interfaces; the second finds speed here and makes
        // just the destination's, asking for it under the held element's name. Without this lookup
        // the source interface would get another element for the same port.
        if (const auto held = mDesignPortSignalElements.find(sourceDesign); held != mDesignPortSignalElements.end()) {
            const std::unique_ptr<arch::SignalElement> element = arch_utils::CreateSignalElementForSignalInterface(
                model, held->second->getName(), incomingInterface, destinationDesign);
            mDesignPortSignalElements[destinationDesign] = *element;
        } else {
            // An outgoing port named Out and a design port named speed give Out_speed_Element,
            // used on both sides.
            const std::u16string name = (*outgoing)->getName() + u"_" + sourceDesign->getName() + u"_Element";
            const std::unique_ptr<arch::SignalElement> out =
                arch_utils::CreateSignalElementForSignalInterface(model, name, outgoingInterface, sourceDesign);
            const std::unique_ptr<arch::SignalElement> in =
                arch_utils::CreateSignalElementForSignalInterface(model, name, incomingInterface, destinationDesign);
            mDesignPortSignalElements[sourceDesign] = *out;
            mDesignPortSignalElements[destinationDesign] = *in;
        }
    }

    (*outgoing)->setType(outgoingInterface);
    (*incoming)->setType(incomingInterface);
    catalogue.insert(outgoingInterface);
    catalogue.insert(incomingInterface);

    const arch::SignalConn connection = arch::SignalConn::create(model, boost::uuids::nil_uuid());
    connection->setSrc(*outgoing);
    connection->setDst(*incoming);
    // The connection is kept by the source's parent graph; populateDataModel makes both components
    // with the same root graph.
    source->getParentGraph()->getOwnedConnections().append(connection);
}

void ArchitectureConnectivityGraph::print() const
{
    // As wide as the title line: 2 leading blanks, 38 characters of text and 3 trailing blanks.
    const std::string stars(43, '*');
    std::cout << stars << std::endl;
    std::cout << "  Stats for component connectivity graph   " << '\n';
    std::cout << "# Components: " << boost::num_vertices(mConnectivity) << '\n';
    std::cout << "# edges: " << boost::num_edges(mConnectivity) << '\n';
    std::cout << stars << '\n';
    if (mShowDetail) {
        printDetailConnectivity();
    } else {
        printBasicConnectivity();
    }
}

void ArchitectureConnectivityGraph::printBasicConnectivity() const
{
    for (const auto& [pair, edges] : mComponentConnections) {
        std::cout << "Src: ";
        writeBlockName(pair.source);
        std::cout << " Dst: ";
        writeBlockName(pair.destination);
        std::cout << '\n' << "#Edges: " << edges.size() << '\n';
    }
}

// Goes by vertex rather than by pair, so a component without outgoing edges is listed too. The
// numbering starts again at 1 for each component.
void ArchitectureConnectivityGraph::printDetailConnectivity() const
{
    for (const Vertex vertex : boost::make_iterator_range(boost::vertices(mConnectivity))) {
        std::cout << "Component: ";
        writeBlockName(VNBlock::Handle2Block(mConnectivity[vertex].blockHandle));
        std::cout << '\n';
        int number = 0;
        for (const Edge edge : boost::make_iterator_range(boost::out_edges(vertex, mConnectivity))) {
            const EdgeInfo& info = *mEdgeInfo.at(edge);
            services::io::uout << fl::i18n::to_ustring(std::to_string(++number)) << u": " << info.getTypeName()
                               << u"\n";
            info.print();
        }
    }
}

SignalEdgeInfo::SignalEdgeInfo(double sourcePort, double destinationPort, std::vector<double> pathPorts)
    : mSourcePort(sourcePort), mDestinationPort(destinationPort), mPathPorts(std::move(pathPorts))
{
}

// Port names are looked up from the handles at the time of printing, not stored with the edge.
void SignalEdgeInfo::print() const
{
    services::io::uout << u"Src: " << helpers::getPortName(mSourcePort) << u" Dst: "
                       << helpers::getPortName(mDestinationPort) << u" Ports: "
                       << helpers::prettyprint(mPathPorts, [](double port) { return helpers::getPortName(port); })
                       << u"\n";
}

} // namespace vn::sysarch

VN_FILE_STATICS();

/*
 * Builds and edits one architecture through two handles, the data model and its root graph, which
 * have to belong together. Construction runs init, which creates both, ties them to each other and
 * then attaches the catalogues. The add functions work on that state: a new block's or port's name
 * goes through uniquify against its siblings' current names before the element is attached, so it
 * is not compared with itself. Connections join ports made this way and take their model and graph
 * from the source port's block.
 */
#include "archapp/Architecture.hpp"

#include "archapp/utils/ArchElementMakers.hpp"
#include "archapp/utils/DefaultInterfaceElements.hpp"
#include "archapp/utils/Uniquifier.hpp"
#include "messages/FileStatics.hpp"
#include "platform/modeling/archmodel/arch/AtomicPort.hpp"
#include "platform/modeling/archmodel/arch/Block.hpp"
#include "platform/modeling/archmodel/arch/CompositeComponent.hpp"
#include "platform/modeling/archmodel/arch/Connection.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/arch/PortInterface.hpp"
#include "platform/modeling/archmodel/arch/PortInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/arch/SignalConn.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/archmodel/design/ComponentInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/design/DataStoreCatalog.hpp"
#include "platform/modeling/archmodel/design/DataTypeCatalog.hpp"
#include "platform/modeling/archmodel/design/DescriptorCatalog.hpp"
#include "platform/modeling/archmodel/design/FunctionCatalog.hpp"
#include "platform/modeling/archmodel/design/Port.hpp"

#include <boost/uuid/nil_generator.hpp>

namespace vn::sysarch {

namespace arch = sysarchModel::arch;
namespace design = sysarchModel::design;
using utils::detail::uniquifier::uniquify;

namespace {

// Takes a snapshot of the elements' current names as input for uniquify. Names given later are not
// in it, so it is taken afresh for each new element.
template <class Collection>
std::vector<std::u16string> namesOf(const Collection& elements)
{
    std::vector<std::u16string> names;
    names.reserve(elements.size());
    for (const auto& element : elements) {
        names.push_back(element->getName());
    }
    return names;
}

} // namespace

Architecture::Architecture(const mdf::core::Model& rootModel) : mRootModel(rootModel)
{
    init();
}

Architecture::~Architecture() = default;

void Architecture::init()
{
    // On a throw the three handles are cleared and the exception goes on to the caller. From the
    // constructor that means no object comes into being; after a direct call to init the object
    // lives on, but without a model to create elements in.
    try {
        const auto nil = boost::uuids::nil_uuid();
        mDataModel = arch::SystemModel::create(mRootModel, nil);
        mRootGraph = arch::BlockConnectorGraph::create(mRootModel, nil);
        mDataModel->setRootGraph(mRootGraph);
        mRootGraph->setSystemModel(mDataModel);
        // Needs mDataModel to be set already, since setupCatalogs ends by attaching the catalogue
        // to it.
        setupCatalogs();
    } catch (...) {
        mRootGraph.reset();
        mDataModel.reset();
        mRootModel.reset();
        throw;
    }
}

void Architecture::setupCatalogs()
{
    const auto nil = boost::uuids::nil_uuid();
    const arch::ModelCatalog catalog = arch::ModelCatalog::create(mRootModel, nil);
    catalog->setOwnedDataStoreCatalog(design::DataStoreCatalog::create(mRootModel, nil));
    catalog->setOwnedDescriptorCatalog(design::DescriptorCatalog::create(mRootModel, nil));
    catalog->setOwnedFunctionCatalog(design::FunctionCatalog::create(mRootModel, nil));
    catalog->setOwnedInterfaceCatalog(arch::PortInterfaceCatalog::create(mRootModel, nil));
    catalog->setOwnedDataTypeCatalog(design::DataTypeCatalog::create(mRootModel, nil));
    catalog->setOwnedComponentInterfaceCatalog(design::ComponentInterfaceCatalog::create(mRootModel, nil));
    mDataModel->setOwnedCatalog(catalog);
}

void Architecture::setDataModel(const arch::SystemModel& dataModel)
{
    arch::SystemModel next = dataModel; // taken before the old one goes: the two may be the same
    mDataModel = std::move(next);
    // Read through the new data model, hence after the assignment. addComponent works on
    // mRootGraph, so without this step new blocks would still go into the old model's graph.
    mRootGraph = mDataModel->getRootGraph();
}

arch::Component Architecture::addComponent(const std::u16string& name)
{
    const std::u16string unique = uniquify(name, namesOf(mRootGraph->getOwnedBlocks()));
    const auto nil = boost::uuids::nil_uuid();
    const arch::CompositeComponent component = arch::CompositeComponent::create(mRootModel, nil);
    const arch::BlockConnectorGraph subGraph = arch::BlockConnectorGraph::create(mRootModel, nil);
    subGraph->setName(unique);
    component->setName(unique);
    component->setParentGraph(mRootGraph);
    component->setSubGraph(subGraph);
    // Runs after setName because the interface is named from the component; moved above it, the
    // interface would miss the unique name.
    component->setRealization(design_utils::CreateDefaultComponentInterface(mDataModel, component->getName()));
    return component;
}

arch::Component Architecture::addComponentWithPorts(const std::u16string& name,
                                                    const std::vector<std::u16string>& portNames)
{
    const arch::Component component = addComponent(name);
    for (const std::u16string& portName : portNames) {
        createAtomicPort(component, portName);
    }
    return component;
}

arch::Port Architecture::createAtomicPort(const arch::Block& block, const std::u16string& name)
{
    const std::u16string unique = uniquify(name, namesOf(block->getOwnedPorts()));
    // The model comes from the block, not from mRootModel, which keeps port and block in one model
    // and lets this function be static.
    const arch::AtomicPort port = arch::AtomicPort::create(block->getModel(), boost::uuids::nil_uuid());
    port->setName(unique);
    port->setBlock(block);
    return port;
}

arch::Port Architecture::addPort(const arch::Component& component, const std::u16string& name,
                                 const arch::PortAction& action)
{
    const std::u16string unique = uniquify(name, namesOf(component->getOwnedPorts()));
    const design::ComponentInterface realization = component->getRealization();
    // Provided gives an output port; any other action value falls through to input.
    const design::PortType portType = action == arch::PortAction::Provided ? design::PortType::Output
                                                                           : design::PortType::Input;
    const design::Port designPort = design_utils::CreateDefaultPort(mDataModel, realization, portType, unique);
    const arch::PortInterface signalInterface =
        arch_utils::CreateDefaultSignalInterfaceForDesignPort(mDataModel, designPort);
    signalInterface->setName(unique);
    // createAtomicPort returns the general port handle, while the calls below go through the
    // atomic one, hence the cast. It also runs uniquify again, on a name already made unique among
    // the same block's ports.
    const arch::AtomicPort port = arch::AtomicPort::cast(createAtomicPort(component, unique));
    port->setType(signalInterface);
    port->setAction(action);
    port->getContained().append(designPort);
    return port;
}

arch::Connection Architecture::connectPorts(const arch::Port& source, const arch::Port& destination,
                                            const std::u16string& name)
{
    const arch::Block sourceBlock = source->getBlock();
    // The destination plays no part in choosing the graph. For a source port on a component fresh
    // from addComponent, this is the root graph.
    const arch::BlockConnectorGraph graph = sourceBlock->getParentGraph();
    const arch::SignalConn connection = arch::SignalConn::create(sourceBlock->getModel(), boost::uuids::nil_uuid());
    connection->setSrc(source);
    connection->setDst(destination);
    connection->setGraph(graph);
    connection->setName(name);
    return connection;
}

} // namespace vn::sysarch

VN_FILE_STATICS();

/*
 * Builds the runtime description of the architecture model: its classes, their features and the
 * links between them. The constructor works in four steps that depend on each other: create the
 * classes, add references and attributes, pair opposite references, and seal the classes. The
 * features found this way are kept as pointers beside the classes, and archPackage() hands out the
 * one finished instance as const.
 */
#include "platform/modeling/archmodel/arch/ArchPackage.hpp"

#include "platform/modeling/archmodel/arch/AtomicPort.hpp"
#include "platform/modeling/archmodel/arch/Block.hpp"
#include "platform/modeling/archmodel/arch/BlockConnectorGraph.hpp"
#include "platform/modeling/archmodel/arch/Component.hpp"
#include "platform/modeling/archmodel/arch/CompositeComponent.hpp"
#include "platform/modeling/archmodel/arch/Connection.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/arch/Port.hpp"
#include "platform/modeling/archmodel/arch/PortInterface.hpp"
#include "platform/modeling/archmodel/arch/PortInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/arch/SignalConn.hpp"
#include "platform/modeling/archmodel/arch/SignalElement.hpp"
#include "platform/modeling/archmodel/arch/SignalInterface.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/archmodel/design/ComponentInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/design/DataStoreCatalog.hpp"
#include "platform/modeling/archmodel/design/DataTypeCatalog.hpp"
#include "platform/modeling/archmodel/design/Descriptor.hpp"
#include "platform/modeling/archmodel/design/DescriptorCatalog.hpp"
#include "platform/modeling/archmodel/design/FunctionCatalog.hpp"
#include "platform/modeling/archmodel/design/Port.hpp"

#include <string>
#include <string_view>

namespace vn::sysarchModel::arch::detail {

using mdf::core::meta::Class;
using mdf::core::meta::makeElement;
using mdf::core::meta::Multiplicity;
using mdf::core::meta::ValueType;

namespace {

constexpr std::string_view kPackage = "vn.sysarchModel.arch.";

// qualified("Port") gives "vn.sysarchModel.arch.Port"; the prefix already ends in the dot.
std::string qualified(std::string_view name)
{
    return std::string(kPackage).append(name);
}

// Asked for on use and not kept in a namespace-scope variable, as the initialisation order of such
// variables across source files is not fixed.
const Class& root()
{
    return mdf::core::Element::metaClass();
}

} // namespace

// Members are built in the order the class declares them, whatever order is written here. A base
// is passed by address, so it should be declared before the classes that name it: block,
// component, compositeComponent, and likewise port before atomicPort.
ArchPackage::ArchPackage()
    : systemModel(qualified("SystemModel"), &root(), &makeElement<SystemModel::Impl>),
      modelCatalog(qualified("ModelCatalog"), &root(), &makeElement<ModelCatalog::Impl>),
      blockConnectorGraph(qualified("BlockConnectorGraph"), &root(), &makeElement<BlockConnectorGraph::Impl>),
      block(qualified("Block"), &root(), &makeElement<Block::Impl>),
      component(qualified("Component"), &block, &makeElement<Component::Impl>),
      compositeComponent(qualified("CompositeComponent"), &component, &makeElement<CompositeComponent::Impl>),
      port(qualified("Port"), &root(), &makeElement<Port::Impl>),
      atomicPort(qualified("AtomicPort"), &port, &makeElement<AtomicPort::Impl>),
      connection(qualified("Connection"), &root(), &makeElement<Connection::Impl>),
      signalConn(qualified("SignalConn"), &connection, &makeElement<SignalConn::Impl>),
      portInterface(qualified("PortInterface"), &root(), &makeElement<PortInterface::Impl>),
      signalInterface(qualified("SignalInterface"), &portInterface, &makeElement<SignalInterface::Impl>),
      signalElement(qualified("SignalElement"), &root(), &makeElement<SignalElement::Impl>),
      portInterfaceCatalog(qualified("PortInterfaceCatalog"), &root(), &makeElement<PortInterfaceCatalog::Impl>)
{
    // References are added in the body because the classes point at each other: a graph refers to
    // its blocks and a block back to its graph, so both must exist first. The address of each
    // returned feature is stored, which relies on later additions to the same class leaving it in
    // place. The final true appears on references from a whole to its parts; back references and
    // plain links leave it out.
    systemModelRootGraph = &systemModel.addReference("rootGraph", blockConnectorGraph, Multiplicity::One, true);
    systemModelOwnedCatalog = &systemModel.addReference("ownedCatalog", modelCatalog, Multiplicity::One, true);
    // The design metaclasses are fetched while archPackage() is still initialising its static, so
    // fetching them must not lead back into archPackage().
    modelCatalogOwnedDataStoreCatalog = &modelCatalog.addReference(
        "ownedDataStoreCatalog", design::DataStoreCatalog::metaClass(), Multiplicity::One, true);
    modelCatalogOwnedDescriptorCatalog = &modelCatalog.addReference(
        "ownedDescriptorCatalog", design::DescriptorCatalog::metaClass(), Multiplicity::One, true);
    modelCatalogOwnedFunctionCatalog = &modelCatalog.addReference(
        "ownedFunctionCatalog", design::FunctionCatalog::metaClass(), Multiplicity::One, true);
    modelCatalogOwnedInterfaceCatalog =
        &modelCatalog.addReference("ownedInterfaceCatalog", portInterfaceCatalog, Multiplicity::One, true);
    modelCatalogOwnedDataTypeCatalog = &modelCatalog.addReference(
        "ownedDataTypeCatalog", design::DataTypeCatalog::metaClass(), Multiplicity::One, true);
    modelCatalogOwnedComponentInterfaceCatalog = &modelCatalog.addReference(
        "ownedComponentInterfaceCatalog", design::ComponentInterfaceCatalog::metaClass(), Multiplicity::One, true);
    blockConnectorGraphOwnedBlocks =
        &blockConnectorGraph.addReference("ownedBlocks", block, Multiplicity::UniqueSequence, true);
    blockConnectorGraphOwnedConnections =
        &blockConnectorGraph.addReference("ownedConnections", connection, Multiplicity::UniqueSequence, true);
    // Unlike parentGraph, block and graph, this back reference is not paired with an opposite
    // below, so it is declared independently of rootGraph.
    blockConnectorGraphSystemModel = &blockConnectorGraph.addReference("systemModel", systemModel, Multiplicity::One);
    blockParentGraph = &block.addReference("parentGraph", blockConnectorGraph, Multiplicity::One);
    blockOwnedPorts = &block.addReference("ownedPorts", port, Multiplicity::UniqueSequence, true);
    componentRealization =
        &component.addReference("realization", design::ComponentInterface::metaClass(), Multiplicity::One);
    // Gives a composite component a graph of its own, whose blocks may again be composite: this is
    // what lets the model nest.
    compositeComponentSubGraph =
        &compositeComponent.addReference("subGraph", blockConnectorGraph, Multiplicity::One, true);
    portBlock = &port.addReference("block", block, Multiplicity::One);
    atomicPortType = &atomicPort.addReference("type", portInterface, Multiplicity::One);
    atomicPortAction = &atomicPort.addAttribute("action", ValueType::Integer);
    // Refers to the design model's Port, not to the port class of this package, so the namespace
    // prefix matters.
    atomicPortContained =
        &atomicPort.addReference("contained", design::Port::metaClass(), Multiplicity::UniqueSequence);
    // Both ends are single ports without an opposite: no feature here leads from a port to its
    // connections.
    connectionSrc = &connection.addReference("src", port, Multiplicity::One);
    connectionDst = &connection.addReference("dst", port, Multiplicity::One);
    connectionGraph = &connection.addReference("graph", blockConnectorGraph, Multiplicity::One);
    portInterfaceElements = &portInterface.addReference("elements", signalElement, Multiplicity::UniqueSequence, true);
    signalElementDescriptor =
        &signalElement.addReference("descriptor", design::Descriptor::metaClass(), Multiplicity::One);
    // The one many-valued reference here that is an unordered set; the others are unique
    // sequences.
    portInterfaceCatalogOwnedInterfaces =
        &portInterfaceCatalog.addReference("ownedInterfaces", portInterface, Multiplicity::UnorderedSet, true);
    // Pairs each owning list with the single reference pointing back: a graph's blocks with
    // parentGraph, a block's ports with block, a graph's connections with graph. Both features of
    // a pair must have been added by now.
    Class::setOpposites(*blockConnectorGraphOwnedBlocks, *blockParentGraph);
    Class::setOpposites(*blockOwnedPorts, *portBlock);
    Class::setOpposites(*blockConnectorGraphOwnedConnections, *connectionGraph);
    // Sealing comes after all features and pairs are in place, with each base before its
    // subclasses. A new class needs its own call here, and new features belong above this point.
    systemModel.seal();
    modelCatalog.seal();
    blockConnectorGraph.seal();
    block.seal();
    component.seal();
    compositeComponent.seal();
    port.seal();
    atomicPort.seal();
    connection.seal();
    signalConn.seal();
    portInterface.seal();
    signalInterface.seal();
    signalElement.seal();
    portInterfaceCatalog.seal();
}

const ArchPackage& archPackage()
{
    // Built on the first call, and once only even when threads race for it. Later calls return the
    // same object, so class and feature addresses stay the same for the rest of the run.
    static const ArchPackage package;
    return package;
}

} // namespace vn::sysarchModel::arch::detail

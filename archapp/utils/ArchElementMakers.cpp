/*
 * Builds default architecture elements directly inside an mdf model and links them to each other
 * and to the design elements they stand for. New elements go into the model of the object passed
 * in, or into the model given explicitly, and new interfaces are filed in the system model's
 * interface catalogue. The two ways to make a signal element share one helper, so naming,
 * descriptor and appending stay the same. Ports made for a component can later be found again by
 * their action.
 */
#include "archapp/utils/ArchElementMakers.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/modeling/archmodel/arch/AtomicPort.hpp"
#include "platform/modeling/archmodel/arch/BlockConnectorGraph.hpp"
#include "platform/modeling/archmodel/arch/CompositeComponent.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/arch/PortInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/arch/SignalElement.hpp"
#include "platform/modeling/archmodel/arch/SignalInterface.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/archmodel/design/Descriptor.hpp"
#include "platform/modeling/archmodel/design/InputPort.hpp"
#include "platform/modeling/archmodel/design/OutputPort.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <boost/uuid/nil_generator.hpp>

#include <stdexcept>

namespace vn::sysarch::arch_utils {

namespace arch = sysarchModel::arch;
namespace design = sysarchModel::design;

namespace {

// The descriptor behind a design port: an output port's for any type but 0, an input port's for 0.
// A port whose class does not match its type has none.
design::Descriptor descriptorOf(const design::Port& port)
{
    if (port->getPortType() != design::PortType::Input) {
        // The cast gives an empty handle when the class and the port type disagree, so it is
        // tested before the descriptor is read.
        const design::OutputPort out = design::OutputPort::cast(port);
        return out ? out->getDescriptor() : design::Descriptor();
    }
    const design::InputPort in = design::InputPort::cast(port);
    return in ? in->getDescriptor() : design::Descriptor();
}

// Appends without looking for an element of the same name, so calling it twice with the same
// arguments leaves two elements in the interface.
arch::SignalElement makeSignalElement(const mdf::core::Model& model, const std::u16string& name,
                                      const arch::PortInterface& signalInterface, const design::Port& designPort)
{
    const arch::SignalElement element = arch::SignalElement::create(model, boost::uuids::nil_uuid());
    element->setName(name);
    // The descriptor may be empty, when the port's class does not match its type; the element is
    // still created and appended.
    element->setDescriptor(descriptorOf(designPort));
    signalInterface->getElements().append(element);
    return element;
}

} // namespace

arch::PortInterface CreateDefaultSignalInterfaceForDesignPort(arch::SystemModel& systemModel,
                                                              const design::Port& designPort)
{
    // Interface and element are both created in the system model's own model, the one whose
    // catalogue receives the interface.
    const mdf::core::Model model = systemModel->getModel();
    const arch::SignalInterface signalInterface = arch::SignalInterface::create(model, boost::uuids::nil_uuid());
    systemModel->getOwnedCatalog()->getOwnedInterfaceCatalog()->getOwnedInterfaces().insert(signalInterface);
    makeSignalElement(model, designPort->getName(), signalInterface, designPort);
    return signalInterface;
}

arch::Component CreateArchComponentFromDesignComponent(const arch::BlockConnectorGraph& parentGraph,
                                                       const VNBlock* block,
                                                       const design::ComponentInterface& designInterface)
{
    // Tested before anything is created, so a null block throws and leaves the model as it was.
    if (block == nullptr) {
        throw std::invalid_argument("CreateArchComponentFromDesignComponent: no block");
    }
    const mdf::core::Model model = parentGraph->getModel();
    const arch::CompositeComponent component = arch::CompositeComponent::create(model, boost::uuids::nil_uuid());
    // Component and sub-graph take their names from different sources: a block "Ctrl" with the
    // interface "CtrlIf" gives a component "Ctrl" whose sub-graph is "CtrlIf".
    component->setName(block->getName());
    const arch::BlockConnectorGraph subGraph = arch::BlockConnectorGraph::create(model, boost::uuids::nil_uuid());
    subGraph->setName(designInterface->getName());
    component->setRealization(designInterface);
    component->setParentGraph(parentGraph);
    component->setSubGraph(subGraph);
    return component;
}

// Does not look for existing ports: a second call on the same component adds another pair with the
// same names.
void CreateDefaultArchPortsForArchComponent(const arch::Component& component, const arch::SystemModel& systemModel)
{
    const mdf::core::Model model = component->getModel();
    // Each port gets its own interface, so elements added to the provided side do not appear on
    // the required one.
    const arch::SignalInterface provided = arch::SignalInterface::create(model, boost::uuids::nil_uuid());
    const arch::SignalInterface required = arch::SignalInterface::create(model, boost::uuids::nil_uuid());

    const arch::AtomicPort out = arch::AtomicPort::create(model, boost::uuids::nil_uuid());
    out->setAction(arch::PortAction::Provided);
    // A component "Ctrl" gets "Ctrl_P" here and "Ctrl_R" below. The name is copied at this moment,
    // so a component should be named before its ports are made.
    out->setName(component->getName() + u"_P");
    out->setBlock(component);
    out->setType(provided);

    const arch::AtomicPort in = arch::AtomicPort::create(model, boost::uuids::nil_uuid());
    in->setAction(arch::PortAction::Required);
    in->setName(component->getName() + u"_R");
    in->setBlock(component);
    in->setType(required);

    auto interfaces = systemModel->getOwnedCatalog()->getOwnedInterfaceCatalog()->getOwnedInterfaces();
    interfaces.insert(provided);
    interfaces.insert(required);
}

// Considers atomic ports only; ports of other classes are skipped even if their action would
// match.
std::unique_ptr<arch::AtomicPort> getArchPortForArchComponent(const arch::Component& component,
                                                              arch::PortAction action)
{
    arch::AtomicPort found;
    for (const arch::Port& port : component->getOwnedPorts()) {
        const arch::AtomicPort atomic = arch::AtomicPort::cast(port);
        if (atomic && atomic->getAction() == action) {
            // The loop goes on after a match, so a later port replaces an earlier one. With two
            // Provided ports, the second in getOwnedPorts order is returned.
            found = atomic;
        }
    }
    // The caller owns a new handle to the port, not the port itself, which remains among the
    // component's ports. Null means no match, so the result must be tested before use.
    return found ? std::make_unique<arch::AtomicPort>(found) : nullptr;
}

// Unlike the port lookup, this never returns null: the element is always made, and the result is a
// heap-allocated handle to it.
std::unique_ptr<arch::SignalElement> CreateSignalElementForSignalInterface(const mdf::core::Model& model,
                                                                           const std::u16string& name,
                                                                           const arch::PortInterface& signalInterface,
                                                                           const design::Port& designPort)
{
    return std::make_unique<arch::SignalElement>(makeSignalElement(model, name, signalInterface, designPort));
}

} // namespace vn::sysarch::arch_utils

VN_FILE_STATICS();

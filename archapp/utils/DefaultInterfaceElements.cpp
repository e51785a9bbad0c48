/*
 * Creates interface elements with preset values and files each one where it belongs. The functions
 * share one pattern: create the element in the system model's mdf model with the nil UUID, set its
 * attributes, and add it to a collection reached from the system model or, for a port, from the
 * interface. CreateDefaultPort builds on CreateDefaultDescriptor, so each new port also adds a
 * descriptor to the catalogue.
 */
#include "archapp/utils/DefaultInterfaceElements.hpp"

#include "messages/FileStatics.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/archmodel/design/ComponentInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/design/Descriptor.hpp"
#include "platform/modeling/archmodel/design/DescriptorCatalog.hpp"
#include "platform/modeling/archmodel/design/InputPort.hpp"
#include "platform/modeling/archmodel/design/OutputPort.hpp"
#include "platform/modeling/mdf/Model.hpp"

#include <boost/uuid/nil_generator.hpp>

namespace vn::sysarch::design_utils {

using sysarchModel::design::ComponentInterface;
using sysarchModel::design::Descriptor;
using sysarchModel::design::InputPort;
using sysarchModel::design::OutputPort;
using sysarchModel::design::PortType;

ComponentInterface CreateDefaultComponentInterface(const sysarchModel::arch::SystemModel& systemModel,
                                                   const std::u16string& name)
{
    const ComponentInterface made = ComponentInterface::create(systemModel->getModel(), boost::uuids::nil_uuid());
    made->setName(name);
    // The name is not compared with those already in the catalogue; a caller that needs distinct
    // names must choose them first.
    systemModel->getOwnedCatalog()->getOwnedComponentInterfaceCatalog()->getOwnedComponentInterfaces().insert(made);
    return made;
}

Descriptor CreateDefaultDescriptor(const sysarchModel::arch::SystemModel& systemModel)
{
    const Descriptor made = Descriptor::create(systemModel->getModel(), boost::uuids::nil_uuid());
    // These two are texts of InterfaceValueCodecs: ustr2dim reads "[-1]" as the dynamic
    // dimensions, and ustr2symdims reads "inherit" as id -1.
    made->setDims(u"[-1]");
    made->setSymbolicDims(u"inherit");
    made->setDimsMode(-1);
    made->setComplexity(0);
    made->setBusType(1);
    made->setMessageMode(0);
    systemModel->getOwnedCatalog()->getOwnedDescriptorCatalog()->getOwnedDescriptors().insert(made);
    return made;
}

sysarchModel::design::Port CreateDefaultPort(const sysarchModel::arch::SystemModel& systemModel,
                                             const ComponentInterface& componentInterface, PortType portType,
                                             const std::u16string& name)
{
    const mdf::core::Model model = systemModel->getModel();
    if (portType == PortType::Input) {
        const InputPort port = InputPort::create(model, boost::uuids::nil_uuid());
        port->setPortType(PortType::Input);
        // Each port gets a descriptor of its own, so a later change to one port's descriptor
        // leaves the other ports alone.
        port->setDescriptor(CreateDefaultDescriptor(systemModel));
        componentInterface->getOwnedInputPorts().append(port);
        port->setName(name);
        return port;
    }
    // Any type but Input arrives here, and the port is stored as Output whatever value was passed.
    const OutputPort port = OutputPort::create(model, boost::uuids::nil_uuid());
    port->setPortType(PortType::Output);
    port->setDescriptor(CreateDefaultDescriptor(systemModel));
    componentInterface->getOwnedOutputPorts().append(port);
    port->setName(name);
    return port;
}

} // namespace vn::sysarch::design_utils

VN_FILE_STATICS();

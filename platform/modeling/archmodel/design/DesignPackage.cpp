/*
 * Builds the metamodel that the handles and typed accessors of this package work from. The
 * constructor first creates the metaclasses, each with a qualified name, a base and an element
 * factory, then adds their attributes and references and keeps a pointer to each. After that it
 * sets checksum lengths and map keys, and finally seals the classes, bases before derived ones.
 * designPackage() runs this once and hands out the one shared instance, so a new property needs a
 * pointer in the struct, a line in the constructor and an accessor.
 */
#include "platform/modeling/archmodel/design/DesignPackage.hpp"

#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/archmodel/design/ComponentInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/design/ConnectionPort.hpp"
#include "platform/modeling/archmodel/design/ControlPort.hpp"
#include "platform/modeling/archmodel/design/DataStoreCatalog.hpp"
#include "platform/modeling/archmodel/design/DataType.hpp"
#include "platform/modeling/archmodel/design/DataTypeCatalog.hpp"
#include "platform/modeling/archmodel/design/Descriptor.hpp"
#include "platform/modeling/archmodel/design/DescriptorCatalog.hpp"
#include "platform/modeling/archmodel/design/FunctionCatalog.hpp"
#include "platform/modeling/archmodel/design/InputPort.hpp"
#include "platform/modeling/archmodel/design/NumberedPort.hpp"
#include "platform/modeling/archmodel/design/OutputPort.hpp"
#include "platform/modeling/archmodel/design/Port.hpp"
#include "platform/modeling/archmodel/design/StatePort.hpp"
#include "platform/modeling/archmodel/design/VantricFunctionInterface.hpp"

#include <string>
#include <string_view>

namespace vn::sysarchModel::design::detail {

using mdf::core::meta::Class;
using mdf::core::meta::makeElement;
using mdf::core::meta::Multiplicity;
using mdf::core::meta::ValueType;

namespace {

// The trailing dot belongs to the prefix, since qualified() adds no separator.
constexpr std::string_view kPackage = "vn.sysarchModel.design.";

// Builds the full metaclass name by plain joining: "Port" becomes "vn.sysarchModel.design.Port".
std::string qualified(std::string_view name)
{
    return std::string(kPackage).append(name);
}

// The base for classes that extend Element directly. It is also where the "name" property used as
// a map key is looked up.
const Class& root()
{
    return mdf::core::Element::metaClass();
}

} // namespace

// Each class takes the address of its base, so the base member has to be declared, and thereby
// initialised, earlier. The factories are only passed as function pointers here; no element is
// created while the package is being built.
DesignPackage::DesignPackage()
    : port(qualified("Port"), &root(), &makeElement<Port::Impl>),
      numberedPort(qualified("NumberedPort"), &port, &makeElement<NumberedPort::Impl>),
      inputPort(qualified("InputPort"), &numberedPort, &makeElement<InputPort::Impl>),
      outputPort(qualified("OutputPort"), &numberedPort, &makeElement<OutputPort::Impl>),
      statePort(qualified("StatePort"), &outputPort, &makeElement<StatePort::Impl>),
      controlPort(qualified("ControlPort"), &port, &makeElement<ControlPort::Impl>),
      connectionPort(qualified("ConnectionPort"), &port, &makeElement<ConnectionPort::Impl>),
      descriptor(qualified("Descriptor"), &root(), &makeElement<Descriptor::Impl>),
      dataType(qualified("DataType"), &root(), &makeElement<DataType::Impl>),
      componentInterface(qualified("ComponentInterface"), &root(), &makeElement<ComponentInterface::Impl>),
      vantricFunctionInterface(qualified("VantricFunctionInterface"), &componentInterface,
                               &makeElement<VantricFunctionInterface::Impl>),
      descriptorCatalog(qualified("DescriptorCatalog"), &root(), &makeElement<DescriptorCatalog::Impl>),
      dataTypeCatalog(qualified("DataTypeCatalog"), &root(), &makeElement<DataTypeCatalog::Impl>),
      componentInterfaceCatalog(qualified("ComponentInterfaceCatalog"), &root(),
                                &makeElement<ComponentInterfaceCatalog::Impl>),
      dataStoreCatalog(qualified("DataStoreCatalog"), &root(), &makeElement<DataStoreCatalog::Impl>),
      functionCatalog(qualified("FunctionCatalog"), &root(), &makeElement<FunctionCatalog::Impl>)
{
    // Properties are added in the body, when all metaclasses exist, so a reference can name any of
    // them as its target. The pointers are taken while later properties are still being added,
    // which relies on Class keeping each property at a fixed address.
    portPortType = &port.addAttribute("portType", ValueType::Integer);
    numberedPortIndex = &numberedPort.addAttribute("index", ValueType::Integer);
    // Input, output and control ports each declare their own descriptor reference, because their
    // common base Port is also the base of ConnectionPort, which has none. StatePort gets its
    // reference from OutputPort.
    inputPortDescriptor = &inputPort.addReference("descriptor", descriptor, Multiplicity::One);
    outputPortDescriptor = &outputPort.addReference("descriptor", descriptor, Multiplicity::One);
    controlPortDescriptor = &controlPort.addReference("descriptor", descriptor, Multiplicity::One);
    controlPortControlType = &controlPort.addAttribute("controlType", ValueType::Integer);
    controlPortTriggerType = &controlPort.addAttribute("triggerType", ValueType::Integer);
    // Neither this reference nor the port descriptors pass the owning flag: the catalogues own the
    // targets, and many elements may point to the same one.
    descriptorDataType = &descriptor.addReference("dataType", dataType, Multiplicity::One);
    descriptorBusType = &descriptor.addAttribute("busType", ValueType::Integer);
    descriptorUnit = &descriptor.addAttribute("unit", ValueType::String);
    descriptorDims = &descriptor.addAttribute("dims", ValueType::String);
    descriptorSymbolicDims = &descriptor.addAttribute("symbolicDims", ValueType::String);
    descriptorDimsMode = &descriptor.addAttribute("dimsMode", ValueType::Integer);
    descriptorComplexity = &descriptor.addAttribute("complexity", ValueType::Integer);
    descriptorSamplingMode = &descriptor.addAttribute("samplingMode", ValueType::Integer);
    descriptorMessageMode = &descriptor.addAttribute("messageMode", ValueType::Integer);
    dataTypePrefix = &dataType.addAttribute("prefix", ValueType::String);
    dataTypeCs = &dataType.addAttribute("cs", ValueType::Words);
    componentInterfaceSid = &componentInterface.addAttribute("sid", ValueType::Integer);
    componentInterfaceContentCS = &componentInterface.addAttribute("contentCS", ValueType::Words);
    componentInterfaceInterfaceCS = &componentInterface.addAttribute("interfaceCS", ValueType::Words);
    componentInterfaceParameterCS = &componentInterface.addAttribute("parameterCS", ValueType::Words);
    // The final true marks a reference as owning. It is passed for the port sequences and the
    // catalogue contents, and left out for links between elements that are owned elsewhere.
    componentInterfaceOwnedInputPorts =
        &componentInterface.addReference("ownedInputPorts", inputPort, Multiplicity::UniqueSequence, true);
    // Typed as OutputPort rather than NumberedPort, which admits StatePort but keeps InputPort
    // out.
    componentInterfaceOwnedOutputPorts =
        &componentInterface.addReference("ownedOutputPorts", outputPort, Multiplicity::UniqueSequence, true);
    componentInterfaceOwnedControlPorts =
        &componentInterface.addReference("ownedControlPorts", controlPort, Multiplicity::UniqueSequence, true);
    componentInterfaceOwnedLeftConnectionPorts = &componentInterface.addReference(
        "ownedLeftConnectionPorts", connectionPort, Multiplicity::UniqueSequence, true);
    componentInterfaceOwnedRightConnectionPorts = &componentInterface.addReference(
        "ownedRightConnectionPorts", connectionPort, Multiplicity::UniqueSequence, true);
    // The class refers to itself here and in "children", which works because componentInterface is
    // already constructed. Both are links without ownership, so the nesting of blocks does not
    // decide who owns their interfaces.
    componentInterfaceParent = &componentInterface.addReference("parent", componentInterface, Multiplicity::One);
    componentInterfaceChildren =
        &componentInterface.addReference("children", componentInterface, Multiplicity::UnorderedSet);
    // Descriptors get a set without a key, so they need no unique name, unlike the data types and
    // component interfaces below.
    descriptorCatalogOwnedDescriptors =
        &descriptorCatalog.addReference("ownedDescriptors", descriptor, Multiplicity::UnorderedSet, true);
    dataTypeCatalogOwnedDataTypes =
        &dataTypeCatalog.addReference("ownedDataTypes", dataType, Multiplicity::Keyed, true);
    componentInterfaceCatalogOwnedComponentInterfaces = &componentInterfaceCatalog.addReference(
        "ownedComponentInterfaces", componentInterface, Multiplicity::Keyed, true);
    // A checksum is four words: a stored list of another length would be padded or cut when read.
    for (mdf::core::meta::Property* checksum :
         {dataTypeCs, componentInterfaceContentCS, componentInterfaceInterfaceCS, componentInterfaceParameterCS}) {
        // The count must equal the size of ChecksumWords. A new checksum attribute belongs in the
        // list above as well.
        Class::setWordCount(*checksum, 4);
    }
    // A keyed reference needs to know which property of its elements is the key. The lookup result
    // is dereferenced at once, so Element must declare "name" for this package to be built.
    Class::setKey(*dataTypeCatalogOwnedDataTypes, *root().findProperty("name"));
    Class::setKey(*componentInterfaceCatalogOwnedComponentInterfaces, *root().findProperty("name"));
    // Sealing comes last, after all properties, word counts and keys are set. Put additions to a
    // class above its seal call, and keep bases ahead of derived classes: Port, NumberedPort,
    // OutputPort, then StatePort.
    port.seal();
    numberedPort.seal();
    inputPort.seal();
    outputPort.seal();
    statePort.seal();
    controlPort.seal();
    connectionPort.seal();
    descriptor.seal();
    dataType.seal();
    componentInterface.seal();
    vantricFunctionInterface.seal();
    descriptorCatalog.seal();
    dataTypeCatalog.seal();
    componentInterfaceCatalog.seal();
    dataStoreCatalog.seal();
    functionCatalog.seal();
}

// Gives access to the single instance behind all metaclasses and accessors of the package.
const DesignPackage& designPackage()
{
    // A local static is initialised on the first call, and C++ makes other threads wait until that
    // is done. The constructor must not come back here, for example through a metaClass() of this
    // package, since re-entering the initialisation is undefined behaviour.
    static const DesignPackage package;
    return package;
}

} // namespace vn::sysarchModel::design::detail

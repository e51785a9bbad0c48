// How one component interface is built from its block and the block's compiled ports.

#include "archapp/ComponentInterfaceMgr.hpp"

#include "archapp/Architecture.hpp"
#include "archapp/SystemArchitectureAppMgr.hpp"
#include "archapp/utils/InterfaceValueCodecs.hpp"
#include "messages/FileStatics.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnGrClasses.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"
#include "platform/blockdiagram/typesystem/DataTypeTable.hpp"
#include "platform/blockdiagram/typesystem/SymbolicDimsTable.hpp"
#include "platform/blockdiagram/units/UnitTable.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/archmodel/design/ConnectionPort.hpp"
#include "platform/modeling/archmodel/design/ControlPort.hpp"
#include "platform/modeling/archmodel/design/DataType.hpp"
#include "platform/modeling/archmodel/design/DataTypeCatalog.hpp"
#include "platform/modeling/archmodel/design/Descriptor.hpp"
#include "platform/modeling/archmodel/design/DescriptorCatalog.hpp"
#include "platform/modeling/archmodel/design/InputPort.hpp"
#include "platform/modeling/archmodel/design/OutputPort.hpp"
#include "platform/modeling/archmodel/design/StatePort.hpp"
#include "platform/modeling/archmodel/design/VantricFunctionInterface.hpp"

#include <boost/uuid/nil_generator.hpp>

namespace vn::sysarch::design {

namespace arch = sysarchModel::arch;
namespace model = sysarchModel::design;

namespace {

// The bus type for which initDescriptor writes fixed values instead of the compiled signal
// attributes.
constexpr int BUS_TYPE_DYNAMIC = 2;
// Written to enable, action and reset ports; a trigger port is completed by the services instead.
constexpr std::int32_t TRIGGER_TYPE_NONE = 4;

// The catalogue of the root's architecture data model, reached through its application manager.
arch::ModelCatalog catalogOf(const VNRootBD* root)
{
    if (root == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::General::InternalError("interface construction needs a root diagram"), ""));
    }
    return SystemArchitectureAppMgr::of(*root).getArchitecture().getDataModel()->getOwnedCatalog();
}

RootDiagramServices& servicesOf(const VNRootBD* root)
{
    // A null root and a root without services end in the same diagnostic, so callers can use the
    // returned reference without a test of their own.
    RootDiagramServices* services = root == nullptr ? nullptr : root->getRootDiagramServices();
    if (services == nullptr) {
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::General::NoEngineContext("root diagram services"), ""));
    }
    return *services;
}

model::ChecksumWords wordsOf(const vnChecksumValue& value)
{
    return value.words;
}

// -1 for the unset code 2, 0 for real, 1 for complex (code 1, and code 3 read as complex).
std::int32_t complexityOf(int code) noexcept
{
    return code == 2 ? -1 : (code == 0 ? 0 : 1);
}

// A control port: its descriptor, its control type and, but for the trigger port, trigger type 4.
void appendControlPort(const mdf::core::Model& mdfModel,
                       const model::ComponentInterface& componentInterface, const VNRootBD* root, const VNBlock* block,
                       const vnPort* port, model::ControlPortType controlType)
{
    const model::ControlPort element = model::ControlPort::create(mdfModel, boost::uuids::nil_uuid());
    // The port type is Control for all four kinds; the control type set next tells them apart. The
    // descriptor is attached here, before the services complete a trigger port.
    ComponentInterfaceMgr::initControlPort(mdfModel, element, root, block, port, model::PortType::Control);
    element->setControlType(controlType);
    if (controlType == model::ControlPortType::Trigger) {
        servicesOf(root).completeTriggerPort(root, mdfModel, element, block, port);
    } else {
        element->setTriggerType(TRIGGER_TYPE_NONE);
    }
    componentInterface->getOwnedControlPorts().append(element);
}

} // namespace

// Builds the interface and returns it without adding it to the interface catalogue, which is the
// caller's job; descriptors, data types and port cache entries are recorded on the way. The three
// checksums are stored as passed in, not computed here. They must describe the block as it is now,
// because UpdateAndFetchInterface later compares them with fresh ones to decide whether the
// interface is still current.
model::ComponentInterface ComponentInterfaceMgr::createInterface(const mdf::core::Model& mdfModel, const VNRootBD* root,
                                                                 const VNBlock* block, const vnChecksumValue& content,
                                                                 const vnChecksumValue& interface,
                                                                 const vnChecksumValue& parameter)
{
    // Fetched first, so that a null root or one without services throws before any element is
    // created.
    RootDiagramServices& services = servicesOf(root);
    const auto nil = boost::uuids::nil_uuid();

    // 1
    const bool callable = services.isCallableFunctionComponent(block);
    // The choice is made at creation because it picks the element's class; the same flag later
    // decides whether the function-specific completion runs.
    const model::ComponentInterface componentInterface =
        callable ? model::ComponentInterface(model::VantricFunctionInterface::create(mdfModel, nil))
                 : model::ComponentInterface::create(mdfModel, nil);

    // 2
    auto inputs = componentInterface->getOwnedInputPorts();
    auto outputs = componentInterface->getOwnedOutputPorts();
    auto controls = componentInterface->getOwnedControlPorts();
    auto lefts = componentInterface->getOwnedLeftConnectionPorts();
    auto rights = componentInterface->getOwnedRightConnectionPorts();

    // 3
    const int numInputs = block->getGrNumDataInputPorts();
    // The count covers data inputs; control ports have their own steps below. A null port is
    // skipped without leaving a gap: if the middle one of three is null, the collection holds two
    // elements, and the second keeps the index its own port reports. Match ports by the element's
    // index, therefore, not by its position in the collection.
    for (int i = 0; i < numInputs; ++i) {
        const vnPort* port = block->getGrInputPort(i);
        if (port == nullptr) {
            continue;
        }
        const model::InputPort element = model::InputPort::create(mdfModel, nil);
        initDataPort(mdfModel, element, root, block, port, model::PortType::Input);
        // Files the element under the port's handle, which is how getModeledPort finds it later.
        // This function does so for data inputs and data outputs, not for state, control or
        // connection ports.
        cacheDesignPort(port, element);
        inputs.append(element);
    }

    // 4
    const int numOutputs = block->getGrNumDataOutputPorts();
    for (int i = 0; i < numOutputs; ++i) {
        const vnPort* port = block->getGrOutputPort(i);
        if (port == nullptr) {
            continue;
        }
        const model::OutputPort element = model::OutputPort::create(mdfModel, nil);
        element->setIndex(port->getIndex());
        initDataPort(mdfModel, element, root, block, port, model::PortType::Output);
        cacheDesignPort(port, element);
        outputs.append(element);
    }

    // 5
    if (const vnPort* statePort = block->getGrStatePort()) {
        // The state port joins the output collection behind the data outputs and also carries port
        // type Output, so code that wants data outputs alone has to tell it apart by its class.
        const model::StatePort element = model::StatePort::create(mdfModel, nil);
        initDataPort(mdfModel, element, root, block, statePort, model::PortType::Output);
        outputs.append(element);
    }

    // 6 to 9
    if (const vnPort* port = block->getGrEnablePort()) {
        appendControlPort(mdfModel, componentInterface, root, block, port, model::ControlPortType::Enable);
    }
    // The control kinds are optional and are appended in a fixed order: enable, trigger, action,
    // reset. A block with a trigger and a reset port but no enable port gets the trigger at
    // position 0 and the reset at position 1.
    if (const vnPort* port = block->getGrTriggerPort()) {
        appendControlPort(mdfModel, componentInterface, root, block, port, model::ControlPortType::Trigger);
    }
    if (const vnPort* port = block->getGrActionPort()) {
        appendControlPort(mdfModel, componentInterface, root, block, port, model::ControlPortType::Action);
    }
    if (const vnPort* port = block->getGrResetPort()) {
        appendControlPort(mdfModel, componentInterface, root, block, port, model::ControlPortType::Reset);
    }

    // 10
    for (int i = 0; i < block->getGrNumLeftConnectionPorts(); ++i) {
        // Connection ports get a side and nothing more in this loop: no index, name or descriptor,
        // since initDataPort is not called for them.
        const model::ConnectionPort element = model::ConnectionPort::create(mdfModel, nil);
        element->setPortType(model::PortType::LeftConnection);
        lefts.append(element);
    }
    for (int i = 0; i < block->getGrNumRightConnectionPorts(); ++i) {
        const model::ConnectionPort element = model::ConnectionPort::create(mdfModel, nil);
        element->setPortType(model::PortType::RightConnection);
        rights.append(element);
    }

    // 11, 12
    if (callable) {
        services.completeFunctionInterface(root, mdfModel, componentInterface, block);
    }
    // Runs for both kinds of interface, after the function-specific part. At this point the ports
    // are filled in, but the name, SID and checksums are not yet set, so the completion calls
    // cannot rely on them.
    services.completeInterface(root, mdfModel, componentInterface, block);

    // 13
    componentInterface->setName(block->getFullPath(false));
    // The full path just set as the name is the key under which getInterface and
    // UpdateAndFetchInterface look the interface up. They build it with the same false argument;
    // another form on either side would make the lookups miss.
    componentInterface->setSID(block->getSID());
    componentInterface->setContentCS(wordsOf(content));
    componentInterface->setInterfaceCS(wordsOf(interface));
    componentInterface->setParameterCS(wordsOf(parameter));
    return componentInterface;
}

// Returns the catalogue's data type of the resulting name, or creates it, so that ports of one
// type share an element. The name from dt2ustr is the identity: if two ids give the same name, the
// second gets the first one's element, and its own prefix and checksum are not applied.
model::DataType ComponentInterfaceMgr::createAndInitDataType(const mdf::core::Model& mdfModel, const VNRootBD* root,
                                                             int dataTypeId)
{
    const arch::ModelCatalog catalog = catalogOf(root);
    const VNTypeSys::DataTypeTable& table = root->getDataTypeTable();
    // Used when the table does not know the id. It carries the id and is otherwise
    // default-constructed, so naming can go on without a null test.
    VNTypeSys::DataType unregistered;
    unregistered.id = dataTypeId;
    const VNTypeSys::DataType* type = table.getDataType(dataTypeId);
    const VNTypeSys::DataType& described = type != nullptr ? *type : unregistered;
    const bool builtIn = table.checkForBuiltInDataType(dataTypeId);
    const bool fixedPoint = type != nullptr && type->category == VNTypeSys::DT_CATEGORY_FIXPT;

    std::u16string prefix;
    std::u16string name;
    design_utils::dt2ustr(described, table, prefix, name);

    auto dataTypes = catalog->getOwnedDataTypeCatalog()->getOwnedDataTypes();
    if (const auto found = dataTypes.find(name); found != dataTypes.end()) {
        if (const model::DataType existing = *found; existing.isValid()) {
            return existing;
        }
    }
    const model::DataType element = model::DataType::create(mdfModel, boost::uuids::nil_uuid());
    element->setName(name);
    element->setPrefix(prefix);
    // Built-in and fixed-point types get no checksum. For an id unknown to the table fixedPoint is
    // false, so unless the id is built in, the checksum of the default-constructed record is
    // written.
    if (!builtIn && !fixedPoint) {
        element->setCs(described.checksum);
    }
    // Inserted after setName, since the lookup above goes by name.
    dataTypes.insert(element);
    return element;
}

// Combines the port's compiled record with attributes the block keeps per port. The port's own
// direction picks the block's input or output accessor, and its own index goes with it, so the
// block passed in must be the one whose ports that index counts.
void ComponentInterfaceMgr::initDescriptor(const mdf::core::Model& mdfModel, const model::Descriptor& descriptor,
                                           const VNRootBD* root, const VNBlock* block, const vnPort* port)
{
    const arch::ModelCatalog catalog = catalogOf(root);
    const bool input = port->getDirection() == vnPort::INPUT;
    const int index = port->getIndex();
    const VNCompPortRecord& compiled = port->comp();

    // 1 to 4
    catalog->getOwnedDescriptorCatalog()->getOwnedDescriptors().insert(descriptor);
    descriptor->setDataType(createAndInitDataType(mdfModel, root, compiled.dataType));
    const int busType = input ? block->getCompInputPortBusType(index) : block->getCompOutputPortBusType(index);
    descriptor->setBusType(busType);
    descriptor->setUnit(ConvertStdStringToUString(root->getUnitTable().getUserSpecifiedUnitExpr(compiled.unit), true));

    // 5
    if (busType == BUS_TYPE_DYNAMIC) {
        // A dynamic bus gets these fixed values, and the early return keeps the compiled ones
        // below from overwriting them. Data type, bus type and unit are already set and stay those
        // of the port.
        descriptor->setDims(u"[-1]");
        descriptor->setSymbolicDims(u"inherit");
        descriptor->setDimsMode(-1);
        descriptor->setComplexity(0);
        descriptor->setSamplingMode(0);
        descriptor->setMessageMode(0);
        return;
    }
    descriptor->setDims(design_utils::dims2ustr(compiled.dims));
    descriptor->setSymbolicDims(design_utils::symdims2ustr(compiled.symbolicDims, root->getSymbolicDimsTable()));
    descriptor->setDimsMode(input ? block->getCompInputPortDimensionsMode(index)
                                  : block->getCompOutputPortDimensionsMode(index));
    descriptor->setComplexity(complexityOf(compiled.getComplexityCode()));
    descriptor->setSamplingMode(input ? block->getCompInputPortSamplingMode(index)
                                      : block->getCompOutputPortSamplingMode(index));
    descriptor->setMessageMode(input ? block->getCompInputPortMessageMode(index)
                                     : block->getCompOutputPortMessageMode(index));
}

void ComponentInterfaceMgr::initDataPort(const mdf::core::Model& mdfModel, const model::NumberedPort& element,
                                         const VNRootBD* root, const VNBlock* block, const vnPort* port,
                                         model::PortType portType)
{
    element->setIndex(port->getIndex());
    element->setPortType(portType);
    // The port block that supplies the name is looked up under the port's owner, not under the
    // block argument. If there is none, the name is simply not set here.
    VNBlock* owner = port->getOwner();
    VnGrClasses::VNContext& context = VnGrClasses::GetVNContext();
    const VNBlock* portBlock = port->getDirection() == vnPort::INPUT
                                   ? context.getSubsystemInportBlock(owner, port->getIndex())
                                   : context.getSubsystemOutportBlock(owner, port->getIndex());
    if (portBlock != nullptr) {
        element->setName(portBlock->getName());
    }

    const model::Descriptor descriptor = model::Descriptor::create(mdfModel, boost::uuids::nil_uuid());
    initDescriptor(mdfModel, descriptor, root, block, port);
    // The descriptor is set through the input or output class, hence the casts. The else branch
    // takes any port type but Input, which includes the state port, passed in as Output.
    if (portType == model::PortType::Input) {
        if (const model::InputPort in = model::InputPort::cast(element)) {
            in->setDescriptor(descriptor);
        }
    } else if (const model::OutputPort out = model::OutputPort::cast(element)) {
        out->setDescriptor(descriptor);
    }
}

// Unlike initDataPort, this sets neither index nor name; the control type and trigger details are
// left to the caller.
void ComponentInterfaceMgr::initControlPort(const mdf::core::Model& mdfModel, const model::ControlPort& element,
                                            const VNRootBD* root, const VNBlock* block, const vnPort* port,
                                            model::PortType portType)
{
    element->setPortType(portType);
    const model::Descriptor descriptor = model::Descriptor::create(mdfModel, boost::uuids::nil_uuid());
    initDescriptor(mdfModel, descriptor, root, block, port);
    element->setDescriptor(descriptor);
}

} // namespace vn::sysarch::design

VN_FILE_STATICS();

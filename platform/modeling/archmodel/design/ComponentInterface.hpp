#pragma once
// The interface of a component block: its ports, their descriptors and three checksums of the
// block, named after the block's full path.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/design/ChecksumWords.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/ElementSequence.hpp"
#include "platform/modeling/mdf/UnorderedElementSet.hpp"

#include <cstdint>

namespace vn::sysarchModel::design {

class ConnectionPort;
class ControlPort;
class InputPort;
class OutputPort;

class VN_EXPORT ComponentInterface : public mdf::core::ElementHandle<ComponentInterface, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT ComponentInterface::Impl : public mdf::core::Element::Impl {
public:
    // The block's SID.
    std::uint32_t getSID() const;
    void setSID(std::uint32_t value);
    // The checksum of the block's content.
    ChecksumWords getContentCS() const;
    void setContentCS(const ChecksumWords& value);
    // The checksum of the block's interface.
    ChecksumWords getInterfaceCS() const;
    void setInterfaceCS(const ChecksumWords& value);
    // The checksum of the block's parameters.
    ChecksumWords getParameterCS() const;
    void setParameterCS(const ChecksumWords& value);
    // The data input ports, in port order.
    mdf::core::ElementSequence<InputPort> getOwnedInputPorts() const;
    // The data output ports in port order, then the state port.
    mdf::core::ElementSequence<OutputPort> getOwnedOutputPorts() const;
    // Enable, trigger, action and reset ports, in that order.
    mdf::core::ElementSequence<ControlPort> getOwnedControlPorts() const;
    // The left connection ports.
    mdf::core::ElementSequence<ConnectionPort> getOwnedLeftConnectionPorts() const;
    // The right connection ports.
    mdf::core::ElementSequence<ConnectionPort> getOwnedRightConnectionPorts() const;
    // The interface of the enclosing component, or none.
    ComponentInterface getParent() const;
    void setParent(const ComponentInterface& value);
    // The interfaces of the components directly inside.
    mdf::core::UnorderedElementSet<ComponentInterface> getChildren() const;
};

} // namespace vn::sysarchModel::design

#pragma once
// An enable, trigger, action or reset port of a component interface.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/design/Port.hpp"
#include "platform/modeling/archmodel/design/PortType.hpp"

#include <cstdint>

namespace vn::sysarchModel::design {

class Descriptor;

class VN_EXPORT ControlPort : public mdf::core::ElementHandle<ControlPort, Port> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT ControlPort::Impl : public Port::Impl {
public:
    // The signal descriptor of the port (held by the descriptor catalogue).
    Descriptor getDescriptor() const;
    void setDescriptor(const Descriptor& value);
    // Which control port it is (ControlPortType).
    ControlPortType getControlType() const;
    void setControlType(ControlPortType value);
    // The trigger type code of the port.
    std::int32_t getTriggerType() const;
    void setTriggerType(std::int32_t value);
};

} // namespace vn::sysarchModel::design

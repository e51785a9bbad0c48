#pragma once
// A port of a component interface: its port type tells input, output, control and connection ports apart.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/design/PortType.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"

#include <cstdint>

namespace vn::sysarchModel::design {

class VN_EXPORT Port : public mdf::core::ElementHandle<Port, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT Port::Impl : public mdf::core::Element::Impl {
public:
    // The kind of port (PortType).
    PortType getPortType() const;
    void setPortType(PortType value);
};

} // namespace vn::sysarchModel::design

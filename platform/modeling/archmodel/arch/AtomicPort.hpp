#pragma once
// A port typed by a port interface, with a direction (its action) and the design ports behind it.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/arch/Port.hpp"
#include "platform/modeling/archmodel/arch/PortAction.hpp"
#include "platform/modeling/mdf/ElementSequence.hpp"

#include <cstdint>

namespace vn::sysarchModel::design {
class Port;
} // namespace vn::sysarchModel::design

namespace vn::sysarchModel::arch {

class PortInterface;

class VN_EXPORT AtomicPort : public mdf::core::ElementHandle<AtomicPort, Port> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT AtomicPort::Impl : public Port::Impl {
public:
    // The port interface that types the port.
    PortInterface getType() const;
    void setType(const PortInterface& value);
    // Whether signals leave (Provided) or enter (Required) through it.
    PortAction getAction() const;
    void setAction(PortAction value);
    // The design ports the port stands for.
    mdf::core::ElementSequence<design::Port> getContained() const;
};

} // namespace vn::sysarchModel::arch

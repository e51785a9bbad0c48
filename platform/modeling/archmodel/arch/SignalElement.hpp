#pragma once
// One signal of a port interface, described by a design descriptor.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"

namespace vn::sysarchModel::design {
class Descriptor;
} // namespace vn::sysarchModel::design

namespace vn::sysarchModel::arch {

class VN_EXPORT SignalElement : public mdf::core::ElementHandle<SignalElement, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT SignalElement::Impl : public mdf::core::Element::Impl {
public:
    // The descriptor of the signal.
    design::Descriptor getDescriptor() const;
    void setDescriptor(const design::Descriptor& value);
};

} // namespace vn::sysarchModel::arch

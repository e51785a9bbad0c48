#pragma once
// The interface that types an architecture port: its signal elements.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/ElementSequence.hpp"

namespace vn::sysarchModel::arch {

class SignalElement;

class VN_EXPORT PortInterface : public mdf::core::ElementHandle<PortInterface, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT PortInterface::Impl : public mdf::core::Element::Impl {
public:
    // The signal elements, in order.
    mdf::core::ElementSequence<SignalElement> getElements() const;
};

} // namespace vn::sysarchModel::arch

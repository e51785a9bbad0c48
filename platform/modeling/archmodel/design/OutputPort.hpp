#pragma once
// A data output port of a component interface.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/design/NumberedPort.hpp"

namespace vn::sysarchModel::design {

class Descriptor;

class VN_EXPORT OutputPort : public mdf::core::ElementHandle<OutputPort, NumberedPort> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT OutputPort::Impl : public NumberedPort::Impl {
public:
    // The signal descriptor of the port (held by the descriptor catalogue).
    Descriptor getDescriptor() const;
    void setDescriptor(const Descriptor& value);
};

} // namespace vn::sysarchModel::design

#pragma once
// The state port of a component interface; listed with its output ports, after the data outputs.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/design/OutputPort.hpp"

namespace vn::sysarchModel::design {

class VN_EXPORT StatePort : public mdf::core::ElementHandle<StatePort, OutputPort> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT StatePort::Impl : public OutputPort::Impl {};

} // namespace vn::sysarchModel::design

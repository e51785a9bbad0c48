#pragma once
// A left or right connection port of a component interface (port type 3 or 4).

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/design/Port.hpp"

namespace vn::sysarchModel::design {

class VN_EXPORT ConnectionPort : public mdf::core::ElementHandle<ConnectionPort, Port> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT ConnectionPort::Impl : public Port::Impl {};

} // namespace vn::sysarchModel::design

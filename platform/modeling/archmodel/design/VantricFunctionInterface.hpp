#pragma once
// The interface of a callable-function component.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"

namespace vn::sysarchModel::design {

class VN_EXPORT VantricFunctionInterface
    : public mdf::core::ElementHandle<VantricFunctionInterface, ComponentInterface> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT VantricFunctionInterface::Impl : public ComponentInterface::Impl {};

} // namespace vn::sysarchModel::design

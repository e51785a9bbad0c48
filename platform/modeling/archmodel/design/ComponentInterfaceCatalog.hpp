#pragma once
// Holds the component interfaces, keyed by name (the block's full path).

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/ElementMap.hpp"

namespace vn::sysarchModel::design {

class ComponentInterface;

class VN_EXPORT ComponentInterfaceCatalog
    : public mdf::core::ElementHandle<ComponentInterfaceCatalog, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT ComponentInterfaceCatalog::Impl : public mdf::core::Element::Impl {
public:
    // The component interfaces by name.
    mdf::core::ElementMap<ComponentInterface> getOwnedComponentInterfaces() const;
};

} // namespace vn::sysarchModel::design

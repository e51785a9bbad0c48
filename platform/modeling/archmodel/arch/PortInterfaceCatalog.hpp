#pragma once
// Holds the port interfaces of the data model.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/UnorderedElementSet.hpp"

namespace vn::sysarchModel::arch {

class PortInterface;

class VN_EXPORT PortInterfaceCatalog : public mdf::core::ElementHandle<PortInterfaceCatalog, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT PortInterfaceCatalog::Impl : public mdf::core::Element::Impl {
public:
    // The port interfaces.
    mdf::core::UnorderedElementSet<PortInterface> getOwnedInterfaces() const;
};

} // namespace vn::sysarchModel::arch

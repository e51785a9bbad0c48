#pragma once
// The six catalogues of an architecture data model.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"

namespace vn::sysarchModel::design {
class ComponentInterfaceCatalog;
class DataStoreCatalog;
class DataTypeCatalog;
class DescriptorCatalog;
class FunctionCatalog;
} // namespace vn::sysarchModel::design

namespace vn::sysarchModel::arch {

class PortInterfaceCatalog;

class VN_EXPORT ModelCatalog : public mdf::core::ElementHandle<ModelCatalog, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT ModelCatalog::Impl : public mdf::core::Element::Impl {
public:
    // The data-store catalogue.
    design::DataStoreCatalog getOwnedDataStoreCatalog() const;
    void setOwnedDataStoreCatalog(const design::DataStoreCatalog& value);
    // The catalogue of every descriptor.
    design::DescriptorCatalog getOwnedDescriptorCatalog() const;
    void setOwnedDescriptorCatalog(const design::DescriptorCatalog& value);
    // The function catalogue.
    design::FunctionCatalog getOwnedFunctionCatalog() const;
    void setOwnedFunctionCatalog(const design::FunctionCatalog& value);
    // The catalogue of port interfaces.
    PortInterfaceCatalog getOwnedInterfaceCatalog() const;
    void setOwnedInterfaceCatalog(const PortInterfaceCatalog& value);
    // The data types, by name.
    design::DataTypeCatalog getOwnedDataTypeCatalog() const;
    void setOwnedDataTypeCatalog(const design::DataTypeCatalog& value);
    // The component interfaces, by name.
    design::ComponentInterfaceCatalog getOwnedComponentInterfaceCatalog() const;
    void setOwnedComponentInterfaceCatalog(const design::ComponentInterfaceCatalog& value);
};

} // namespace vn::sysarchModel::arch

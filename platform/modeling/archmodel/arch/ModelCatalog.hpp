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
}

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
    design::DataStoreCatalog getOwnedDataStoreCatalog() const;
    void setOwnedDataStoreCatalog(const design::DataStoreCatalog& value);
    design::DescriptorCatalog getOwnedDescriptorCatalog() const;
    void setOwnedDescriptorCatalog(const design::DescriptorCatalog& value);
    design::FunctionCatalog getOwnedFunctionCatalog() const;
    void setOwnedFunctionCatalog(const design::FunctionCatalog& value);
    PortInterfaceCatalog getOwnedInterfaceCatalog() const;
    void setOwnedInterfaceCatalog(const PortInterfaceCatalog& value);
    design::DataTypeCatalog getOwnedDataTypeCatalog() const;
    void setOwnedDataTypeCatalog(const design::DataTypeCatalog& value);
    design::ComponentInterfaceCatalog getOwnedComponentInterfaceCatalog() const;
    void setOwnedComponentInterfaceCatalog(const design::ComponentInterfaceCatalog& value);
};

} // namespace vn::sysarchModel::arch

#pragma once
// Holds the data-type elements, keyed by name.

#include "buildinfo/vn_export.hpp"
#include "platform/modeling/mdf/ElementImpl.hpp"
#include "platform/modeling/mdf/ElementMap.hpp"

namespace vn::sysarchModel::design {

class DataType;

class VN_EXPORT DataTypeCatalog : public mdf::core::ElementHandle<DataTypeCatalog, mdf::core::Element> {
public:
    class Impl;
    using ElementHandle::ElementHandle;
    static const mdf::core::meta::Class& metaClass();
};

class VN_EXPORT DataTypeCatalog::Impl : public mdf::core::Element::Impl {
public:
    // The data types by name.
    mdf::core::ElementMap<DataType> getOwnedDataTypes() const;
};

} // namespace vn::sysarchModel::design

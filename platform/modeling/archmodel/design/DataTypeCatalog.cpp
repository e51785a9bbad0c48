/*
 * Exposes the owned data types as a map over one keyed property of the shared DesignPackage.
 */
#include "platform/modeling/archmodel/design/DataTypeCatalog.hpp"

#include "platform/modeling/archmodel/design/DataType.hpp"
#include "platform/modeling/archmodel/design/DesignPackage.hpp"

namespace vn::sysarchModel::design {

const mdf::core::meta::Class& DataTypeCatalog::metaClass()
{
    return detail::designPackage().dataTypeCatalog;
}

mdf::core::ElementMap<DataType> DataTypeCatalog::Impl::getOwnedDataTypes() const
{
    // The map looks elements up by "name", the key DesignPackage sets for this property.
    return {this, *detail::designPackage().dataTypeCatalogOwnedDataTypes};
}

} // namespace vn::sysarchModel::design

/*
 * Connects the DataStoreCatalog handle to its metaclass, which has only what Element gives it.
 */
#include "platform/modeling/archmodel/design/DataStoreCatalog.hpp"

#include "platform/modeling/archmodel/design/DesignPackage.hpp"

namespace vn::sysarchModel::design {

const mdf::core::meta::Class& DataStoreCatalog::metaClass()
{
    return detail::designPackage().dataStoreCatalog;
}

} // namespace vn::sysarchModel::design

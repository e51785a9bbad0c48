#include "platform/modeling/archmodel/design/FunctionCatalog.hpp"

#include "platform/modeling/archmodel/design/DesignPackage.hpp"

namespace vn::sysarchModel::design {

const mdf::core::meta::Class& FunctionCatalog::metaClass()
{
    return detail::designPackage().functionCatalog;
}

} // namespace vn::sysarchModel::design

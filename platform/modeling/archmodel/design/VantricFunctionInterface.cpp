#include "platform/modeling/archmodel/design/VantricFunctionInterface.hpp"

#include "platform/modeling/archmodel/design/DesignPackage.hpp"

namespace vn::sysarchModel::design {

const mdf::core::meta::Class& VantricFunctionInterface::metaClass()
{
    return detail::designPackage().vantricFunctionInterface;
}

} // namespace vn::sysarchModel::design

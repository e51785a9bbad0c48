/*
 * Connects the ConnectionPort handle to its metaclass, which adds no properties to those of Port.
 */
#include "platform/modeling/archmodel/design/ConnectionPort.hpp"

#include "platform/modeling/archmodel/design/DesignPackage.hpp"

namespace vn::sysarchModel::design {

const mdf::core::meta::Class& ConnectionPort::metaClass()
{
    return detail::designPackage().connectionPort;
}

} // namespace vn::sysarchModel::design

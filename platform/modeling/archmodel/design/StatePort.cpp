#include "platform/modeling/archmodel/design/StatePort.hpp"

#include "platform/modeling/archmodel/design/DesignPackage.hpp"

namespace vn::sysarchModel::design {

const mdf::core::meta::Class& StatePort::metaClass()
{
    return detail::designPackage().statePort;
}

} // namespace vn::sysarchModel::design

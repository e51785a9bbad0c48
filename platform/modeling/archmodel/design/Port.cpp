#include "platform/modeling/archmodel/design/Port.hpp"

#include "platform/modeling/archmodel/design/DesignPackage.hpp"

namespace vn::sysarchModel::design {

const mdf::core::meta::Class& Port::metaClass()
{
    return detail::designPackage().port;
}

PortType Port::Impl::getPortType() const
{
    return static_cast<PortType>(integerAt(*detail::designPackage().portPortType));
}

void Port::Impl::setPortType(PortType value)
{
    setInteger(*detail::designPackage().portPortType, static_cast<std::int64_t>(value));
}

} // namespace vn::sysarchModel::design

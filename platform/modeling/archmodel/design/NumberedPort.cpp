#include "platform/modeling/archmodel/design/NumberedPort.hpp"

#include "platform/modeling/archmodel/design/DesignPackage.hpp"

namespace vn::sysarchModel::design {

const mdf::core::meta::Class& NumberedPort::metaClass()
{
    return detail::designPackage().numberedPort;
}

std::int32_t NumberedPort::Impl::getIndex() const
{
    return static_cast<std::int32_t>(integerAt(*detail::designPackage().numberedPortIndex));
}

void NumberedPort::Impl::setIndex(std::int32_t value)
{
    setInteger(*detail::designPackage().numberedPortIndex, value);
}

} // namespace vn::sysarchModel::design

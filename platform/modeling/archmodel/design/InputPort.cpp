#include "platform/modeling/archmodel/design/InputPort.hpp"

#include "platform/modeling/archmodel/design/Descriptor.hpp"
#include "platform/modeling/archmodel/design/DesignPackage.hpp"

namespace vn::sysarchModel::design {

const mdf::core::meta::Class& InputPort::metaClass()
{
    return detail::designPackage().inputPort;
}

Descriptor InputPort::Impl::getDescriptor() const
{
    return referenceAs<Descriptor>(*detail::designPackage().inputPortDescriptor);
}

void InputPort::Impl::setDescriptor(const Descriptor& value)
{
    setReference(*detail::designPackage().inputPortDescriptor, value);
}

} // namespace vn::sysarchModel::design

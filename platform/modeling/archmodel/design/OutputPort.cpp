#include "platform/modeling/archmodel/design/OutputPort.hpp"

#include "platform/modeling/archmodel/design/Descriptor.hpp"
#include "platform/modeling/archmodel/design/DesignPackage.hpp"

namespace vn::sysarchModel::design {

const mdf::core::meta::Class& OutputPort::metaClass()
{
    return detail::designPackage().outputPort;
}

Descriptor OutputPort::Impl::getDescriptor() const
{
    return referenceAs<Descriptor>(*detail::designPackage().outputPortDescriptor);
}

void OutputPort::Impl::setDescriptor(const Descriptor& value)
{
    setReference(*detail::designPackage().outputPortDescriptor, value);
}

} // namespace vn::sysarchModel::design

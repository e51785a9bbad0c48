/*
 * Reads and writes the descriptor, control type and trigger type of a control port through
 * properties held by the shared DesignPackage, with enum and integer casts at the boundary.
 */
#include "platform/modeling/archmodel/design/ControlPort.hpp"

#include "platform/modeling/archmodel/design/Descriptor.hpp"
#include "platform/modeling/archmodel/design/DesignPackage.hpp"

namespace vn::sysarchModel::design {

const mdf::core::meta::Class& ControlPort::metaClass()
{
    return detail::designPackage().controlPort;
}

Descriptor ControlPort::Impl::getDescriptor() const
{
    return referenceAs<Descriptor>(*detail::designPackage().controlPortDescriptor);
}

void ControlPort::Impl::setDescriptor(const Descriptor& value)
{
    // Sets a reference without the owning flag, so the descriptor also needs its place in a
    // descriptor catalogue.
    setReference(*detail::designPackage().controlPortDescriptor, value);
}

ControlPortType ControlPort::Impl::getControlType() const
{
    // The enum is stored as its number, so renumbering ControlPortType changes how values already
    // stored are read.
    return static_cast<ControlPortType>(integerAt(*detail::designPackage().controlPortControlType));
}

void ControlPort::Impl::setControlType(ControlPortType value)
{
    setInteger(*detail::designPackage().controlPortControlType, static_cast<std::int64_t>(value));
}

std::int32_t ControlPort::Impl::getTriggerType() const
{
    return static_cast<std::int32_t>(integerAt(*detail::designPackage().controlPortTriggerType));
}

void ControlPort::Impl::setTriggerType(std::int32_t value)
{
    setInteger(*detail::designPackage().controlPortTriggerType, value);
}

} // namespace vn::sysarchModel::design

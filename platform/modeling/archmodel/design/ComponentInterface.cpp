/*
 * Gives typed access to the values and references of a component interface, all of which live in
 * the generic element storage inherited from Element::Impl. Each accessor takes its property from
 * the shared DesignPackage and passes it to a generic getter or setter, so no field is kept here.
 * Checksums pass through toChecksumWords and toWords on the way. Ports and children come back as
 * collection objects built from this element and a property, and have no setter of their own.
 */
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"

#include "platform/modeling/archmodel/design/ConnectionPort.hpp"
#include "platform/modeling/archmodel/design/ControlPort.hpp"
#include "platform/modeling/archmodel/design/DesignPackage.hpp"
#include "platform/modeling/archmodel/design/InputPort.hpp"
#include "platform/modeling/archmodel/design/OutputPort.hpp"

namespace vn::sysarchModel::design {

const mdf::core::meta::Class& ComponentInterface::metaClass()
{
    // The first call from anywhere builds the whole package, and later calls return the same
    // object, so metaclasses can be compared by address.
    return detail::designPackage().componentInterface;
}

std::uint32_t ComponentInterface::Impl::getSID() const
{
    // The generic integer is narrowed to 32 unsigned bits here, which returns any value written by
    // setSID unchanged.
    return static_cast<std::uint32_t>(integerAt(*detail::designPackage().componentInterfaceSid));
}

void ComponentInterface::Impl::setSID(std::uint32_t value)
{
    setInteger(*detail::designPackage().componentInterfaceSid, value);
}

ChecksumWords ComponentInterface::Impl::getContentCS() const
{
    return toChecksumWords(wordsAt(*detail::designPackage().componentInterfaceContentCS));
}

void ComponentInterface::Impl::setContentCS(const ChecksumWords& value)
{
    // toWords yields exactly four words, the count that DesignPackage sets for this property.
    setWords(*detail::designPackage().componentInterfaceContentCS, toWords(value));
}

ChecksumWords ComponentInterface::Impl::getInterfaceCS() const
{
    return toChecksumWords(wordsAt(*detail::designPackage().componentInterfaceInterfaceCS));
}

void ComponentInterface::Impl::setInterfaceCS(const ChecksumWords& value)
{
    setWords(*detail::designPackage().componentInterfaceInterfaceCS, toWords(value));
}

ChecksumWords ComponentInterface::Impl::getParameterCS() const
{
    return toChecksumWords(wordsAt(*detail::designPackage().componentInterfaceParameterCS));
}

void ComponentInterface::Impl::setParameterCS(const ChecksumWords& value)
{
    setWords(*detail::designPackage().componentInterfaceParameterCS, toWords(value));
}

mdf::core::ElementSequence<InputPort> ComponentInterface::Impl::getOwnedInputPorts() const
{
    // The collection is made anew on each call from this element and the property; the property
    // decides that it is an owned, duplicate-free sequence.
    return {this, *detail::designPackage().componentInterfaceOwnedInputPorts};
}

mdf::core::ElementSequence<OutputPort> ComponentInterface::Impl::getOwnedOutputPorts() const
{
    // The declared element type is OutputPort, and StatePort has it as its base metaclass, so a
    // state port fits in the same sequence.
    return {this, *detail::designPackage().componentInterfaceOwnedOutputPorts};
}

mdf::core::ElementSequence<ControlPort> ComponentInterface::Impl::getOwnedControlPorts() const
{
    return {this, *detail::designPackage().componentInterfaceOwnedControlPorts};
}

mdf::core::ElementSequence<ConnectionPort> ComponentInterface::Impl::getOwnedLeftConnectionPorts() const
{
    return {this, *detail::designPackage().componentInterfaceOwnedLeftConnectionPorts};
}

mdf::core::ElementSequence<ConnectionPort> ComponentInterface::Impl::getOwnedRightConnectionPorts() const
{
    return {this, *detail::designPackage().componentInterfaceOwnedRightConnectionPorts};
}

ComponentInterface ComponentInterface::Impl::getParent() const
{
    return referenceAs<ComponentInterface>(*detail::designPackage().componentInterfaceParent);
}

void ComponentInterface::Impl::setParent(const ComponentInterface& value)
{
    // The parent is a plain reference, not an owned one: interfaces are owned by the catalogue,
    // however deeply their blocks are nested.
    setReference(*detail::designPackage().componentInterfaceParent, value);
}

mdf::core::UnorderedElementSet<ComponentInterface> ComponentInterface::Impl::getChildren() const
{
    // Declared in DesignPackage as a reference of its own, separate from the parent, and without
    // the owning flag.
    return {this, *detail::designPackage().componentInterfaceChildren};
}

} // namespace vn::sysarchModel::design

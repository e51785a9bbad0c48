/*
 * Maps the typed accessors of an atomic port onto generic property storage, using the property
 * entries of the shared package table.
 */
#include "platform/modeling/archmodel/arch/AtomicPort.hpp"

#include "platform/modeling/archmodel/arch/ArchPackage.hpp"
#include "platform/modeling/archmodel/arch/PortInterface.hpp"
#include "platform/modeling/archmodel/design/Port.hpp"

namespace vn::sysarchModel::arch {

const mdf::core::meta::Class& AtomicPort::metaClass()
{
    return detail::archPackage().atomicPort;
}

PortInterface AtomicPort::Impl::getType() const
{
    return referenceAs<PortInterface>(*detail::archPackage().atomicPortType);
}

void AtomicPort::Impl::setType(const PortInterface& value)
{
    setReference(*detail::archPackage().atomicPortType, value);
}

PortAction AtomicPort::Impl::getAction() const
{
    // The cast does no range check, so a stored code other than 0 or 1 comes back as a PortAction
    // with no named enumerator.
    return static_cast<PortAction>(integerAt(*detail::archPackage().atomicPortAction));
}

void AtomicPort::Impl::setAction(PortAction value)
{
    // Widened to the 64-bit form that integer properties take; Provided is stored as 1.
    setInteger(*detail::archPackage().atomicPortAction, static_cast<std::int64_t>(value));
}

mdf::core::ElementSequence<design::Port> AtomicPort::Impl::getContained() const
{
    return {this, *detail::archPackage().atomicPortContained};
}

} // namespace vn::sysarchModel::arch

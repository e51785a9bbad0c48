/*
 * Exposes the signal elements of a port interface as a typed sequence over one shared property.
 */
#include "platform/modeling/archmodel/arch/PortInterface.hpp"

#include "platform/modeling/archmodel/arch/ArchPackage.hpp"
#include "platform/modeling/archmodel/arch/SignalElement.hpp"

namespace vn::sysarchModel::arch {

const mdf::core::meta::Class& PortInterface::metaClass()
{
    return detail::archPackage().portInterface;
}

mdf::core::ElementSequence<SignalElement> PortInterface::Impl::getElements() const
{
    // A sequence rather than a set, because the order of the elements matters.
    return {this, *detail::archPackage().portInterfaceElements};
}

} // namespace vn::sysarchModel::arch

/*
 * Ties a signal element to its design descriptor through one reference property.
 */
#include "platform/modeling/archmodel/arch/SignalElement.hpp"

#include "platform/modeling/archmodel/arch/ArchPackage.hpp"
#include "platform/modeling/archmodel/design/Descriptor.hpp"

namespace vn::sysarchModel::arch {

const mdf::core::meta::Class& SignalElement::metaClass()
{
    return detail::archPackage().signalElement;
}

design::Descriptor SignalElement::Impl::getDescriptor() const
{
    // The element refers to the descriptor and copies none of its details here, so signal data has
    // to be read from the returned handle.
    return referenceAs<design::Descriptor>(*detail::archPackage().signalElementDescriptor);
}

void SignalElement::Impl::setDescriptor(const design::Descriptor& value)
{
    setReference(*detail::archPackage().signalElementDescriptor, value);
}

} // namespace vn::sysarchModel::arch

/*
 * Adds the realization reference to what a block already offers, reading and writing it through
 * one shared property.
 */
#include "platform/modeling/archmodel/arch/Component.hpp"

#include "platform/modeling/archmodel/arch/ArchPackage.hpp"
#include "platform/modeling/archmodel/design/ComponentInterface.hpp"

namespace vn::sysarchModel::arch {

const mdf::core::meta::Class& Component::metaClass()
{
    return detail::archPackage().component;
}

design::ComponentInterface Component::Impl::getRealization() const
{
    // Returned by value, so the full ComponentInterface header is included here; Component.hpp
    // only forward-declares the type.
    return referenceAs<design::ComponentInterface>(*detail::archPackage().componentRealization);
}

void Component::Impl::setRealization(const design::ComponentInterface& value)
{
    setReference(*detail::archPackage().componentRealization, value);
}

} // namespace vn::sysarchModel::arch

/*
 * Exposes the catalogue's port interfaces as a typed set over one shared property.
 */
#include "platform/modeling/archmodel/arch/PortInterfaceCatalog.hpp"

#include "platform/modeling/archmodel/arch/ArchPackage.hpp"
#include "platform/modeling/archmodel/arch/PortInterface.hpp"

namespace vn::sysarchModel::arch {

const mdf::core::meta::Class& PortInterfaceCatalog::metaClass()
{
    return detail::archPackage().portInterfaceCatalog;
}

mdf::core::UnorderedElementSet<PortInterface> PortInterfaceCatalog::Impl::getOwnedInterfaces() const
{
    // Unordered, unlike the element sequence of a port interface, so callers must not rely on
    // position.
    return {this, *detail::archPackage().portInterfaceCatalogOwnedInterfaces};
}

} // namespace vn::sysarchModel::arch

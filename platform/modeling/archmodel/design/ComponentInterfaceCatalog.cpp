/*
 * Exposes the catalogue's owned component interfaces as a map over one keyed property of the
 * shared DesignPackage.
 */
#include "platform/modeling/archmodel/design/ComponentInterfaceCatalog.hpp"

#include "platform/modeling/archmodel/design/ComponentInterface.hpp"
#include "platform/modeling/archmodel/design/DesignPackage.hpp"

namespace vn::sysarchModel::design {

const mdf::core::meta::Class& ComponentInterfaceCatalog::metaClass()
{
    return detail::designPackage().componentInterfaceCatalog;
}

mdf::core::ElementMap<ComponentInterface> ComponentInterfaceCatalog::Impl::getOwnedComponentInterfaces() const
{
    // The map takes no key argument: DesignPackage has already set the element's "name" property
    // as the key.
    return {this, *detail::designPackage().componentInterfaceCatalogOwnedComponentInterfaces};
}

} // namespace vn::sysarchModel::design

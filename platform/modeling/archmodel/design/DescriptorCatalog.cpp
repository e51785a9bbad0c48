/*
 * Exposes the catalogue's owned descriptors as a set over one property of the shared
 * DesignPackage.
 */
#include "platform/modeling/archmodel/design/DescriptorCatalog.hpp"

#include "platform/modeling/archmodel/design/Descriptor.hpp"
#include "platform/modeling/archmodel/design/DesignPackage.hpp"

namespace vn::sysarchModel::design {

const mdf::core::meta::Class& DescriptorCatalog::metaClass()
{
    return detail::designPackage().descriptorCatalog;
}

mdf::core::UnorderedElementSet<Descriptor> DescriptorCatalog::Impl::getOwnedDescriptors() const
{
    // Unlike the data-type and interface catalogues, this property has no key, so descriptors
    // cannot be fetched by name through it.
    return {this, *detail::designPackage().descriptorCatalogOwnedDescriptors};
}

} // namespace vn::sysarchModel::design

/*
 * Gives typed access to six catalogue references, each a getter and setter pair over one property
 * of the shared package table. Five of the catalogue types come from the design namespace and one,
 * the port interface catalogue, from arch. The pairs are independent: setting one catalogue passes
 * nothing to the others.
 */
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"

#include "platform/modeling/archmodel/arch/ArchPackage.hpp"
#include "platform/modeling/archmodel/arch/PortInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/design/ComponentInterfaceCatalog.hpp"
#include "platform/modeling/archmodel/design/DataStoreCatalog.hpp"
#include "platform/modeling/archmodel/design/DataTypeCatalog.hpp"
#include "platform/modeling/archmodel/design/DescriptorCatalog.hpp"
#include "platform/modeling/archmodel/design/FunctionCatalog.hpp"

namespace vn::sysarchModel::arch {

const mdf::core::meta::Class& ModelCatalog::metaClass()
{
    return detail::archPackage().modelCatalog;
}

design::DataStoreCatalog ModelCatalog::Impl::getOwnedDataStoreCatalog() const
{
    // The template argument picks the handle type and the property picks the slot. They are chosen
    // separately, so both must name the same catalogue.
    return referenceAs<design::DataStoreCatalog>(*detail::archPackage().modelCatalogOwnedDataStoreCatalog);
}

void ModelCatalog::Impl::setOwnedDataStoreCatalog(const design::DataStoreCatalog& value)
{
    // Has to use the same property as the getter above, or a catalogue set here would not be the
    // one read back.
    setReference(*detail::archPackage().modelCatalogOwnedDataStoreCatalog, value);
}

design::DescriptorCatalog ModelCatalog::Impl::getOwnedDescriptorCatalog() const
{
    return referenceAs<design::DescriptorCatalog>(*detail::archPackage().modelCatalogOwnedDescriptorCatalog);
}

void ModelCatalog::Impl::setOwnedDescriptorCatalog(const design::DescriptorCatalog& value)
{
    setReference(*detail::archPackage().modelCatalogOwnedDescriptorCatalog, value);
}

design::FunctionCatalog ModelCatalog::Impl::getOwnedFunctionCatalog() const
{
    return referenceAs<design::FunctionCatalog>(*detail::archPackage().modelCatalogOwnedFunctionCatalog);
}

void ModelCatalog::Impl::setOwnedFunctionCatalog(const design::FunctionCatalog& value)
{
    setReference(*detail::archPackage().modelCatalogOwnedFunctionCatalog, value);
}

PortInterfaceCatalog ModelCatalog::Impl::getOwnedInterfaceCatalog() const
{
    // Unqualified because this catalogue type belongs to arch, unlike its siblings; the property
    // name says only Interface, not PortInterface.
    return referenceAs<PortInterfaceCatalog>(*detail::archPackage().modelCatalogOwnedInterfaceCatalog);
}

void ModelCatalog::Impl::setOwnedInterfaceCatalog(const PortInterfaceCatalog& value)
{
    setReference(*detail::archPackage().modelCatalogOwnedInterfaceCatalog, value);
}

design::DataTypeCatalog ModelCatalog::Impl::getOwnedDataTypeCatalog() const
{
    return referenceAs<design::DataTypeCatalog>(*detail::archPackage().modelCatalogOwnedDataTypeCatalog);
}

void ModelCatalog::Impl::setOwnedDataTypeCatalog(const design::DataTypeCatalog& value)
{
    setReference(*detail::archPackage().modelCatalogOwnedDataTypeCatalog, value);
}

design::ComponentInterfaceCatalog ModelCatalog::Impl::getOwnedComponentInterfaceCatalog() const
{
    // Distinct from the interface catalogue above: this one holds design component interfaces, the
    // kind that Component::Impl::getRealization returns.
    return referenceAs<design::ComponentInterfaceCatalog>(
        *detail::archPackage().modelCatalogOwnedComponentInterfaceCatalog);
}

void ModelCatalog::Impl::setOwnedComponentInterfaceCatalog(const design::ComponentInterfaceCatalog& value)
{
    setReference(*detail::archPackage().modelCatalogOwnedComponentInterfaceCatalog, value);
}

} // namespace vn::sysarchModel::arch

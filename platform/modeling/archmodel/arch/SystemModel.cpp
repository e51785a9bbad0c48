/*
 * Connects the top of the model to its two parts, the root block graph and the catalogue, each
 * held as a separate reference property.
 */
#include "platform/modeling/archmodel/arch/SystemModel.hpp"

#include "platform/modeling/archmodel/arch/ArchPackage.hpp"
#include "platform/modeling/archmodel/arch/BlockConnectorGraph.hpp"
#include "platform/modeling/archmodel/arch/ModelCatalog.hpp"

namespace vn::sysarchModel::arch {

const mdf::core::meta::Class& SystemModel::metaClass()
{
    return detail::archPackage().systemModel;
}

BlockConnectorGraph SystemModel::Impl::getRootGraph() const
{
    return referenceAs<BlockConnectorGraph>(*detail::archPackage().systemModelRootGraph);
}

void SystemModel::Impl::setRootGraph(const BlockConnectorGraph& value)
{
    // BlockConnectorGraph::Impl::setSystemModel sets the same relation from the graph's side,
    // through a property of its own.
    setReference(*detail::archPackage().systemModelRootGraph, value);
}

ModelCatalog SystemModel::Impl::getOwnedCatalog() const
{
    return referenceAs<ModelCatalog>(*detail::archPackage().systemModelOwnedCatalog);
}

void SystemModel::Impl::setOwnedCatalog(const ModelCatalog& value)
{
    setReference(*detail::archPackage().systemModelOwnedCatalog, value);
}

} // namespace vn::sysarchModel::arch

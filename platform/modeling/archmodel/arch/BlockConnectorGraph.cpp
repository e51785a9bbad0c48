/*
 * Gives a graph typed access to its blocks, its connections and the system model it belongs to.
 * The two collections are built from the element and a property, while the system model is a
 * single reference that can be read and replaced.
 */
#include "platform/modeling/archmodel/arch/BlockConnectorGraph.hpp"

#include "platform/modeling/archmodel/arch/ArchPackage.hpp"
#include "platform/modeling/archmodel/arch/Block.hpp"
#include "platform/modeling/archmodel/arch/Connection.hpp"
#include "platform/modeling/archmodel/arch/SystemModel.hpp"

namespace vn::sysarchModel::arch {

const mdf::core::meta::Class& BlockConnectorGraph::metaClass()
{
    return detail::archPackage().blockConnectorGraph;
}

mdf::core::ElementSequence<Block> BlockConnectorGraph::Impl::getOwnedBlocks() const
{
    // Blocks join from their side too, through Block::Impl::setParentGraph.
    return {this, *detail::archPackage().blockConnectorGraphOwnedBlocks};
}

mdf::core::ElementSequence<Connection> BlockConnectorGraph::Impl::getOwnedConnections() const
{
    // Connection::Impl::setGraph is the matching setter on the connection side.
    return {this, *detail::archPackage().blockConnectorGraphOwnedConnections};
}

SystemModel BlockConnectorGraph::Impl::getSystemModel() const
{
    return referenceAs<SystemModel>(*detail::archPackage().blockConnectorGraphSystemModel);
}

void BlockConnectorGraph::Impl::setSystemModel(const SystemModel& value)
{
    setReference(*detail::archPackage().blockConnectorGraphSystemModel, value);
}

} // namespace vn::sysarchModel::arch

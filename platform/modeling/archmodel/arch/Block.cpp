/*
 * Resolves a block's parent graph and ports through the shared package table; the Impl code here
 * keeps no graph or port list itself.
 */
#include "platform/modeling/archmodel/arch/Block.hpp"

#include "platform/modeling/archmodel/arch/ArchPackage.hpp"
#include "platform/modeling/archmodel/arch/BlockConnectorGraph.hpp"
#include "platform/modeling/archmodel/arch/Port.hpp"

namespace vn::sysarchModel::arch {

const mdf::core::meta::Class& Block::metaClass()
{
    return detail::archPackage().block;
}

BlockConnectorGraph Block::Impl::getParentGraph() const
{
    return referenceAs<BlockConnectorGraph>(*detail::archPackage().blockParentGraph);
}

void Block::Impl::setParentGraph(const BlockConnectorGraph& value)
{
    setReference(*detail::archPackage().blockParentGraph, value);
}

mdf::core::ElementSequence<Port> Block::Impl::getOwnedPorts() const
{
    // The sequence is built from this element and the property, so there is no separate setter for
    // the list.
    return {this, *detail::archPackage().blockOwnedPorts};
}

} // namespace vn::sysarchModel::arch

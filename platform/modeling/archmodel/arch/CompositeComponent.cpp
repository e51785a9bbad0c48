/*
 * Adds a nested graph to a component, which is what lets block graphs form a hierarchy.
 */
#include "platform/modeling/archmodel/arch/CompositeComponent.hpp"

#include "platform/modeling/archmodel/arch/ArchPackage.hpp"
#include "platform/modeling/archmodel/arch/BlockConnectorGraph.hpp"

namespace vn::sysarchModel::arch {

const mdf::core::meta::Class& CompositeComponent::metaClass()
{
    return detail::archPackage().compositeComponent;
}

BlockConnectorGraph CompositeComponent::Impl::getSubGraph() const
{
    // This is the graph inside the component; the graph that contains the component comes from the
    // inherited getParentGraph().
    return referenceAs<BlockConnectorGraph>(*detail::archPackage().compositeComponentSubGraph);
}

void CompositeComponent::Impl::setSubGraph(const BlockConnectorGraph& value)
{
    setReference(*detail::archPackage().compositeComponentSubGraph, value);
}

} // namespace vn::sysarchModel::arch

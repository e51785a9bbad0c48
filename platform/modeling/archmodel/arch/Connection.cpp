/*
 * Stores a connection's two end ports and its graph as three separate reference properties. Each
 * setter writes only through its own property, and nothing here checks that the ports belong to
 * blocks of the same graph.
 */
#include "platform/modeling/archmodel/arch/Connection.hpp"

#include "platform/modeling/archmodel/arch/ArchPackage.hpp"
#include "platform/modeling/archmodel/arch/BlockConnectorGraph.hpp"
#include "platform/modeling/archmodel/arch/Port.hpp"

namespace vn::sysarchModel::arch {

const mdf::core::meta::Class& Connection::metaClass()
{
    return detail::archPackage().connection;
}

Port Connection::Impl::getSrc() const
{
    return referenceAs<Port>(*detail::archPackage().connectionSrc);
}

void Connection::Impl::setSrc(const Port& value)
{
    // Source and destination are both plain Port references, so swapping the two properties would
    // still compile but reverse the connection.
    setReference(*detail::archPackage().connectionSrc, value);
}

Port Connection::Impl::getDst() const
{
    return referenceAs<Port>(*detail::archPackage().connectionDst);
}

void Connection::Impl::setDst(const Port& value)
{
    setReference(*detail::archPackage().connectionDst, value);
}

BlockConnectorGraph Connection::Impl::getGraph() const
{
    return referenceAs<BlockConnectorGraph>(*detail::archPackage().connectionGraph);
}

void Connection::Impl::setGraph(const BlockConnectorGraph& value)
{
    setReference(*detail::archPackage().connectionGraph, value);
}

} // namespace vn::sysarchModel::arch

/*
 * Takes the name by value and moves it into the member first, so the construction record reads the
 * member instead.
 */
#include "platform/connector/ConnectorImpl2.hpp"

#include "platform/connector/standin/ConstructionLog.hpp"

#include <utility>

namespace connector {

ConnectorImpl2::ConnectorImpl2(std::string name) : connectorName(std::move(name))
{
    standin::ConstructionLog::record({"connector::ConnectorImpl2", {standin::describe(connectorName)}});
}

ConnectorImpl2::~ConnectorImpl2() = default;

} // namespace connector

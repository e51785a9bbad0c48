#include "connector/api/desktop/WorkspaceResponse.hpp"

#include <utility>

namespace connector::desktop::v1 {

WorkspaceResponse::WorkspaceResponse() : connector::common::v1::Response(connector::common::v1::Version()) {}

WorkspaceResponse::WorkspaceResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version())
{
}

WorkspaceResponse::WorkspaceResponse(const std::string& id, std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version())
{
}

WorkspaceResponse::~WorkspaceResponse() = default;

} // namespace connector::desktop::v1

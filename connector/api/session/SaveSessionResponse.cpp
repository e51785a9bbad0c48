#include "connector/api/session/SaveSessionResponse.hpp"

#include <utility>

namespace connector::session::v1 {

SaveSessionResponse::SaveSessionResponse() : connector::common::v1::Response(connector::common::v1::Version()) {}

SaveSessionResponse::SaveSessionResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version())
{
}

SaveSessionResponse::SaveSessionResponse(const std::string& id, std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version())
{
}

SaveSessionResponse::~SaveSessionResponse() = default;

} // namespace connector::session::v1

#include "connector/api/session/DeleteSessionResponse.hpp"

#include <utility>

namespace connector::session::v1 {

DeleteSessionResponse::DeleteSessionResponse() : connector::common::v1::Response(connector::common::v1::Version()) {}

DeleteSessionResponse::DeleteSessionResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version())
{
}

DeleteSessionResponse::DeleteSessionResponse(const std::string& id, std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version())
{
}

DeleteSessionResponse::~DeleteSessionResponse() = default;

} // namespace connector::session::v1

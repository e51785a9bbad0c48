#include "connector/api/filesharing/CreateShareResponse.hpp"

#include <utility>

namespace connector::file_sharing::v1 {

CreateShareResponse::CreateShareResponse() : connector::common::v1::Response(connector::common::v1::Version()) {}

CreateShareResponse::CreateShareResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version())
{
}

CreateShareResponse::CreateShareResponse(const std::string& id, std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version())
{
}

CreateShareResponse::~CreateShareResponse() = default;

} // namespace connector::file_sharing::v1

#include "connector/api/filesharing/DeleteShareResponse.hpp"

#include <utility>

namespace connector::file_sharing::v1 {

DeleteShareResponse::DeleteShareResponse() : connector::common::v1::Response(connector::common::v1::Version()) {}

DeleteShareResponse::DeleteShareResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version())
{
}

DeleteShareResponse::DeleteShareResponse(const std::string& id, std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version())
{
}

DeleteShareResponse::~DeleteShareResponse() = default;

} // namespace connector::file_sharing::v1

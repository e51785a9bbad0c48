#include "connector/api/filesharing/GetShareInfoResponse.hpp"

#include <utility>

namespace connector::file_sharing::v1 {

GetShareInfoResponse::GetShareInfoResponse(std::vector<Share>&& shares)
    : connector::common::v1::Response(connector::common::v1::Version()), shares(std::move(shares))
{
}

GetShareInfoResponse::GetShareInfoResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version())
{
}

GetShareInfoResponse::GetShareInfoResponse(const std::string& id, std::vector<Share>&& shares,
                                           std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version()),
      shares(std::move(shares))
{
}

GetShareInfoResponse::~GetShareInfoResponse() = default;

} // namespace connector::file_sharing::v1

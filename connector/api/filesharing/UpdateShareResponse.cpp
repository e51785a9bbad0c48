#include "connector/api/filesharing/UpdateShareResponse.hpp"

#include <utility>

namespace connector::file_sharing::v1 {

UpdateShareResponse::UpdateShareResponse(std::vector<Share>&& shares)
    : connector::common::v1::Response(connector::common::v1::Version()), shares(std::move(shares))
{
}

UpdateShareResponse::UpdateShareResponse(std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(std::move(faults), connector::common::v1::Version())
{
}

UpdateShareResponse::UpdateShareResponse(const std::string& id, std::vector<Share>&& shares,
                                         std::vector<connector::common::v1::Fault>&& faults)
    : connector::common::v1::Response(id, std::move(faults), connector::common::v1::Version()),
      shares(std::move(shares))
{
}

UpdateShareResponse::~UpdateShareResponse() = default;

} // namespace connector::file_sharing::v1

#include "connector/api/filesharing/CreateShare.hpp"

#include <utility>

namespace connector::file_sharing::v1 {

CreateShare::CreateShare(std::vector<Share>&& shares)
    : connector::common::v1::Message(connector::common::v1::Version()), shares(std::move(shares))
{
}

CreateShare::CreateShare(const std::string& id, std::vector<Share>&& shares)
    : connector::common::v1::Message(id, connector::common::v1::Version()), shares(std::move(shares))
{
}

CreateShare::~CreateShare() = default;

} // namespace connector::file_sharing::v1

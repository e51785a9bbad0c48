#include "connector/api/filesharing/UpdateShare.hpp"

#include <utility>

namespace connector::file_sharing::v1 {

UpdateShare::UpdateShare(std::vector<Share>&& shares)
    : connector::common::v1::Message(connector::common::v1::Version()), shares(std::move(shares))
{
}

UpdateShare::UpdateShare(const std::string& id, std::vector<Share>&& shares)
    : connector::common::v1::Message(id, connector::common::v1::Version()), shares(std::move(shares))
{
}

UpdateShare::~UpdateShare() = default;

} // namespace connector::file_sharing::v1

#include "connector/api/information/v1/ServiceRegistryResponse.hpp"

#include <utility>

namespace connector::information::v1 {

ServiceRegistryResponse::ServiceRegistryResponse(std::unordered_map<std::string, std::string>&& takenEntries)
    : common::v1::Response(common::v1::Version()), entries(std::move(takenEntries))
{
    takenEntries.clear();
}

ServiceRegistryResponse::ServiceRegistryResponse(std::vector<common::v1::Fault>&& faults)
    : common::v1::Response(std::move(faults), common::v1::Version())
{
}

ServiceRegistryResponse::ServiceRegistryResponse(const std::string& id, std::unordered_map<std::string, std::string>&& takenEntries, std::vector<common::v1::Fault>&& faults)
    : common::v1::Response(id, std::move(faults), common::v1::Version()), entries(std::move(takenEntries))
{
    takenEntries.clear();
}

ServiceRegistryResponse::~ServiceRegistryResponse() = default;

} // namespace connector::information::v1

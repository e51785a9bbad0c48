#include "connector/api/information/v1/ServiceRegistryRequest.hpp"

#include "connector/api/information/v1/InformationServiceProvider.hpp"

#include <utility>

namespace connector::information::v1 {

ServiceRegistryRequest::ServiceRegistryRequest(std::unordered_map<std::string, std::string>&& takenEntries)
    : common::v1::Message(common::v1::Version()), entries(std::move(takenEntries))
{
    takenEntries.clear();
}

ServiceRegistryRequest::ServiceRegistryRequest(const std::string& id, std::unordered_map<std::string, std::string>&& takenEntries)
    : common::v1::Message(id, common::v1::Version()), entries(std::move(takenEntries))
{
    takenEntries.clear();
}

ServiceRegistryRequest::~ServiceRegistryRequest() = default;

} // namespace connector::information::v1

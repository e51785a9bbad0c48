#pragma once
// Asks the service registry about the given entries.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <string>
#include <unordered_map>

namespace connector::information::v1 {

class VN_EXPORT InformationServiceProvider;

class VN_EXPORT ServiceRegistryRequest : public MessageAPI<ServiceRegistryRequest, InformationServiceProvider>,
                                         public common::v1::Message {
public:
    explicit ServiceRegistryRequest(std::unordered_map<std::string, std::string>&& entries);
    ServiceRegistryRequest(const std::string& id, std::unordered_map<std::string, std::string>&& entries);
    ~ServiceRegistryRequest() override;

    std::unordered_map<std::string, std::string> entries;
};

} // namespace connector::information::v1

#pragma once
// The service registry's entries.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Fault.hpp"
#include "platform/connector/common/v1/Response.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace connector::information::v1 {

class VN_EXPORT ServiceRegistryResponse : public Message, public common::v1::Response {
public:
    explicit ServiceRegistryResponse(std::unordered_map<std::string, std::string>&& entries);
    explicit ServiceRegistryResponse(std::vector<common::v1::Fault>&& faults);
    ServiceRegistryResponse(const std::string& id, std::unordered_map<std::string, std::string>&& entries, std::vector<common::v1::Fault>&& faults);
    ~ServiceRegistryResponse() override;

    std::unordered_map<std::string, std::string> entries;
};

} // namespace connector::information::v1

#pragma once
// The answer to a client-type message: the properties the service reports back.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Fault.hpp"
#include "platform/connector/common/v1/Response.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace connector::information::v1 {

class VN_EXPORT ClientTypeResponse : public Message, public common::v1::Response {
public:
    ClientTypeResponse();
    explicit ClientTypeResponse(std::unordered_map<std::string, std::string>&& properties);
    ClientTypeResponse(const std::string& id, std::unordered_map<std::string, std::string>&& properties, std::vector<common::v1::Fault>&& faults);
    ~ClientTypeResponse() override;

    std::unordered_map<std::string, std::string> properties;
};

} // namespace connector::information::v1

#pragma once
// The client's description of itself (its properties, such as the stated pairing-key length
// "pklen"), sent in the container group "ClientType". It is addressed to no provider: the stages
// that care read it out of the container.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <string>
#include <unordered_map>

namespace connector::information::v1 {

class VN_EXPORT ClientType : public Message, public common::v1::Message {
public:
    explicit ClientType(std::unordered_map<std::string, std::string>&& properties);
    ClientType(const std::string& id, std::unordered_map<std::string, std::string>&& properties);
    ~ClientType() override;

    std::unordered_map<std::string, std::string> properties;
};

} // namespace connector::information::v1

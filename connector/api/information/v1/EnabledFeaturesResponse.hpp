#pragma once
// Which features are enabled, by name, with a text from the service.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/v1/Fault.hpp"
#include "platform/connector/common/v1/Response.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace connector::information::v1 {

class VN_EXPORT EnabledFeaturesResponse : public Message, public common::v1::Response {
public:
    EnabledFeaturesResponse(std::unordered_map<std::string, bool>&& features, const std::u16string& text);
    explicit EnabledFeaturesResponse(std::vector<common::v1::Fault>&& faults);
    EnabledFeaturesResponse(const std::string& id, std::unordered_map<std::string, bool>&& features, const std::u16string& text, std::vector<common::v1::Fault>&& faults);
    ~EnabledFeaturesResponse() override;

    std::unordered_map<std::string, bool> features;
    std::u16string text;
};

} // namespace connector::information::v1

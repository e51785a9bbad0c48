#include "connector/api/information/v1/EnabledFeaturesResponse.hpp"

#include <utility>

namespace connector::information::v1 {

EnabledFeaturesResponse::EnabledFeaturesResponse(std::unordered_map<std::string, bool>&& takenFeatures, const std::u16string& text)
    : common::v1::Response(common::v1::Version()), features(std::move(takenFeatures)), text(text)
{
    takenFeatures.clear();
}

EnabledFeaturesResponse::EnabledFeaturesResponse(std::vector<common::v1::Fault>&& faults)
    : common::v1::Response(std::move(faults), common::v1::Version())
{
}

EnabledFeaturesResponse::EnabledFeaturesResponse(const std::string& id, std::unordered_map<std::string, bool>&& takenFeatures, const std::u16string& text, std::vector<common::v1::Fault>&& faults)
    : common::v1::Response(id, std::move(faults), common::v1::Version()), features(std::move(takenFeatures)), text(text)
{
    takenFeatures.clear();
}

EnabledFeaturesResponse::~EnabledFeaturesResponse() = default;

} // namespace connector::information::v1

#include "connector/api/information/v1/EnabledFeatures.hpp"

#include "connector/api/information/v1/InformationServiceProvider.hpp"

#include <utility>

namespace connector::information::v1 {

EnabledFeatures::EnabledFeatures(std::vector<std::string>&& takenFeatures)
    : common::v1::Message(common::v1::Version()), features(std::move(takenFeatures))
{
    takenFeatures.clear();
}

EnabledFeatures::EnabledFeatures(const std::string& id, std::vector<std::string>&& takenFeatures)
    : common::v1::Message(id, common::v1::Version()), features(std::move(takenFeatures))
{
    takenFeatures.clear();
}

EnabledFeatures::~EnabledFeatures() = default;

} // namespace connector::information::v1

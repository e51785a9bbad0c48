#include "connector/api/configuration/ConfigurationKeysResponse.hpp"

#include <utility>

namespace connector::configuration {

ConfigurationKeysResponse::ConfigurationKeysResponse(std::set<std::string>&& taken) : keys(std::move(taken))
{
    // A moved-from set is only promised to be valid; the caller is promised an empty one.
    taken.clear();
}

ConfigurationKeysResponse::~ConfigurationKeysResponse() = default;

} // namespace connector::configuration

#include "connector/api/configuration/ConfigurationKeys.hpp"

#include "connector/api/configuration/ConfigurationServiceProvider.hpp"

namespace connector::configuration {

ConfigurationKeys::ConfigurationKeys() = default;

ConfigurationKeys::~ConfigurationKeys() = default;

} // namespace connector::configuration

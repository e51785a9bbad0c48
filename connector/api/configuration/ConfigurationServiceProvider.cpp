#include "connector/api/configuration/ConfigurationServiceProvider.hpp"

namespace connector::configuration {

ConfigurationServiceProvider::ConfigurationServiceProvider() = default;

ConfigurationServiceProvider::~ConfigurationServiceProvider() = default;

} // namespace connector::configuration

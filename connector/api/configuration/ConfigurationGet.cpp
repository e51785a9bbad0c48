#include "connector/api/configuration/ConfigurationGet.hpp"

#include "connector/api/configuration/ConfigurationServiceProvider.hpp"

namespace connector::configuration {

ConfigurationGet::ConfigurationGet(const std::string& key) : key(key) {}

ConfigurationGet::~ConfigurationGet() = default;

} // namespace connector::configuration

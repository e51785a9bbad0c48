#include "connector/api/configuration/ConfigurationSet.hpp"

#include "connector/api/configuration/ConfigurationServiceProvider.hpp"

namespace connector::configuration {

ConfigurationSet::ConfigurationSet(const std::string& key, const OptionValue& value, const std::string& source)
    : key(key), source(source), value(value)
{
}

ConfigurationSet::~ConfigurationSet() = default;

} // namespace connector::configuration

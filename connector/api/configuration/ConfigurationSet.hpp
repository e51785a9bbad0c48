#pragma once
// Asks the configuration service to set one option.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"
#include "connector/api/configuration/OptionValue.hpp"

#include <string>

namespace connector::configuration {

class VN_EXPORT ConfigurationServiceProvider;

class VN_EXPORT ConfigurationSet : public MessageAPI<ConfigurationSet, ConfigurationServiceProvider> {
public:
    // Note the order: key, value, source (the fields are key, source, value).
    ConfigurationSet(const std::string& key, const OptionValue& value, const std::string& source);
    ~ConfigurationSet() override;

    std::string key;
    std::string source;
    OptionValue value;
};

} // namespace connector::configuration

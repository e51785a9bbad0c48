#pragma once
// Asks the configuration service for one option.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"

#include <string>

namespace connector::configuration {

class VN_EXPORT ConfigurationServiceProvider;

class VN_EXPORT ConfigurationGet : public MessageAPI<ConfigurationGet, ConfigurationServiceProvider> {
public:
    explicit ConfigurationGet(const std::string& key);
    ~ConfigurationGet() override;

    std::string key;
};

} // namespace connector::configuration

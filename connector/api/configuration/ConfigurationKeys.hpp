#pragma once
// Asks the configuration service for the keys it holds.

#include "buildinfo/vn_export.hpp"
#include "connector/api/MessageAPI.hpp"

#include <string>

namespace connector::configuration {

class VN_EXPORT ConfigurationServiceProvider;

class VN_EXPORT ConfigurationKeys : public MessageAPI<ConfigurationKeys, ConfigurationServiceProvider> {
public:
    ConfigurationKeys();
    ~ConfigurationKeys() override;

    // Empty unless the sender assigns it.
    std::string text;
};

} // namespace connector::configuration

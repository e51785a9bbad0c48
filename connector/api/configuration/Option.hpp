#pragma once
// One configuration option: its dotted key (for example "connector.pairingKey.key"), the source that
// set the value, and the value.

#include "buildinfo/vn_export.hpp"
#include "connector/api/configuration/OptionValue.hpp"

#include <string>

namespace connector::configuration {

class VN_EXPORT Option {
public:
    // Note the order: key, source, value.
    Option(const std::string& key, const std::string& source, const OptionValue& value);

    friend bool operator==(const Option&, const Option&) = default;

    std::string key;
    std::string source;
    OptionValue value;
};

} // namespace connector::configuration

#pragma once
// The configuration service's answer to a keys request: the keys, ascending and without duplicates.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"

#include <set>
#include <string>

namespace connector::configuration {

class VN_EXPORT ConfigurationKeysResponse : public Message {
public:
    // Takes over the set; the caller's set is left empty.
    explicit ConfigurationKeysResponse(std::set<std::string>&& keys);
    ~ConfigurationKeysResponse() override;

    std::set<std::string> keys;
};

} // namespace connector::configuration

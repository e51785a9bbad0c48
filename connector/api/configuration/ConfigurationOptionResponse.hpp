#pragma once
// The configuration service's answer to a get or a set: the option concerned, if any.

#include "buildinfo/vn_export.hpp"
#include "connector/api/configuration/Option.hpp"
#include "platform/connector/Message.hpp"

#include <memory>

namespace connector::configuration {

class VN_EXPORT ConfigurationOptionResponse : public Message {
public:
    // No option.
    ConfigurationOptionResponse();
    // Holds its own copy of option.
    explicit ConfigurationOptionResponse(const Option& option);
    ~ConfigurationOptionResponse() override;

    std::unique_ptr<Option> option;
};

} // namespace connector::configuration

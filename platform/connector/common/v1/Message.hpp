#pragma once
// Second base of every versioned request and notification: the message identifier (empty when the
// message was built without one) and the version.

#include "platform/connector/common/v1/Version.hpp"

#include <string>

namespace connector::common::v1 {

class Message {
public:
    explicit Message(Version version);
    Message(const std::string& id, Version version);
    virtual ~Message();

    const std::string& id() const noexcept { return messageId; }
    Version version() const noexcept { return messageVersion; }

private:
    std::string messageId;
    Version messageVersion;
};

} // namespace connector::common::v1

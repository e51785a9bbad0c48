/*
 * Sets a message's identifier and version once, at construction; the one-argument form leaves the
 * identifier empty.
 */
#include "platform/connector/common/v1/Message.hpp"

namespace connector::common::v1 {

Message::Message(Version version) : messageVersion(version) {}

Message::Message(const std::string& id, Version version) : messageId(id), messageVersion(version) {}

Message::~Message() = default;

} // namespace connector::common::v1

#pragma once
// The payload of container requests and responses: per group name, the ordered list of that group's
// messages. "ClientType" is the group of the client-type message.

#include "platform/connector/Message.hpp"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace connector::container::v1 {

using GroupMap = std::unordered_map<std::string, std::vector<std::unique_ptr<Message>>>;

} // namespace connector::container::v1

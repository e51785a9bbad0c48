#pragma once
// The properties of a registered service, by key. The framework adds three of its own:
// "objectclass" (the interface identifiers, a std::vector<std::string>), "service.id" (long, in
// registration order) and, unless given, "service.ranking" (int 0; higher ranks first).

#include "platform/microservices/Any.hpp"

#include <map>
#include <string>

namespace us {

using ServiceProperties = std::map<std::string, Any>;

inline constexpr const char* objectClassProperty = "objectclass";
inline constexpr const char* serviceIdProperty = "service.id";
inline constexpr const char* serviceRankingProperty = "service.ranking";

} // namespace us

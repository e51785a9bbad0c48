#include "platform/microservices/Any.hpp"

#include <vector>

namespace us {

std::string Any::ToString() const
{
    if (const auto* text = std::any_cast<std::string>(&held)) {
        return *text;
    }
    if (const auto* number = std::any_cast<int>(&held)) {
        return std::to_string(*number);
    }
    if (const auto* number = std::any_cast<long>(&held)) {
        return std::to_string(*number);
    }
    if (const auto* flag = std::any_cast<bool>(&held)) {
        return *flag ? "true" : "false";
    }
    if (const auto* texts = std::any_cast<std::vector<std::string>>(&held)) {
        std::string joined;
        for (const auto& text : *texts) {
            if (!joined.empty()) {
                joined += ",";
            }
            joined += text;
        }
        return joined;
    }
    return "";
}

} // namespace us

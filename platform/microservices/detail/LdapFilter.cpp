/*
 * Parses one equality test and applies it to a service's properties. The constructor keeps a
 * lowercased key and the value as written; matches lowers each property name to compare it.
 */
#include "platform/microservices/detail/LdapFilter.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

namespace us::detail {

namespace {

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

LdapFilter::LdapFilter(const std::string& text) : source(text)
{
    if (text.empty()) {
        return;
    }
    const auto equals = text.find('=');
    // No special character may come before the closing parenthesis. "(Name=x)" gives key "name"
    // and value "x"; "(a=b=c)" splits at the first sign, giving "b=c".
    if (text.size() < 4 || text.front() != '(' || text.back() != ')' || equals == std::string::npos || equals == 1 ||
        text.find_first_of("()&|!<>~*", 1) != text.size() - 1) {
        throw std::invalid_argument("Unsupported service filter: " + text);
    }
    key = lowered(text.substr(1, equals - 1));
    value = text.substr(equals + 1, text.size() - equals - 2);
}

bool LdapFilter::matches(const ServiceProperties& properties) const
{
    if (source.empty()) {
        return true;
    }
    for (const auto& [name, property] : properties) {
        if (lowered(name) != key) {
            continue;
        }
        // Chosen by the property's type, not its key: one equal entry is enough.
        if (const auto* ids = any_cast<std::vector<std::string>>(&property)) {
            return std::find(ids->begin(), ids->end(), value) != ids->end();
        }
        return property.ToString() == value;
    }
    return false;
}

} // namespace us::detail

#pragma once
// The service filters the framework understands: empty (every service) or one equality test
// "(key=value)". The key is compared without regard to case; "objectclass" matches when any of
// the service's interface identifiers equals the value, any other key when the property's text
// (Any::ToString) does. Anything else is refused with std::invalid_argument.

#include "platform/microservices/ServiceProperties.hpp"

#include <string>

namespace us::detail {

class LdapFilter {
public:
    LdapFilter() = default;
    explicit LdapFilter(const std::string& text);

    bool matches(const ServiceProperties& properties) const;

    const std::string& text() const noexcept { return source; }

private:
    std::string source;
    std::string key;
    std::string value;
};

} // namespace us::detail

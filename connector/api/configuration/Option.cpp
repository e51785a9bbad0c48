#include "connector/api/configuration/Option.hpp"

namespace connector::configuration {

Option::Option(const std::string& key, const std::string& source, const OptionValue& value)
    : key(key), source(source), value(value)
{
}

} // namespace connector::configuration

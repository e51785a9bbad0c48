#include "connector/api/configuration/Configuration.hpp"

namespace connector::configuration {

Configuration::Configuration() = default;

Configuration::~Configuration() = default;

} // namespace connector::configuration

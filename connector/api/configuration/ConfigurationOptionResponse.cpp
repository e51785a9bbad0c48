#include "connector/api/configuration/ConfigurationOptionResponse.hpp"

namespace connector::configuration {

ConfigurationOptionResponse::ConfigurationOptionResponse() = default;

ConfigurationOptionResponse::ConfigurationOptionResponse(const Option& option) : option(std::make_unique<Option>(option)) {}

ConfigurationOptionResponse::~ConfigurationOptionResponse() = default;

} // namespace connector::configuration

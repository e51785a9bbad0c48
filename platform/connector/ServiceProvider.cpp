/*
 * Defines the provider base's destructor, which adds no work of its own.
 */
#include "platform/connector/ServiceProvider.hpp"

namespace connector {

ServiceProvider::~ServiceProvider() = default;

} // namespace connector

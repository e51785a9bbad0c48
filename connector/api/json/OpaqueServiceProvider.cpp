#include "connector/api/json/OpaqueServiceProvider.hpp"

namespace connector::json {

OpaqueServiceProvider::~OpaqueServiceProvider() = default;

} // namespace connector::json

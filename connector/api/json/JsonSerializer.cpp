#include "connector/api/json/JsonSerializer.hpp"

namespace connector::json {

JsonSerializer::~JsonSerializer() = default;

} // namespace connector::json

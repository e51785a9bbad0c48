#include "connector/api/json/JsonSerialization.hpp"

namespace connector::json {

JsonSerialization::~JsonSerialization() = default;

} // namespace connector::json

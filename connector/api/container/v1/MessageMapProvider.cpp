#include "connector/api/container/v1/MessageMapProvider.hpp"

namespace connector::container::v1 {

MessageMapProvider::MessageMapProvider() = default;

MessageMapProvider::~MessageMapProvider() = default;

} // namespace connector::container::v1

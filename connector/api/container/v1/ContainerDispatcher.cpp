#include "connector/api/container/v1/ContainerDispatcher.hpp"

namespace connector::container::v1 {

ContainerDispatcher::ContainerDispatcher() = default;

ContainerDispatcher::~ContainerDispatcher() = default;

} // namespace connector::container::v1

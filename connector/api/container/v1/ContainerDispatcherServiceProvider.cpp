#include "connector/api/container/v1/ContainerDispatcherServiceProvider.hpp"

namespace connector::container::v1 {

ContainerDispatcherServiceProvider::ContainerDispatcherServiceProvider() = default;

ContainerDispatcherServiceProvider::~ContainerDispatcherServiceProvider() = default;

} // namespace connector::container::v1

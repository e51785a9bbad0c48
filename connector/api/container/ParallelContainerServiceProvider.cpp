#include "connector/api/container/ParallelContainerServiceProvider.hpp"

namespace connector::container {

ParallelContainerServiceProvider::ParallelContainerServiceProvider() = default;

ParallelContainerServiceProvider::~ParallelContainerServiceProvider() = default;

} // namespace connector::container

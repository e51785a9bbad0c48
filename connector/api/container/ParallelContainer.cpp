#include "connector/api/container/ParallelContainer.hpp"

#include "connector/api/container/ParallelContainerServiceProvider.hpp"

#include <utility>

namespace connector::container {

ParallelContainer::ParallelContainer(std::vector<std::unique_ptr<Message>>&& taken) : messages(std::move(taken))
{
    taken.clear();
}

ParallelContainer::~ParallelContainer() = default;

} // namespace connector::container

#include "connector/api/container/SequenceContainer.hpp"

#include "connector/api/container/SequenceContainerServiceProvider.hpp"

#include <utility>

namespace connector::container {

SequenceContainer::SequenceContainer(std::vector<std::unique_ptr<Message>>&& taken) : messages(std::move(taken))
{
    taken.clear();
}

SequenceContainer::~SequenceContainer() = default;

} // namespace connector::container

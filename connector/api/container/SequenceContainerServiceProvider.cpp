#include "connector/api/container/SequenceContainerServiceProvider.hpp"

namespace connector::container {

SequenceContainerServiceProvider::SequenceContainerServiceProvider() = default;

SequenceContainerServiceProvider::~SequenceContainerServiceProvider() = default;

} // namespace connector::container

/*
 * Counts the open scopes whose condition was true in one atomic counter.
 */
#include "platform/blockdiagram/diagramgraph/ConditionalHierarchyTransactionWrapper.hpp"

#include <atomic>

namespace {

std::atomic<int> gOpen{0};

} // namespace

ConditionalHierarchyTransactionWrapper::ConditionalHierarchyTransactionWrapper(bool condition) noexcept
    : mOpen(condition)
{
    if (mOpen) {
        ++gOpen;
    }
}

ConditionalHierarchyTransactionWrapper::~ConditionalHierarchyTransactionWrapper()
{
    // The condition kept from construction decides here too, so each decrement matches an earlier
    // increment.
    if (mOpen) {
        --gOpen;
    }
}

int ConditionalHierarchyTransactionWrapper::openCount() noexcept
{
    return gOpen.load();
}

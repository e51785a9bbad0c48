/*
 * Holds one lazily made instance in a function-local pointer; instance() returns the holder
 * itself, so call it only with the mutex held.
 */
#include "platform/connector/common/TickManager.hpp"

#include <atomic>
#include <memory>
#include <mutex>

namespace connector::common {

namespace {

std::mutex mutex;
std::unique_ptr<TickManager>& instance()
{
    static std::unique_ptr<TickManager> made;
    return made;
}
std::atomic<std::size_t> destroyed{0};

} // namespace

TickManager& TickManager::getInstance()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!instance()) {
        instance().reset(new TickManager());
    }
    return *instance();
}

void TickManager::destructInstance()
{
    // Declared outside the locked block so that the object is destroyed after the lock is
    // released. References obtained from getInstance dangle from then on.
    std::unique_ptr<TickManager> gone;
    {
        std::lock_guard<std::mutex> lock(mutex);
        gone = std::move(instance());
    }
    ++destroyed;
}

std::size_t TickManager::destructions()
{
    return destroyed.load();
}

bool TickManager::hasInstance()
{
    std::lock_guard<std::mutex> lock(mutex);
    return instance() != nullptr;
}

} // namespace connector::common

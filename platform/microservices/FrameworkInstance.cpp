/*
 * Keeps one process-wide shared pointer to the framework behind a mutex; creating and releasing
 * swap it under the lock but drop the old pointer after unlocking.
 */
#include "platform/microservices/FrameworkInstance.hpp"

#include <mutex>
#include <utility>

namespace foundation::cppmicroservices {

namespace {

std::mutex& instanceMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<us::Framework>& instance()
{
    static std::shared_ptr<us::Framework> framework;
    return framework;
}

} // namespace

std::shared_ptr<us::Framework> getFramework()
{
    std::lock_guard<std::mutex> lock(instanceMutex());
    return instance();
}

std::shared_ptr<us::Framework> createFramework()
{
    auto created = std::make_shared<us::Framework>();
    std::shared_ptr<us::Framework> previous;
    {
        std::lock_guard<std::mutex> lock(instanceMutex());
        previous = std::exchange(instance(), created);
    }
    return created;
}

void releaseFramework()
{
    // Declared before the lock, so it is destroyed after the unlock: stopping bundles may run code
    // that calls getFramework, which would deadlock on a held mutex.
    std::shared_ptr<us::Framework> previous;
    std::lock_guard<std::mutex> lock(instanceMutex());
    previous = std::exchange(instance(), nullptr);
}

} // namespace foundation::cppmicroservices

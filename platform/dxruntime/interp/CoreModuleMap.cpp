/*
 * Keeps a factory and a call count per key in one table behind a mutex.
 */
#include "platform/dxruntime/interp/CoreModuleMap.hpp"

#include <map>
#include <mutex>

namespace {

std::mutex gMutex;

struct Entry {
    CoreModuleMap::Factory factory;
    int invocations = 0;
};

std::map<std::string, Entry>& entries()
{
    static std::map<std::string, Entry> table;
    return table;
}

} // namespace

void* CoreModuleMap::loadAndInvokeFactory(const std::string& key)
{
    // The factory is copied under the lock and run after it is released, so it may itself call
    // into this map without deadlock.
    Factory factory;
    {
        std::lock_guard lock(gMutex);
        // Creates the entry if needed, so calls for unknown keys are counted too.
        Entry& entry = entries()[key];
        ++entry.invocations;
        factory = entry.factory;
    }
    return factory ? factory() : nullptr;
}

void CoreModuleMap::registerFactory(const std::string& key, Factory factory)
{
    std::lock_guard lock(gMutex);
    entries()[key].factory = std::move(factory);
}

void CoreModuleMap::unregisterFactory(const std::string& key)
{
    std::lock_guard lock(gMutex);
    // Empties the factory but keeps the entry, and with it the count.
    entries()[key].factory = nullptr;
}

int CoreModuleMap::invocationCount(const std::string& key)
{
    std::lock_guard lock(gMutex);
    const auto it = entries().find(key);
    return it == entries().end() ? 0 : it->second.invocations;
}

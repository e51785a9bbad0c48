#include "platform/dxruntime/services/ShutdownRegistry.hpp"

#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<ShutdownObject*> objects;

    ~Registry()
    {
        for (ShutdownObject* object : objects) {
            delete object;
        }
    }
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

std::vector<ShutdownObject*> takeAll()
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return std::exchange(r.objects, {});
}

} // namespace

void ShutdownRegistry::RegisterObject(ShutdownObject* object)
{
    if (object == nullptr) {
        throw std::invalid_argument("Cannot register an empty shutdown object.");
    }
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.objects.push_back(object);
}

void ShutdownRegistry::runShutdown()
{
    // The objects run without the registry's lock: a shutdown may register or look up others.
    std::vector<ShutdownObject*> objects = takeAll();
    std::exception_ptr first;
    for (ShutdownObject* object : objects) {
        try {
            object->shutdown();
        } catch (...) {
            if (!first) {
                first = std::current_exception();
            }
        }
    }
    for (ShutdownObject* object : objects) {
        delete object;
    }
    if (first) {
        std::rethrow_exception(first);
    }
}

std::vector<std::string> ShutdownRegistry::registeredNames()
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::vector<std::string> names;
    for (const ShutdownObject* object : r.objects) {
        names.push_back(object->name());
    }
    return names;
}

void ShutdownRegistry::clear()
{
    for (ShutdownObject* object : takeAll()) {
        delete object;
    }
}

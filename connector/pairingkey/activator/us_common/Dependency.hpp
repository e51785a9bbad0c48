#pragma once
// A dependency that also gets its service: the best-ranked one registered under T's identifier at
// the moment of the get. Watched inside a watcher; unwatched inside a service constructor or a
// lifecycle, where only get and unget are used.

#include "connector/pairingkey/activator/us_common/WatchableDependency.hpp"
#include "platform/microservices/BundleContext.hpp"
#include "platform/microservices/ServiceReference.hpp"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace connector::us_common {

template <class T>
class Dependency : public WatchableDependency<T> {
public:
    Dependency() = default;
    Dependency(const Dependency& other) : WatchableDependency<T>(other)
    {
        std::lock_guard<std::recursive_mutex> lock(other.dependencyLock);
        reference = other.reference;
    }
    Dependency& operator=(const Dependency&) = delete;

    // The service, never empty: std::runtime_error "Expected service to exist but it doesn't: "
    // and T's type name when none is registered.
    std::shared_ptr<T> get(us::BundleContext* context)
    {
        std::lock_guard<std::recursive_mutex> lock(this->dependencyLock);
        reference = context->template GetServiceReference<T>();
        if (reference) {
            if (auto service = context->GetService(reference)) {
                return service;
            }
            reference = us::ServiceReference<T>();
        }
        throw std::runtime_error(std::string("Expected service to exist but it doesn't: ") + typeid(T).name());
    }

    // Forgets the reference; the service goes with the last pointer that get returned.
    void unget(us::BundleContext*)
    {
        std::lock_guard<std::recursive_mutex> lock(this->dependencyLock);
        reference = us::ServiceReference<T>();
    }

private:
    us::ServiceReference<T> reference;
};

} // namespace connector::us_common

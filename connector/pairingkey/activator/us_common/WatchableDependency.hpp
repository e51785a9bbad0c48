#pragma once
// Follows the services registered under T's interface identifier and tells its callback each time
// whether any is left changes. The services are followed by identity (an event that races the
// first look-up is not counted twice); serviceCount is how many are registered as last seen.
//
// The lock is held while the callback runs. Unwatching removes the listener after releasing it:
// removal waits for an event being delivered on another thread, and that delivery may be waiting
// for this lock. An event that arrives after unwatch is ignored.

#include "platform/microservices/BundleContext.hpp"
#include "platform/microservices/ServiceEvent.hpp"
#include "platform/microservices/ServiceInterface.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>

namespace connector::us_common {

template <class T>
class WatchableDependency {
public:
    using Callback = std::function<void()>;

    WatchableDependency() = default;

    // Copies are made of dependencies that are not watching: the copy does not watch either.
    WatchableDependency(const WatchableDependency& other)
    {
        std::lock_guard<std::recursive_mutex> lock(other.dependencyLock);
        available.store(other.available.load());
        serviceCount = other.serviceCount;
        callback = other.callback;
    }
    WatchableDependency& operator=(const WatchableDependency&) = delete;

    ~WatchableDependency()
    {
        try {
            unwatch();
        } catch (...) {
            // A callback that fails while its dependency goes has no one to tell.
        }
    }

    void watch(us::BundleContext* bundleContext, const Callback& onChange)
    {
        std::lock_guard<std::recursive_mutex> lock(dependencyLock);
        context = bundleContext;
        callback = onChange;
        // Listening first: a service registered meanwhile is in the look-up, its event, or both.
        context->AddServiceListener(this, &WatchableDependency::serviceChanged,
                                    "(objectclass=" + us::interfaceId<T>() + ")");
        services.clear();
        for (const auto& reference : context->GetServiceReferences(us::interfaceId<T>())) {
            services.insert(reference.GetServiceId());
        }
        serviceCount = services.size();
        available.store(!services.empty());
        if (!services.empty()) {
            callback();
        }
    }

    void unwatch()
    {
        us::BundleContext* watched = nullptr;
        {
            std::lock_guard<std::recursive_mutex> lock(dependencyLock);
            available.store(false);
            if (callback) {
                Callback last = std::move(callback);
                callback = nullptr;
                last();
            }
            watched = context;
            context = nullptr;
        }
        if (watched != nullptr) {
            watched->RemoveServiceListener(this, &WatchableDependency::serviceChanged);
        }
    }

    void serviceChanged(const us::ServiceEvent& event)
    {
        std::lock_guard<std::recursive_mutex> lock(dependencyLock);
        if (context == nullptr) {
            return;
        }
        const long id = event.GetServiceReference().GetServiceId();
        switch (event.GetType()) {
        case us::ServiceEvent::SERVICE_REGISTERED:
            if (services.insert(id).second) {
                serviceCount = services.size();
                if (serviceCount == 1) {
                    available.store(true);
                    callback();
                }
            }
            break;
        case us::ServiceEvent::SERVICE_UNREGISTERING:
            if (services.erase(id) != 0) {
                serviceCount = services.size();
                if (serviceCount == 0) {
                    available.store(false);
                    callback();
                }
            }
            break;
        default:
            break;
        }
    }

    // Read by a watcher's decision without the lock.
    bool isAvailable() const noexcept { return available.load(); }

    std::uint64_t count() const
    {
        std::lock_guard<std::recursive_mutex> lock(dependencyLock);
        return serviceCount;
    }

protected:
    std::atomic<bool> available{false};
    mutable std::recursive_mutex dependencyLock;
    us::BundleContext* context = nullptr;
    std::uint64_t serviceCount = 0;
    Callback callback;
    std::set<long> services;
};

} // namespace connector::us_common

#pragma once
// A watcher of one dependency. A service whose dependency is present is registered before the
// constructor returns.

#include "connector/pairingkey/activator/us_common/Watcher.hpp"
#include "platform/microservices/BundleContext.hpp"

#include <mutex>

namespace connector::us_common {

template <class R, class D1>
class Watcher1 final : public Watcher {
public:
    Watcher1(us::BundleContext* bundleContext, const R& serviceRegistration, const D1& first)
        : context(bundleContext), registration(serviceRegistration), dependency1(first)
    {
        dependency1.watch(context, [this] { decide(); });
    }

    // Not under the watcher's lock: unwatching takes the dependency's lock, then (through the
    // decision) this one.
    ~Watcher1() override { dependency1.unwatch(); }

    bool isStarted()
    {
        std::lock_guard<std::recursive_mutex> lock(watcherLock);
        return started;
    }
    R& serviceRegistration() noexcept { return registration; }
    D1& firstDependency() noexcept { return dependency1; }

private:
    void decide()
    {
        std::lock_guard<std::recursive_mutex> lock(watcherLock);
        if (dependency1.isAvailable()) {
            if (!started) {
                started = true;
                registration.start(context);
            }
        } else if (started) {
            started = false;
            registration.stop(context);
        }
    }

    us::BundleContext* context;
    bool started = false;
    R registration;
    D1 dependency1;
};

} // namespace connector::us_common

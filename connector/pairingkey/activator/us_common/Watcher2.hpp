#pragma once
// A watcher of two dependencies. The decision reads the other dependency's availability without
// its lock: taking it there would reverse the lock order (dependency, then watcher).

#include "connector/pairingkey/activator/us_common/Watcher.hpp"
#include "platform/microservices/BundleContext.hpp"

#include <mutex>

namespace connector::us_common {

template <class R, class D1, class D2>
class Watcher2 final : public Watcher {
public:
    Watcher2(us::BundleContext* bundleContext, const R& serviceRegistration, const D1& first, const D2& second)
        : context(bundleContext), registration(serviceRegistration), dependency1(first), dependency2(second)
    {
        dependency1.watch(context, [this] { decide(); });
        dependency2.watch(context, [this] { decide(); });
    }

    // The first unwatch stops a started registration; the second finds it stopped.
    ~Watcher2() override
    {
        dependency1.unwatch();
        dependency2.unwatch();
    }

    bool isStarted()
    {
        std::lock_guard<std::recursive_mutex> lock(watcherLock);
        return started;
    }
    R& serviceRegistration() noexcept { return registration; }
    D1& firstDependency() noexcept { return dependency1; }
    D2& secondDependency() noexcept { return dependency2; }

private:
    void decide()
    {
        std::lock_guard<std::recursive_mutex> lock(watcherLock);
        if (dependency1.isAvailable() && dependency2.isAvailable()) {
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
    D2 dependency2;
};

} // namespace connector::us_common

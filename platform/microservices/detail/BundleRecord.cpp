/*
 * Drives a bundle's activator through start and stop. start hands the library its context, runs
 * the activator and only then marks the bundle active; stop clears that mark first, and drops the
 * bundle's listeners and services even when the activator throws. Both hold the recursive
 * lifecycle mutex throughout, so an activator may ask for its own bundle's state.
 */
#include "platform/microservices/detail/BundleRecord.hpp"

#include "platform/microservices/BundleActivator.hpp"
#include "platform/microservices/BundleContext.hpp"
#include "platform/microservices/detail/FrameworkCore.hpp"

#include <utility>

namespace us::detail {

// The mutex and the state are declared after the context and so are built later: the context's
// constructor must not call state().
BundleRecord::BundleRecord(FrameworkCore& framework, long bundleId, std::string bundleName, std::string bundleLocation)
    : id(bundleId), name(std::move(bundleName)), location(std::move(bundleLocation)), core(framework),
      ownContext(std::make_unique<BundleContext>(framework, *this))
{
}

BundleRecord::~BundleRecord() = default;

Bundle::State BundleRecord::state() const
{
    std::lock_guard<std::recursive_mutex> lock(lifecycleMutex);
    return current;
}

void BundleRecord::start()
{
    std::lock_guard<std::recursive_mutex> lock(lifecycleMutex);
    if (current == Bundle::STATE_ACTIVE) {
        return;
    }
    if (activatorInstance != nullptr) {
        if (contextSetter != nullptr) {
            contextSetter(context());
        }
        try {
            activatorInstance()->Start(context());
        } catch (...) {
            // A bundle whose start failed is not active: what it did so far goes.
            core.removeListenersOf(*this);
            core.unregisterServicesOf(*this);
            if (contextSetter != nullptr) {
                contextSetter(nullptr);
            }
            throw;
        }
    }
    current = Bundle::STATE_ACTIVE;
}

void BundleRecord::stop()
{
    std::lock_guard<std::recursive_mutex> lock(lifecycleMutex);
    if (current != Bundle::STATE_ACTIVE) {
        return;
    }
    // Set before the activator runs, so a nested stop() returns at once.
    current = Bundle::STATE_INSTALLED;
    std::exception_ptr failure;
    if (activatorInstance != nullptr) {
        try {
            activatorInstance()->Stop(context());
        } catch (...) {
            // Held back until the clean-up below is done.
            failure = std::current_exception();
        }
    }
    core.removeListenersOf(*this);
    core.unregisterServicesOf(*this);
    if (contextSetter != nullptr) {
        contextSetter(nullptr);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace us::detail

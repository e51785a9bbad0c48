/*
 * Feeds one list of references from two sources, an initial look-up and listener events, under a
 * recursive mutex. Open fills the list, serviceChanged keeps it current and Close empties it.
 * GetService scans it on each call, so a changed ranking counts without any re-sorting. The
 * context is held as a raw pointer and must outlive the tracker, whose destructor still uses it
 * when open.
 */
#pragma once
// Follows the services of one interface identifier from Open to Close and hands out the
// best-ranked one. The tracked set is kept by service, so an event that races the first look-up
// is counted once.

#include "platform/microservices/BundleContext.hpp"
#include "platform/microservices/ServiceEvent.hpp"
#include "platform/microservices/ServiceReference.hpp"

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace us {

template <class T>
class ServiceTracker {
public:
    ServiceTracker(BundleContext* context, const std::string& interfaceId) : context(context), id(interfaceId)
    {
        if (context == nullptr) {
            throw std::invalid_argument("A service tracker needs a bundle context.");
        }
    }
    // The listener is registered with this object's address, so a copy would not receive events of
    // its own.
    ServiceTracker(const ServiceTracker&) = delete;
    ServiceTracker& operator=(const ServiceTracker&) = delete;
    ~ServiceTracker() { Close(); }

    void Open()
    {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        if (open) {
            return;
        }
        open = true;
        // Listening starts before the look-up; the other way round, a service registered in
        // between would be missed.
        context->AddServiceListener(this, &ServiceTracker::serviceChanged, "(objectclass=" + id + ")");
        for (auto& reference : context->GetServiceReferences(id)) {
            add(reference);
        }
    }

    void Close()
    {
        {
            std::lock_guard<std::recursive_mutex> lock(mutex);
            if (!open) {
                return;
            }
            // Marked closed before the listener is removed, so an event that still arrives in
            // between is ignored and adds nothing to the cleared list.
            open = false;
            tracked.clear();
        }
        // Not under the lock: removing waits for an event being delivered to this tracker.
        context->RemoveServiceListener(this, &ServiceTracker::serviceChanged);
    }

    bool IsEmpty() const
    {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        return tracked.empty();
    }

    std::size_t Size() const
    {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        return tracked.size();
    }

    // The best-ranked tracked service; empty when nothing is tracked.
    std::shared_ptr<T> GetService() const
    {
        ServiceReference<T> best;
        {
            std::lock_guard<std::recursive_mutex> lock(mutex);
            for (const auto& reference : tracked) {
                // Equal rankings go to the lower id, the earlier registration. With ids 4, 7 and 9
                // ranked 0, 5 and 5, 7 replaces 4 and 9 loses the tie.
                if (!best || reference.GetRanking() > best.GetRanking() ||
                    (reference.GetRanking() == best.GetRanking() && reference.GetServiceId() < best.GetServiceId())) {
                    best = reference;
                }
            }
        }
        // Called after the lock is released, because getting a service may run a factory's code.
        return best ? context->GetService(best) : nullptr;
    }

private:
    void serviceChanged(const ServiceEvent& event)
    {
        std::lock_guard<std::recursive_mutex> lock(mutex);
        if (!open) {
            return;
        }
        if (event.GetType() == ServiceEvent::SERVICE_REGISTERED || event.GetType() == ServiceEvent::SERVICE_MODIFIED) {
            add(event.GetServiceReference());
        } else {
            // SERVICE_UNREGISTERING and SERVICE_MODIFIED_ENDMATCH both lead here; erasing a
            // service that is not tracked does nothing.
            const auto& gone = event.GetServiceReference();
            tracked.erase(std::remove_if(tracked.begin(), tracked.end(),
                                         [&](const ServiceReference<T>& reference) { return reference == gone; }),
                          tracked.end());
        }
    }

    void add(const ServiceReferenceBase& reference)
    {
        // A registered or modified event can be handled after another thread's unregistering
        // event; adding the service then would leave an entry with no further event to remove it.
        if (!reference.IsRegistered()) {
            return;
        }
        if (std::find(tracked.begin(), tracked.end(), reference) == tracked.end()) {
            tracked.emplace_back(reference);
        }
    }

    BundleContext* const context;
    const std::string id;
    mutable std::recursive_mutex mutex;
    bool open = false;
    std::vector<ServiceReference<T>> tracked;
};

} // namespace us

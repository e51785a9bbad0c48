/*
 * Keeps the registry of bundles, services and listeners, and carries each service change to the
 * listeners it concerns. A change is made under the registry mutex, which also covers picking the
 * matching listeners; they are called after unlocking, since they may call back. Services made by
 * a factory take a second path: getService records one use per bundle in the service's record, and
 * that use ends when the last handed-out copy goes or the service is unregistered. Where both
 * locks are needed, the record's factoryMutex is taken first and the registry mutex inside it.
 */
#include "platform/microservices/detail/FrameworkCore.hpp"

#include "platform/microservices/ServiceRegistrationBase.hpp"
#include "platform/microservices/detail/BundleRecord.hpp"
#include "platform/microservices/detail/ListenerEntry.hpp"
#include "platform/microservices/detail/ServiceRecord.hpp"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <utility>

namespace us::detail {

namespace {

// A ranking counts only when it is stored as an int: one given as a string or a long ranks as 0,
// like a missing one.
int rankingOf(const ServiceProperties& properties)
{
    auto found = properties.find(serviceRankingProperty);
    if (found == properties.end()) {
        return 0;
    }
    if (const auto* rank = any_cast<int>(&found->second)) {
        return *rank;
    }
    return 0;
}

// A failing listener does not stop the others, nor the change that caused the event.
void report(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        std::cerr << "Service listener failed: " << error.what() << std::endl;
    } catch (...) {
        std::cerr << "Service listener failed." << std::endl;
    }
}

} // namespace

FrameworkCore::FrameworkCore() = default;

FrameworkCore::~FrameworkCore() = default;

std::shared_ptr<BundleRecord> FrameworkCore::addBundle(const std::string& name, const std::string& location)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Ids count up from 0 in the order of adding. The record must be owned by a shared_ptr,
    // because registerService takes a weak pointer from it.
    auto bundle = std::make_shared<BundleRecord>(*this, nextBundleId++, name, location);
    bundleList.push_back(bundle);
    return bundle;
}

std::shared_ptr<BundleRecord> FrameworkCore::bundleAt(const std::string& location) const
{
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& bundle : bundleList) {
        // Bundles without a location are never found here, so several of them can exist side by
        // side.
        if (!location.empty() && bundle->location == location) {
            return bundle;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<BundleRecord>> FrameworkCore::bundles() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return bundleList;
}

std::shared_ptr<ServiceRecord> FrameworkCore::registerService(BundleRecord& owner, const InterfaceMapConstPtr& map,
                                                              const ServiceProperties& properties)
{
    if (!map || map->empty()) {
        throw std::invalid_argument("A service needs at least one interface.");
    }
    auto service = std::make_shared<ServiceRecord>();
    if (auto factory = map->find(serviceFactoryKey); factory != map->end()) {
        // The cast is not checked at run time: whatever is stored under serviceFactoryKey must
        // really be a ServiceFactory.
        service->factory = std::static_pointer_cast<ServiceFactory>(factory->second);
    }
    for (const auto& [id, object] : *map) {
        if (id == serviceFactoryKey) {
            continue;
        }
        // With a factory the objects may be null, since getService then asks the factory and not
        // this map. A map with the factory key and a null "IFoo" registers "IFoo"; one with the
        // factory key alone is refused below.
        if (!service->factory && !object) {
            throw std::invalid_argument("The service object for " + id + " is empty.");
        }
        service->interfaces.push_back(id);
    }
    if (service->interfaces.empty()) {
        throw std::invalid_argument("A service needs at least one interface.");
    }
    service->map = map;
    service->core = this;
    service->owner = owner.weak_from_this();

    std::vector<std::shared_ptr<ListenerEntry>> told;
    {
        std::lock_guard<std::mutex> lock(mutex);
        service->id = nextServiceId++;
        service->properties = properties;
        // Written after the caller's properties are copied, so values the caller gave for these
        // two keys are replaced.
        service->properties[objectClassProperty] = service->interfaces;
        service->properties[serviceIdProperty] = service->id;
        if (service->properties.find(serviceRankingProperty) == service->properties.end()) {
            service->properties[serviceRankingProperty] = 0;
        }
        services.push_back(service);
        // Chosen under the same lock that adds the service: a listener added earlier is told if
        // its filter matches, and one added later can already find the service by look-up.
        told = listenersMatching(service->properties);
    }
    deliver(told, ServiceEvent(ServiceEvent::SERVICE_REGISTERED, ServiceReferenceBase(service)));
    return service;
}

void FrameworkCore::unregisterService(const std::shared_ptr<ServiceRecord>& service)
{
    std::vector<std::shared_ptr<ListenerEntry>> told;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!service || !service->registered) {
            throw std::logic_error("The service registration is not valid.");
        }
        // Gone from look-ups before the event: a listener that looks again finds it no more.
        service->registered = false;
        // The registered flag and the place in this list change together under the mutex, so the
        // search cannot miss and erase gets a valid position.
        services.erase(std::find(services.begin(), services.end(), service));
        told = listenersMatching(service->properties);
    }
    // Sent before the factory results are given back, so a listener can still let go of what it
    // holds while that is usable.
    deliver(told, ServiceEvent(ServiceEvent::SERVICE_UNREGISTERING, ServiceReferenceBase(service)));

    // Every bundle still using a factory's service has it released.
    std::map<long, ServiceRecord::Use> uses;
    {
        std::lock_guard<std::mutex> lock(service->factoryMutex);
        // Emptying the record's map first makes a later released() find nothing and return, so no
        // use is given back twice. The local map outlives the lock, so the results and bundles it
        // holds are let go after unlocking.
        uses.swap(service->uses);
        for (auto& [consumer, use] : uses) {
            try {
                service->factory->UngetService(Bundle(use.consumer), ServiceRegistrationBase(service), use.result);
            } catch (...) {
                report(std::current_exception());
            }
        }
    }
}

void FrameworkCore::setProperties(const std::shared_ptr<ServiceRecord>& service, const ServiceProperties& properties)
{
    std::vector<std::shared_ptr<ListenerEntry>> modified;
    std::vector<std::shared_ptr<ListenerEntry>> ended;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!service || !service->registered) {
            throw std::logic_error("The service registration is not valid.");
        }
        // The new properties replace the old set and are not merged into it: a key left out is
        // gone. Only the interfaces and the id are carried over, and a ranking of 5 that is not
        // repeated falls back to 0.
        ServiceProperties next = properties;
        for (const char* own : {objectClassProperty, serviceIdProperty}) {
            next[own] = service->properties[own];
        }
        if (next.find(serviceRankingProperty) == next.end()) {
            next[serviceRankingProperty] = 0;
        }
        for (const auto& listener : listeners) {
            // Each filter is tried on the old and the new properties. For "(color=red)", a change
            // from blue to red or from red to red gives a modified event, red to blue gives an
            // end-match event, and blue to green gives none.
            const bool before = listener->filter.matches(service->properties);
            const bool after = listener->filter.matches(next);
            if (after) {
                modified.push_back(listener);
            } else if (before) {
                ended.push_back(listener);
            }
        }
        service->properties = std::move(next);
    }
    deliver(modified, ServiceEvent(ServiceEvent::SERVICE_MODIFIED, ServiceReferenceBase(service)));
    deliver(ended, ServiceEvent(ServiceEvent::SERVICE_MODIFIED_ENDMATCH, ServiceReferenceBase(service)));
}

bool FrameworkCore::isRegistered(const ServiceRecord& service) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return service.registered;
}

ServiceProperties FrameworkCore::propertiesOf(const ServiceRecord& service) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return service.properties;
}

std::vector<std::shared_ptr<ServiceRecord>> FrameworkCore::findServices(const std::string& interfaceId,
                                                                        const LdapFilter& filter) const
{
    std::vector<std::pair<int, std::shared_ptr<ServiceRecord>>> found;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& service : services) {
            const bool offers = interfaceId.empty() ||
                                std::find(service->interfaces.begin(), service->interfaces.end(), interfaceId) !=
                                    service->interfaces.end();
            if (offers && filter.matches(service->properties)) {
                found.emplace_back(rankingOf(service->properties), service);
            }
        }
    }
    // Higher ranking first, then the lower id, so the older service wins a tie: ids 1, 2, 3 with
    // rankings 0, 5, 0 come out as 2, 1, 3. The rankings were copied under the lock, so the sort
    // runs without it.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second->id < b.second->id;
    });
    std::vector<std::shared_ptr<ServiceRecord>> ordered;
    ordered.reserve(found.size());
    for (auto& entry : found) {
        ordered.push_back(std::move(entry.second));
    }
    return ordered;
}

// An ordinary service gives every consumer its registered map. A factory's service gives each
// bundle its own result, shared by that bundle's later calls for as long as a copy is alive. Null
// means a missing argument, an unregistered service or a factory that returned nothing.
InterfaceMapConstPtr FrameworkCore::getService(const std::shared_ptr<BundleRecord>& consumer,
                                               const std::shared_ptr<ServiceRecord>& service)
{
    if (!service || !consumer) {
        return nullptr;
    }
    if (!service->factory) {
        return isRegistered(*service) ? service->map : nullptr;
    }

    std::lock_guard<std::mutex> lock(service->factoryMutex);
    // Tested only once factoryMutex is held. Unregistration clears the flag before it takes this
    // mutex to collect the uses, so a call that passes here stores its use in time to be
    // collected.
    if (!isRegistered(*service)) {
        return nullptr;
    }
    auto found = service->uses.find(consumer->id);
    if (found != service->uses.end()) {
        if (auto handed = found->second.handed.lock()) {
            return handed;
        }
        // Its last copy is going on another thread right now: release that use before the next.
        ServiceRecord::Use old = std::move(found->second);
        service->uses.erase(found);
        service->factory->UngetService(Bundle(old.consumer), ServiceRegistrationBase(service), old.result);
    }

    InterfaceMapConstPtr result = service->factory->GetService(Bundle(consumer), ServiceRegistrationBase(service));
    if (!result) {
        return nullptr;
    }
    // Tells this use from an earlier one of the same bundle. Say the last copy of use 1 goes, but
    // another thread gets the service before the deleter has the lock: that call gives use 1 back
    // and stores use 2. The deleter, still carrying 1, then finds 2 and leaves it alone.
    const std::uint64_t generation = ++service->nextGeneration;
    std::weak_ptr<ServiceRecord> weakService = service;
    const long consumerId = consumer->id;
    // Keeps the result alive; the last copy going releases the use.
    std::shared_ptr<const InterfaceMap> handed(result.get(), [weakService, consumerId, generation,
                                                              result](const InterfaceMap*) mutable {
        // The weak pointer in uses can keep this deleter in memory after it has run, so its own
        // hold on the result is dropped here and the recorded use keeps the result until it is
        // given back.
        result.reset();
        released(weakService, consumerId, generation);
    });
    service->uses[consumerId] = ServiceRecord::Use{handed, result, consumer, generation};
    return handed;
}

void FrameworkCore::released(const std::weak_ptr<ServiceRecord>& weakService, long consumer, std::uint64_t generation)
{
    auto service = weakService.lock();
    if (!service) {
        return;
    }
    std::lock_guard<std::mutex> lock(service->factoryMutex);
    auto found = service->uses.find(consumer);
    if (found == service->uses.end() || found->second.generation != generation) {
        // Already released: by the unregistration, or by a later get of the same bundle.
        return;
    }
    ServiceRecord::Use use = std::move(found->second);
    service->uses.erase(found);
    // This runs inside a shared_ptr deleter, on whichever thread drops the last copy, so an
    // exception must not leave it.
    try {
        service->factory->UngetService(Bundle(use.consumer), ServiceRegistrationBase(service), use.result);
    } catch (...) {
        report(std::current_exception());
    }
}

void FrameworkCore::addListener(std::shared_ptr<ListenerEntry> listener)
{
    // Duplicates are not looked for, and services registered before this point cause no event for
    // the new listener.
    std::lock_guard<std::mutex> lock(mutex);
    listeners.push_back(std::move(listener));
}

void FrameworkCore::removeListener(const BundleRecord& owner, const void* receiver, const std::string& key)
{
    std::shared_ptr<ListenerEntry> removed;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = std::find_if(listeners.begin(), listeners.end(), [&](const auto& listener) {
            return listener->owner == &owner && listener->receiver == receiver && listener->memberKey == key;
        });
        if (found == listeners.end()) {
            return;
        }
        removed = std::move(*found);
        listeners.erase(found);
    }
    // Waits for calls on other threads, so it must come after unlocking: such a call may itself be
    // waiting for the registry mutex.
    removed->retire();
}

void FrameworkCore::removeListenersOf(const BundleRecord& owner)
{
    std::vector<std::shared_ptr<ListenerEntry>> removed;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Stable, so the remaining listeners keep the order in which events reach them.
        auto kept = std::stable_partition(listeners.begin(), listeners.end(),
                                          [&](const auto& listener) { return listener->owner != &owner; });
        removed.assign(kept, listeners.end());
        listeners.erase(kept, listeners.end());
    }
    for (const auto& listener : removed) {
        listener->retire();
    }
}

void FrameworkCore::unregisterServicesOf(const BundleRecord& owner)
{
    // Collected first, because unregisterService locks the same mutex and changes the list being
    // walked.
    std::vector<std::shared_ptr<ServiceRecord>> owned;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& service : services) {
            if (service->owner.lock().get() == &owner) {
                owned.push_back(service);
            }
        }
    }
    // Newest first, so a service goes before the ones its bundle registered earlier: ids 4, 6, 9
    // go as 9, 6, 4.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        try {
            unregisterService(*it);
        } catch (const std::logic_error&) {
            // Unregistered meanwhile by its owner.
        }
    }
}

void FrameworkCore::deliver(const std::vector<std::shared_ptr<ListenerEntry>>& told, const ServiceEvent& event)
{
    // Listeners run one after the other on the calling thread. One that was removed after the list
    // was made is skipped by invoke.
    for (const auto& listener : told) {
        try {
            listener->invoke(event);
        } catch (...) {
            report(std::current_exception());
        }
    }
}

std::vector<std::shared_ptr<ListenerEntry>> FrameworkCore::listenersMatching(const ServiceProperties& properties) const
{
    // The caller must hold the registry mutex. The shared pointers keep the entries alive for the
    // delivery after it is unlocked.
    std::vector<std::shared_ptr<ListenerEntry>> matching;
    for (const auto& listener : listeners) {
        if (listener->filter.matches(properties)) {
            matching.push_back(listener);
        }
    }
    return matching;
}

} // namespace us::detail

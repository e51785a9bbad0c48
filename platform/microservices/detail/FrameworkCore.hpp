#pragma once
// The framework's registry: bundles, services, listeners. One mutex guards the lists and the
// services' properties; it is never held while a listener, a factory or an activator runs, so
// each of them may call back into the framework.

#include "platform/microservices/InterfaceMap.hpp"
#include "platform/microservices/ServiceEvent.hpp"
#include "platform/microservices/ServiceProperties.hpp"
#include "platform/microservices/detail/LdapFilter.hpp"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace us::detail {

class BundleRecord;
class ListenerEntry;
struct ServiceRecord;

class FrameworkCore {
public:
    FrameworkCore();
    FrameworkCore(const FrameworkCore&) = delete;
    FrameworkCore& operator=(const FrameworkCore&) = delete;
    ~FrameworkCore();

    std::shared_ptr<BundleRecord> addBundle(const std::string& name, const std::string& location);
    std::shared_ptr<BundleRecord> bundleAt(const std::string& location) const;
    std::vector<std::shared_ptr<BundleRecord>> bundles() const;

    std::shared_ptr<ServiceRecord> registerService(BundleRecord& owner, const InterfaceMapConstPtr& map,
                                                   const ServiceProperties& properties);
    void unregisterService(const std::shared_ptr<ServiceRecord>& service);
    void setProperties(const std::shared_ptr<ServiceRecord>& service, const ServiceProperties& properties);
    bool isRegistered(const ServiceRecord& service) const;
    ServiceProperties propertiesOf(const ServiceRecord& service) const;
    // Registered services under interfaceId ("" for any) that match filter, best-ranked first.
    std::vector<std::shared_ptr<ServiceRecord>> findServices(const std::string& interfaceId,
                                                             const LdapFilter& filter) const;
    InterfaceMapConstPtr getService(const std::shared_ptr<BundleRecord>& consumer,
                                    const std::shared_ptr<ServiceRecord>& service);

    void addListener(std::shared_ptr<ListenerEntry> listener);
    void removeListener(const BundleRecord& owner, const void* receiver, const std::string& key);

    // What a stopping bundle leaves behind.
    void removeListenersOf(const BundleRecord& owner);
    void unregisterServicesOf(const BundleRecord& owner);

private:
    void deliver(const std::vector<std::shared_ptr<ListenerEntry>>& listeners, const ServiceEvent& event);
    std::vector<std::shared_ptr<ListenerEntry>> listenersMatching(const ServiceProperties& properties) const;
    // The last copy of what a consumer got of a factory's service went.
    static void released(const std::weak_ptr<ServiceRecord>& service, long consumer, std::uint64_t generation);

    mutable std::mutex mutex;
    long nextBundleId = 0;
    long nextServiceId = 1;
    std::vector<std::shared_ptr<BundleRecord>> bundleList;
    std::vector<std::shared_ptr<ServiceRecord>> services;
    std::vector<std::shared_ptr<ListenerEntry>> listeners;
};

} // namespace us::detail

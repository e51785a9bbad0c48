#pragma once
// A bundle's way into the framework: its service listeners, look-ups, gets and registrations, and
// the installation of further bundles. What a context registers or listens to belongs to its
// bundle and goes when the bundle stops.

#include "platform/microservices/Bundle.hpp"
#include "platform/microservices/InterfaceMap.hpp"
#include "platform/microservices/ServiceEvent.hpp"
#include "platform/microservices/ServiceInterface.hpp"
#include "platform/microservices/ServiceProperties.hpp"
#include "platform/microservices/ServiceReference.hpp"
#include "platform/microservices/ServiceRegistration.hpp"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace us {

namespace detail {
class BundleRecord;
class FrameworkCore;
} // namespace detail

class BundleContext {
public:
    BundleContext(detail::FrameworkCore& core, detail::BundleRecord& bundle);
    BundleContext(const BundleContext&) = delete;
    BundleContext& operator=(const BundleContext&) = delete;
    ~BundleContext();

    Bundle GetBundle() const;

    // Calls (receiver->*callback)(event) for every event of a service that matches filter ("" for
    // all services, else "(key=value)", see the framework's filters). The receiver and the callback
    // together identify the listener for its removal.
    template <class R>
    void AddServiceListener(R* receiver, void (R::*callback)(const ServiceEvent&), const std::string& filter = "")
    {
        addListener(receiver, memberKey(callback), [receiver, callback](const ServiceEvent& event) {
            (receiver->*callback)(event);
        }, filter);
    }

    // Removes the listener added with the same receiver and callback (nothing when there is none);
    // once this returns the listener is not called again.
    template <class R>
    void RemoveServiceListener(R* receiver, void (R::*callback)(const ServiceEvent&))
    {
        removeListener(receiver, memberKey(callback));
    }

    // The references of the services registered under interfaceId ("" for any) that match filter,
    // best-ranked first (highest "service.ranking", then the earliest registered).
    std::vector<ServiceReferenceBase> GetServiceReferences(const std::string& interfaceId,
                                                           const std::string& filter = "") const;

    template <class T>
    std::vector<ServiceReference<T>> GetServiceReferences(const std::string& filter = "") const
    {
        std::vector<ServiceReference<T>> typed;
        for (auto& reference : GetServiceReferences(interfaceId<T>(), filter)) {
            typed.emplace_back(std::move(reference));
        }
        return typed;
    }

    // The best-ranked service under interfaceId; an empty reference when there is none.
    ServiceReferenceBase GetServiceReference(const std::string& interfaceId) const;

    template <class T>
    ServiceReference<T> GetServiceReference() const
    {
        return ServiceReference<T>(GetServiceReference(interfaceId<T>()));
    }

    // The service behind reference as this bundle gets it (a factory's result for this bundle);
    // empty when the reference is empty or its service has gone. The bundle uses the service while
    // it holds what it got.
    InterfaceMapConstPtr GetService(const ServiceReferenceBase& reference) const;

    template <class T>
    std::shared_ptr<T> GetService(const ServiceReference<T>& reference) const
    {
        InterfaceMapConstPtr map = GetService(static_cast<const ServiceReferenceBase&>(reference));
        if (!map) {
            return nullptr;
        }
        auto found = map->find(interfaceId<T>());
        if (found == map->end() || !found->second) {
            return nullptr;
        }
        return std::shared_ptr<T>(map, static_cast<T*>(found->second.get()));
    }

    // Registers the objects of map under its interface identifiers (or a service factory made with
    // MakeFactoryInterfaceMap); the listeners get SERVICE_REGISTERED before this returns.
    ServiceRegistrationBase RegisterService(const InterfaceMapConstPtr& map, const ServiceProperties& properties = {});

    template <class I, class Impl>
    ServiceRegistration<I> RegisterService(const std::shared_ptr<Impl>& object, const ServiceProperties& properties = {})
    {
        auto map = std::make_shared<InterfaceMap>();
        (*map)[interfaceId<I>()] = std::static_pointer_cast<I>(object);
        return ServiceRegistration<I>(RegisterService(map, properties));
    }

    // Installs the bundle library at location, or every bundle library below the folder location
    // (libraries without a manifest are passed over). A library is loaded once per framework; its
    // bundle is named by its manifest's "bundle.name". The bundles are not started.
    std::vector<Bundle> InstallBundles(const std::string& location);

private:
    template <class M>
    static std::string memberKey(M callback)
    {
        std::string key(sizeof(callback), '\0');
        std::memcpy(key.data(), &callback, sizeof(callback));
        return key;
    }

    void addListener(const void* receiver, std::string key, std::function<void(const ServiceEvent&)> call,
                     const std::string& filter);
    void removeListener(const void* receiver, const std::string& key);

    detail::FrameworkCore& core;
    detail::BundleRecord& bundle;
};

} // namespace us

#pragma once
// The connector object: the registry of service providers by address. Providers registered here are
// shared with whoever built them; unregistering drops the connector's share.
//
// The connector runs what it registers: a provider that is not running is started (its start hook,
// then its running flag) when it is registered, and stopped (flag cleared, then its stop hook) when
// its last address goes (unregistered or replaced) and when the connector stops. The hooks run
// without the lock of the address table (a hook may register or unregister providers itself).
//
// Messages travel address chains through it: send hands one to the first part's provider, and the
// stages reach the next parts through their ChainContext.

#include "connector/api/Future.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/ServiceProvider.hpp"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace connector {

class Connector : public std::enable_shared_from_this<Connector> {
public:
    // Its identifier in the micro-services framework.
    static constexpr const char* serviceInterfaceId = "connector.Connector/1.0";

    Connector() = default;
    Connector(const Connector&) = delete;
    Connector& operator=(const Connector&) = delete;
    virtual ~Connector();

    // Registers provider under address, replacing a provider registered there before, and starts it.
    // An empty provider is refused (std::invalid_argument); a start hook that throws leaves nothing
    // registered.
    virtual void registerServiceProvider(const std::string& address, const std::shared_ptr<ServiceProvider>& provider);
    // Removes the provider registered under address; an unknown address is ignored.
    virtual void unregisterServiceProvider(const std::string& address);
    // The addresses that have a provider, in ascending order.
    virtual std::set<std::string> serviceProviderAddresses() const;
    // Ends the connector's work: every registered provider is stopped; the registrations stay until
    // they are removed.
    virtual void stop();

    // Sends message along address: the provider of its first part gets it with a ChainContext, from
    // which each stage reaches the next part. The connector must be owned by a shared pointer.
    Future<std::unique_ptr<Message>> send(std::unique_ptr<Message>&& message, Address address);

    // The provider registered under address, or an empty pointer.
    std::shared_ptr<ServiceProvider> serviceProvider(const std::string& address) const;
    // How often stop was called.
    std::size_t stopCount() const;
    // The addresses removed by unregisterServiceProvider so far, in the order removed (tests).
    std::vector<std::string> unregisteredAddresses() const;

private:
    // Stops provider unless an address still refers to it.
    void stopIfUnregistered(const std::shared_ptr<ServiceProvider>& provider);

    // Keeps a provider's start or stop together with the change of its addresses.
    std::recursive_mutex lifecycleMutex;
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<ServiceProvider>> providers;
    std::vector<std::string> unregistered;
    std::size_t stops = 0;
};

} // namespace connector

#pragma once
// The connector object: the registry of service providers by address. Providers registered here are
// shared with whoever built them; unregistering drops the connector's share.

#include "platform/connector/ServiceProvider.hpp"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace connector {

class Connector {
public:
    Connector() = default;
    Connector(const Connector&) = delete;
    Connector& operator=(const Connector&) = delete;
    virtual ~Connector();

    // Registers provider under address, replacing a provider registered there before. An empty
    // provider is refused (std::invalid_argument).
    virtual void registerServiceProvider(const std::string& address, const std::shared_ptr<ServiceProvider>& provider);
    // Removes the provider registered under address; an unknown address is ignored.
    virtual void unregisterServiceProvider(const std::string& address);
    // The addresses that have a provider, in ascending order.
    virtual std::set<std::string> serviceProviderAddresses() const;
    // Ends the connector's work; the registrations stay until they are removed.
    virtual void stop();

    // The provider registered under address, or an empty pointer.
    std::shared_ptr<ServiceProvider> serviceProvider(const std::string& address) const;
    // How often stop was called.
    std::size_t stopCount() const;

private:
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<ServiceProvider>> providers;
    std::size_t stops = 0;
};

} // namespace connector

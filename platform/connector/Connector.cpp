#include "platform/connector/Connector.hpp"

#include <stdexcept>
#include <utility>

namespace connector {

Connector::~Connector() = default;

void Connector::registerServiceProvider(const std::string& address, const std::shared_ptr<ServiceProvider>& provider)
{
    if (!provider) {
        throw std::invalid_argument("Cannot register an empty service provider at " + address);
    }
    std::shared_ptr<ServiceProvider> replaced;
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = providers[address];
    // A replaced provider may be the last share of its object: let it go after the lock.
    replaced = std::exchange(slot, provider);
}

void Connector::unregisterServiceProvider(const std::string& address)
{
    std::shared_ptr<ServiceProvider> removed;
    std::lock_guard<std::mutex> lock(mutex);
    auto found = providers.find(address);
    if (found == providers.end()) {
        return;
    }
    removed = std::move(found->second);
    providers.erase(found);
}

std::set<std::string> Connector::serviceProviderAddresses() const
{
    std::set<std::string> addresses;
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& entry : providers) {
        addresses.insert(entry.first);
    }
    return addresses;
}

void Connector::stop()
{
    std::lock_guard<std::mutex> lock(mutex);
    ++stops;
}

std::shared_ptr<ServiceProvider> Connector::serviceProvider(const std::string& address) const
{
    std::lock_guard<std::mutex> lock(mutex);
    auto found = providers.find(address);
    return found == providers.end() ? nullptr : found->second;
}

std::size_t Connector::stopCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return stops;
}

} // namespace connector

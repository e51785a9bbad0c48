/*
 * Maps addresses to service providers and runs each provider's start and stop as entries come and
 * go. Two locks share the work: lifecycleMutex puts registering, unregistering and stopping in
 * sequence, while mutex guards the tables for short moments only. Provider start and stop are
 * called without holding mutex, so they can look up addresses. Sending a message begins a chain
 * context, which comes back here to find each stage.
 */
#include "platform/connector/Connector.hpp"

#include "platform/connector/ChainContext.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace connector {

Connector::~Connector() = default;

namespace {

void startProvider(ServiceProvider& provider)
{
    if (!provider.isRunning()) {
        // The flag is set only after start returns, so a provider whose start throws is not marked
        // as running.
        provider.start();
        provider.setRunning(true);
    }
}

void stopProvider(ServiceProvider& provider)
{
    if (provider.isRunning()) {
        // Cleared before stop is called, so a stop that throws or calls back in does not lead to a
        // second one.
        provider.setRunning(false);
        provider.stop();
    }
}

} // namespace

void Connector::registerServiceProvider(const std::string& address, const std::shared_ptr<ServiceProvider>& provider)
{
    if (!provider) {
        throw std::invalid_argument("Cannot register an empty service provider at " + address);
    }
    // The lock is recursive because a provider's start or stop may register or unregister others
    // on the same thread.
    std::lock_guard<std::recursive_mutex> running(lifecycleMutex);
    // Starting comes before the table entry, so a message cannot reach the provider through this
    // address too early, and a failed start leaves the table as it was.
    startProvider(*provider);
    std::shared_ptr<ServiceProvider> replaced;
    {
        std::lock_guard<std::mutex> lock(mutex);
        replaced = std::exchange(providers[address], provider);
    }
    // Registering the same provider again at its address must not stop it.
    if (replaced && replaced != provider) {
        stopIfUnregistered(replaced);
    }
}

void Connector::unregisterServiceProvider(const std::string& address)
{
    std::lock_guard<std::recursive_mutex> running(lifecycleMutex);
    std::shared_ptr<ServiceProvider> removed;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = providers.find(address);
        if (found == providers.end()) {
            return;
        }
        removed = std::move(found->second);
        providers.erase(found);
        // Recorded only when an entry was really removed; an address removed twice, with a
        // registration between, is listed twice.
        unregistered.push_back(address);
    }
    stopIfUnregistered(removed);
}

void Connector::stopIfUnregistered(const std::shared_ptr<ServiceProvider>& provider)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A provider may serve several addresses. If it is at "a" and "b", removing "a" leaves it
        // running, and removing "b" then stops it.
        for (const auto& entry : providers) {
            if (entry.second == provider) {
                return;
            }
        }
    }
    stopProvider(*provider);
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
    std::lock_guard<std::recursive_mutex> stopping(lifecycleMutex);
    std::vector<std::shared_ptr<ServiceProvider>> running;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++stops;
        for (const auto& entry : providers) {
            // Lists a provider once even if it has several addresses. The list also lets the stops
            // run after mutex is released.
            if (std::find(running.begin(), running.end(), entry.second) == running.end()) {
                running.push_back(entry.second);
            }
        }
    }
    for (const auto& provider : running) {
        stopProvider(*provider);
    }
}

Future<std::unique_ptr<Message>> Connector::send(std::unique_ptr<Message>&& message, Address address)
{
    // The connector must be owned by a shared_ptr; otherwise the weak pointer is empty and forward
    // answers with a failed future.
    return ChainContext::begin(weak_from_this())->forward(std::move(message), std::move(address));
}

std::shared_ptr<ServiceProvider> Connector::serviceProvider(const std::string& address) const
{
    std::lock_guard<std::mutex> lock(mutex);
    auto found = providers.find(address);
    // The caller gets shared ownership, so a provider unregistered meanwhile stays alive while it
    // handles the message.
    return found == providers.end() ? nullptr : found->second;
}

std::vector<std::string> Connector::unregisteredAddresses() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return unregistered;
}

std::size_t Connector::stopCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return stops;
}

} // namespace connector

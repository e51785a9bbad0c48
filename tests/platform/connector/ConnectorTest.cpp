#include "platform/connector/Connector.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using connector::Address;
using connector::Connector;
using connector::Context;
using connector::Future;
using connector::Message;
using connector::ServiceProvider;

class NullProvider : public ServiceProvider {
public:
    explicit NullProvider(bool* destroyed = nullptr) : destroyed(destroyed) {}
    ~NullProvider() override
    {
        if (destroyed != nullptr) {
            *destroyed = true;
        }
    }
    Future<std::unique_ptr<Message>> handleMessage(std::unique_ptr<Message>&&, Address&&,
                                                   std::shared_ptr<Context>&&) override
    {
        return connector::makeReadyFuture<std::unique_ptr<Message>>(nullptr);
    }

private:
    bool* destroyed;
};

TEST(Connector, RegistersProvidersByAddressAndListsTheAddressesInOrder)
{
    Connector connector;
    auto first = std::make_shared<NullProvider>();
    auto second = std::make_shared<NullProvider>();
    connector.registerServiceProvider("connector/v1/pairingKey", first);
    connector.registerServiceProvider("connector/http/router", second);
    connector.registerServiceProvider("connector/v1/pairingKey/bayeux", first);

    EXPECT_EQ(connector.serviceProviderAddresses(),
              (std::set<std::string>{"connector/http/router", "connector/v1/pairingKey",
                                     "connector/v1/pairingKey/bayeux"}));
    EXPECT_EQ(connector.serviceProvider("connector/http/router"), second);
    EXPECT_EQ(connector.serviceProvider("connector/unknown"), nullptr);

    // A second registration at an address replaces the first.
    connector.registerServiceProvider("connector/http/router", first);
    EXPECT_EQ(connector.serviceProvider("connector/http/router"), first);
    EXPECT_EQ(connector.serviceProviderAddresses().size(), 3u);

    EXPECT_THROW(connector.registerServiceProvider("connector/empty", nullptr), std::invalid_argument);
    EXPECT_EQ(connector.serviceProviderAddresses().size(), 3u);
}

TEST(Connector, UnregisteringDropsTheConnectorsShare)
{
    Connector connector;
    bool destroyed = false;
    connector.registerServiceProvider("connector/v1/a", std::make_shared<NullProvider>(&destroyed));
    connector.unregisterServiceProvider("connector/v1/unknown");
    EXPECT_FALSE(destroyed);
    connector.unregisterServiceProvider("connector/v1/a");
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(connector.serviceProviderAddresses().empty());
}

TEST(Connector, StopIsCountedAndKeepsTheRegistrations)
{
    Connector connector;
    connector.registerServiceProvider("connector/v1/a", std::make_shared<NullProvider>());
    EXPECT_EQ(connector.stopCount(), 0u);
    connector.stop();
    EXPECT_EQ(connector.stopCount(), 1u);
    EXPECT_EQ(connector.serviceProviderAddresses(), std::set<std::string>{"connector/v1/a"});
}

// Records its lifecycle hooks and whether it was running when each was called.
class HookedProvider : public NullProvider {
public:
    void start() override { hooks.push_back(isRunning() ? "start while running" : "start"); }
    void stop() override { hooks.push_back(isRunning() ? "stop while running" : "stop"); }

    std::vector<std::string> hooks;
};

TEST(Connector, RunsWhatItRegistersUntilItsLastAddressGoes)
{
    Connector connector;
    auto provider = std::make_shared<HookedProvider>();
    connector.registerServiceProvider("connector/v1/a", provider);
    EXPECT_TRUE(provider->isRunning());
    // Already running: not started twice.
    connector.registerServiceProvider("connector/v1/b", provider);
    EXPECT_EQ(provider->hooks, std::vector<std::string>{"start"});

    connector.unregisterServiceProvider("connector/v1/a");
    EXPECT_TRUE(provider->isRunning());
    // Replaced at its last address: stopped, the flag cleared before the hook.
    auto replacement = std::make_shared<HookedProvider>();
    connector.registerServiceProvider("connector/v1/b", replacement);
    EXPECT_FALSE(provider->isRunning());
    EXPECT_EQ(provider->hooks, (std::vector<std::string>{"start", "stop"}));
    EXPECT_TRUE(replacement->isRunning());

    connector.unregisterServiceProvider("connector/v1/b");
    EXPECT_FALSE(replacement->isRunning());
    EXPECT_EQ(replacement->hooks, (std::vector<std::string>{"start", "stop"}));
}

TEST(Connector, StopStopsEveryProviderOnceAndKeepsTheAddresses)
{
    Connector connector;
    auto shared = std::make_shared<HookedProvider>();
    auto other = std::make_shared<HookedProvider>();
    connector.registerServiceProvider("connector/v1/a", shared);
    connector.registerServiceProvider("connector/v1/b", shared);
    connector.registerServiceProvider("connector/v1/c", other);
    connector.stop();
    EXPECT_FALSE(shared->isRunning());
    EXPECT_FALSE(other->isRunning());
    EXPECT_EQ(shared->hooks, (std::vector<std::string>{"start", "stop"}));
    EXPECT_EQ(connector.serviceProviderAddresses().size(), 3u);
}

TEST(Connector, ProviderWhoseStartFailsIsNotRegistered)
{
    class Refusing : public NullProvider {
    public:
        void start() override { throw std::runtime_error("cannot start"); }
    };
    Connector connector;
    auto refusing = std::make_shared<Refusing>();
    EXPECT_THROW(connector.registerServiceProvider("connector/v1/a", refusing), std::runtime_error);
    EXPECT_FALSE(refusing->isRunning());
    EXPECT_TRUE(connector.serviceProviderAddresses().empty());
}

TEST(ServiceProvider, StartsStoppedFollowsTheRunningFlagAndKnowsItsOwner)
{
    auto provider = std::make_shared<NullProvider>();
    EXPECT_FALSE(provider->isRunning());
    provider->start();
    EXPECT_FALSE(provider->isRunning()); // the hooks do nothing by default
    provider->setRunning(true);
    EXPECT_TRUE(provider->isRunning());
    provider->stop();
    EXPECT_TRUE(provider->isRunning());
    provider->setRunning(false);
    EXPECT_FALSE(provider->isRunning());

    EXPECT_EQ(provider->shared_from_this(), provider);
    NullProvider unowned;
    EXPECT_THROW(unowned.shared_from_this(), std::bad_weak_ptr);
}

} // namespace

#include "platform/connector/Connector.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>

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

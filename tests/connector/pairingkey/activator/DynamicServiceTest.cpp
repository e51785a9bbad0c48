// Dynamic services: registered while their dependencies are, built at the first get, torn down
// with the last consumer or a lost dependency.

#include "connector/pairingkey/activator/DynamicServiceProvider.hpp"
#include "connector/pairingkey/activator/us_common/Dependency.hpp"
#include "connector/pairingkey/activator/us_common/MakeInterfaceMap.hpp"
#include "connector/pairingkey/activator/us_common/WatchableDependency.hpp"
#include "connector/pairingkey/v1/PairingKeyHttpServiceProvider.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/ScriptedContext.hpp"
#include "platform/connector/http/HttpRequest.hpp"
#include "platform/connector/http/HttpResponse.hpp"
#include "tests/connector/pairingkey/PairingKeyTestSupport.hpp"
#include "tests/connector/pairingkey/activator/ActivatorTestSupport.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeinfo>

namespace {

using activator_test::BundleHost;
using activator_test::ConfigurationDependency;
using activator_test::EventLog;
using activator_test::usesOf;
using connector::ServiceProvider;
using connector::pairing_key::v1::PairingKeyHttpServiceProvider;

const std::string address = "connector/v1/pairingKey";
const std::string providerId = "connector.ServiceProvider/1.0";

std::shared_ptr<connector::us_common::Watcher> offerHttpStage(us::BundleContext* context)
{
    return connector::makeDynamicServiceProvider0Iface1Deps1Args<PairingKeyHttpServiceProvider, ConfigurationDependency>(
        context, address, address);
}

class DynamicService : public BundleHost {
protected:
    void SetUp() override { host->AddServiceListener(&events, &EventLog::changed, "(objectclass=" + providerId + ")"); }

    EventLog events;
};

TEST_F(DynamicService, IsRegisteredExactlyWhileEveryDependencyIs)
{
    registerConnector();
    registerConfiguration();
    auto watcher = offerHttpStage(context);
    // Registered before the maker returned; nothing built, nothing with the connector.
    EXPECT_EQ(events.take(), std::vector<std::string>{"1 " + providerId + " " + address});
    EXPECT_EQ(usesOf<PairingKeyHttpServiceProvider>(watcher), 0);
    EXPECT_TRUE(connectorObject->serviceProviderAddresses().empty());

    // A second store: counted, nothing else happens.
    auto secondStore = host->RegisterService<connector::configuration::Configuration>(
        std::make_shared<connector::configuration::ConfigurationImpl>());
    auto* typed = dynamic_cast<activator_test::ProviderWatcher<PairingKeyHttpServiceProvider>*>(watcher.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->secondDependency().count(), 2u);
    EXPECT_TRUE(events.take().empty());
    secondStore.Unregister();
    EXPECT_TRUE(events.take().empty());

    // Losing the connector withdraws it; a connector registered from another thread brings it back.
    connectorRegistration.Unregister();
    EXPECT_EQ(events.take(), std::vector<std::string>{"4 " + providerId + " " + address});
    std::thread([&] { registerConnector(); }).join();
    EXPECT_EQ(events.take(), std::vector<std::string>{"1 " + providerId + " " + address});

    // Dropping the watcher withdraws it and leaves no listener behind.
    watcher.reset();
    EXPECT_EQ(events.take(), std::vector<std::string>{"4 " + providerId + " " + address});
    connectorRegistration.Unregister();
    registerConnector();
    EXPECT_TRUE(events.take().empty());
}

TEST_F(DynamicService, WaitsForAMissingDependencysFirstService)
{
    registerConfiguration();
    auto watcher = offerHttpStage(context);
    EXPECT_TRUE(offered<ServiceProvider>(address).empty());
    registerConnector();
    EXPECT_EQ(offered<ServiceProvider>(address).size(), 1u);
}

TEST_F(DynamicService, ConsumersShareOneProviderThatRunsAtItsAddressUntilTheLastLetsGo)
{
    registerConnector();
    registerConfiguration();
    auto watcher = offerHttpStage(context);
    auto first = get<ServiceProvider>(consumer, address);
    auto second = get<ServiceProvider>(otherConsumer, address);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(usesOf<PairingKeyHttpServiceProvider>(watcher), 2);
    EXPECT_EQ(connectorObject->serviceProvider(address), first);
    // Registered with the connector, so running.
    EXPECT_TRUE(first->isRunning());

    first.reset();
    EXPECT_EQ(usesOf<PairingKeyHttpServiceProvider>(watcher), 1);
    EXPECT_EQ(connectorObject->serviceProviderAddresses(), std::set<std::string>{address});
    std::weak_ptr<ServiceProvider> built = second;
    second.reset();
    EXPECT_EQ(usesOf<PairingKeyHttpServiceProvider>(watcher), 0);
    EXPECT_TRUE(connectorObject->serviceProviderAddresses().empty());
    EXPECT_TRUE(built.expired());
    // Still offered: the next get builds anew.
    EXPECT_EQ(offered<ServiceProvider>(address).size(), 1u);
}

TEST_F(DynamicService, LosingTheConnectorTearsDownAtThatConnectorAndANewOneGetsANewProvider)
{
    const std::string userKey = "the-users-key";
    setUserKey(userKey);
    registerConnector();
    registerConfiguration();
    auto watcher = offerHttpStage(context);
    auto held = get<ServiceProvider>(consumer, address);
    ASSERT_NE(held, nullptr);

    auto firstConnector = connectorObject;
    connectorRegistration.Unregister();
    EXPECT_TRUE(firstConnector->serviceProviderAddresses().empty());
    EXPECT_FALSE(held->isRunning());
    EXPECT_TRUE(offered<ServiceProvider>(address).empty());

    connectorObject = std::make_shared<connector::Connector>();
    registerConnector();
    auto renewed = get<ServiceProvider>(consumer, address);
    ASSERT_NE(renewed, nullptr);
    EXPECT_NE(renewed, held);
    EXPECT_EQ(connectorObject->serviceProvider(address), renewed);
    EXPECT_TRUE(firstConnector->serviceProviderAddresses().empty());

    // The new provider's own default did not replace the user's key: a body scrambled under it
    // reaches the next stage plain.
    auto next = std::make_shared<connector::ScriptedContext>();
    next->answerWith(std::make_unique<connector::http::HttpResponse>(200));
    std::unique_ptr<connector::Message> request = std::make_unique<connector::http::HttpRequest>(
        "post", "/messageservice/json/pairingkey", connector::http::HttpRequest::FieldMap{},
        connector::http::HttpRequest::FieldMap{}, pairing_key_test::body({pairing_key_test::wireEncoding(userKey, "plain")}));
    auto forwardedTo = next;
    std::unique_ptr<connector::Message> answer =
        renewed->handleMessage(std::move(request), connector::Address("connector/v1/http"), std::move(next)).get();
    auto* response = dynamic_cast<connector::http::HttpResponse*>(answer.get());
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->getStatusCode(), 200);
    auto forwarded = forwardedTo->takeForwarded();
    ASSERT_EQ(forwarded.size(), 1u);
    auto* passed = dynamic_cast<connector::http::HttpRequest*>(forwarded.front().request.get());
    ASSERT_NE(passed, nullptr);
    EXPECT_EQ(pairing_key_test::readBody(passed->getBodyPublisher()), "plain");
}

TEST_F(DynamicService, LosingOneOfTwoConnectorsKeepsTheServiceAndTheBuiltProviderWhereItIs)
{
    registerConnector();
    auto firstConnector = connectorObject;
    connectorObject = std::make_shared<connector::Connector>();
    auto secondRegistration = host->RegisterService<connector::Connector>(connectorObject);
    registerConfiguration();
    auto watcher = offerHttpStage(context);
    auto held = get<ServiceProvider>(consumer, address);
    // Built with the best-ranked connector: the first registered.
    EXPECT_EQ(firstConnector->serviceProvider(address), held);
    EXPECT_TRUE(connectorObject->serviceProviderAddresses().empty());
    events.take();

    connectorRegistration.Unregister();
    EXPECT_TRUE(events.take().empty());
    EXPECT_EQ(offered<ServiceProvider>(address).size(), 1u);
    EXPECT_EQ(firstConnector->serviceProvider(address), held);
    // Torn down at the connector it was registered with.
    held.reset();
    EXPECT_TRUE(firstConnector->serviceProviderAddresses().empty());
}

// A provider whose constructor fails.
class Boom : public ServiceProvider {
public:
    explicit Boom(std::shared_ptr<connector::configuration::Configuration>)
    {
        if (failing) {
            throw std::runtime_error("boom");
        }
    }
    connector::Future<std::unique_ptr<connector::Message>> handleMessage(std::unique_ptr<connector::Message>&&,
                                                                         connector::Address&&,
                                                                         std::shared_ptr<connector::Context>&&) override
    {
        return connector::makeReadyFuture<std::unique_ptr<connector::Message>>(nullptr);
    }

    static inline std::atomic<bool> failing{true};
};

TEST_F(DynamicService, AFailedBuildIsReportedOnceAndRolledBack)
{
    registerConnector();
    registerConfiguration();
    auto watcher =
        connector::makeDynamicServiceProvider0Iface1Deps1Args<Boom, ConfigurationDependency>(context, "boom", "boom");
    Boom::failing = true;
    testing::internal::CaptureStdout();
    EXPECT_THROW(get<ServiceProvider>(consumer, "boom"), std::runtime_error);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("Error while constructing service for bundle: consumer, service: ") +
                  typeid(connector::us_common::MakeInterfaceMap<Boom, ServiceProvider>).name() + ", error: boom\n");
    EXPECT_EQ(usesOf<Boom>(watcher), 0);

    // Nothing is left over: the next build is a whole one, and its release tears it down.
    Boom::failing = false;
    auto built = get<ServiceProvider>(consumer, "boom");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(usesOf<Boom>(watcher), 1);
    EXPECT_EQ(connectorObject->serviceProvider("boom"), built);
    built.reset();
    EXPECT_TRUE(connectorObject->serviceProviderAddresses().empty());
    EXPECT_EQ(usesOf<Boom>(watcher), 0);
}

TEST_F(DynamicService, DependencyGetAndUnwatchWithoutServices)
{
    activator_test::ConnectorDependency connectorDependency;
    EXPECT_THROW(
        {
            try {
                connectorDependency.get(context);
            } catch (const std::runtime_error& failure) {
                EXPECT_STREQ(failure.what(), "Expected service to exist but it doesn't: N9connector9ConnectorE");
                throw;
            }
        },
        std::runtime_error);

    // Never watched: unavailable afterwards, no callback, nothing to remove.
    connector::us_common::WatchableDependency<connector::Connector> never;
    never.unwatch();
    EXPECT_FALSE(never.isAvailable());

    int calls = 0;
    connector::us_common::WatchableDependency<connector::Connector> watched;
    watched.watch(context, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    registerConnector();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(watched.isAvailable());
    watched.unwatch();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(watched.isAvailable());
    connectorRegistration.Unregister();
    EXPECT_EQ(calls, 2);
}

TEST_F(DynamicService, LosingTheConfigurationGivesTheNextProviderTheNewStore)
{
    registerConnector();
    registerConfiguration();
    auto watcher = offerHttpStage(context);
    auto held = get<ServiceProvider>(consumer, address);
    std::weak_ptr<ServiceProvider> old = held;
    held.reset();
    configurationRegistration.Unregister();
    EXPECT_TRUE(old.expired());
    EXPECT_TRUE(offered<ServiceProvider>(address).empty());

    store = std::make_shared<connector::configuration::ConfigurationImpl>();
    registerConfiguration();
    auto renewed = get<ServiceProvider>(consumer, address);
    ASSERT_NE(renewed, nullptr);
    // The new provider follows the new store.
    EXPECT_EQ(store->subscriberCount(std::string(connector::pairing_key::keyOption)), 1u);
}

} // namespace

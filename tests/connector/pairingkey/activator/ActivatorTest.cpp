// The pairing-key bundle's activator: four dynamic services, their chains, and what Stop takes.

#include "connector/pairingkey/activator/Activator.hpp"

#include "connector/pairingkey/PairingKeyHttpRouteProvider.hpp"
#include "platform/connector/Address.hpp"
#include "tests/connector/pairingkey/activator/ActivatorTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using activator_test::BundleHost;
using activator_test::EventLog;
using connector::Address;
using connector::ServiceProvider;
using connector::http::HttpRouteProvider;
using connector::pairing_key::Activator;

// The ids under which the framework lists the two interfaces; the listeners' filters and the
// expected event texts are both built from them.
const std::string providerId = "connector.ServiceProvider/1.0";
const std::string routeId = "connector.http.HttpRouteProvider/1.0";
const std::vector<std::string> connectorServices = {"connector/v1/pairingKey", "connector/v1/pairingKey/lengthCheck",
                                                     "connector/v1/pairingKey/bayeux"};

// Fixture that listens for both interfaces before a test starts the activator, so the events of
// Start are recorded too. Each test registers the services the bundle follows itself, and so
// decides what is there at Start and what comes or goes later.
class PairingKeyBundle : public BundleHost {
protected:
    void SetUp() override
    {
        // The filters leave out the connector, the configuration and the router, whose
        // registrations would otherwise mix with the bundle's own events.
        host->AddServiceListener(&events, &EventLog::changed, "(objectclass=" + providerId + ")");
        host->AddServiceListener(&events, &EventLog::changed, "(objectclass=" + routeId + ")");
    }

    std::size_t offeredCount() const
    {
        return host->GetServiceReferences(providerId).size() + host->GetServiceReferences(routeId).size();
    }

    // Members are destroyed in reverse order, so the activator goes first, while the log and the
    // framework of the base class still exist.
    EventLog events;
    Activator activator;
};

TEST_F(PairingKeyBundle, StartOffersFourServicesAndBuildsNothing)
{
    // With all three services present beforehand, the four offers are made within Start itself.
    registerConnector();
    registerConfiguration();
    registerRouter();
    activator.Start(context);
    EXPECT_EQ(activator.watcherCount(), 4u);
    // An entry begins with the event type: 1 for a service registered, 4 for one about to be
    // unregistered. The order is checked as well.
    EXPECT_EQ(events.take(), (std::vector<std::string>{"1 " + providerId + " connector/v1/pairingKey",
                                                       "1 " + providerId + " connector/v1/pairingKey/lengthCheck",
                                                       "1 " + providerId + " connector/v1/pairingKey/bayeux",
                                                       "1 " + routeId + " connector/v1/pairingKey"}));
    // One name under two interfaces.
    EXPECT_EQ(offered<ServiceProvider>("connector/v1/pairingKey").size(), 1u);
    EXPECT_EQ(offered<HttpRouteProvider>("connector/v1/pairingKey").size(), 1u);
    // An offer is only a factory: no provider runs in the connector and no route is set until a
    // consumer gets the service.
    EXPECT_TRUE(connectorObject->serviceProviderAddresses().empty());
    EXPECT_TRUE(router->routes().empty());

    // Each connector service, once got, runs at its address.
    std::vector<std::shared_ptr<ServiceProvider>> held;
    // The pointers are kept in held, so the providers are still in use when Stop is called below.
    for (const auto& name : connectorServices) {
        held.push_back(get<ServiceProvider>(consumer, name));
        ASSERT_NE(held.back(), nullptr) << name;
        // The connector runs the very object the consumer got, not a second one.
        EXPECT_EQ(connectorObject->serviceProvider(name), held.back());
    }

    // Stop withdraws all four, the route provider's first; the built providers leave the connector.
    activator.Stop(context);
    EXPECT_EQ(activator.watcherCount(), 0u);
    EXPECT_EQ(events.take(), (std::vector<std::string>{"4 " + routeId + " connector/v1/pairingKey",
                                                       "4 " + providerId + " connector/v1/pairingKey/bayeux",
                                                       "4 " + providerId + " connector/v1/pairingKey/lengthCheck",
                                                       "4 " + providerId + " connector/v1/pairingKey"}));
    EXPECT_EQ(offeredCount(), 0u);
    // held still points to the providers, so it is the withdrawal that takes them out of the
    // connector, not the end of the last pointer.
    EXPECT_TRUE(connectorObject->serviceProviderAddresses().empty());
    // A second Stop does nothing; take() above emptied the log, so an event from this call would
    // show.
    activator.Stop(context);
    EXPECT_TRUE(events.take().empty());
}

TEST_F(PairingKeyBundle, TheRouteServiceWaitsForARouterAndGoesWithIt)
{
    registerConnector();
    registerConfiguration();
    activator.Start(context);
    // The three connector services do not need the router, so they are offered without it.
    EXPECT_EQ(offeredCount(), 3u);
    EXPECT_TRUE(offered<HttpRouteProvider>("connector/v1/pairingKey").empty());
    registerRouter();
    EXPECT_EQ(offeredCount(), 4u);

    auto routes = get<HttpRouteProvider>(consumer, "connector/v1/pairingKey");
    ASSERT_NE(routes, nullptr);
    EXPECT_EQ(router->route("/messageservice/json/pairingkey"), Activator::jsonChain());
    EXPECT_EQ(router->route("/messageservice/async/pairingkey"), Activator::asyncChain());

    // The weak pointer shows when the provider is destroyed without keeping it alive.
    std::weak_ptr<HttpRouteProvider> built = routes;
    // This was the only use, so the provider goes and its routes with it, although the service is
    // still offered.
    routes.reset();
    EXPECT_TRUE(built.expired());
    EXPECT_TRUE(router->routes().empty());

    // Built again, then the router goes: the service is withdrawn and the framework releases the
    // consumer's use, so the provider is held by nothing but the consumer's own pointer; with it
    // the provider goes and takes both routes. The connector services stay.
    routes = get<HttpRouteProvider>(otherConsumer, "connector/v1/pairingKey");
    ASSERT_EQ(router->routes().size(), 2u);
    built = routes;
    // Empties the log of the earlier registrations, so that only the router's loss is seen next.
    events.take();
    routerRegistration.Unregister();
    EXPECT_EQ(events.take(), std::vector<std::string>{"4 " + routeId + " connector/v1/pairingKey"});
    EXPECT_EQ(offeredCount(), 3u);
    routes.reset();
    EXPECT_TRUE(built.expired());
    EXPECT_TRUE(router->routes().empty());
}

TEST_F(PairingKeyBundle, ChainsBeginWithTheLocalHostFilterAndTheNonceCheck)
{
    // The order of the stages matters and is written out in full here. Both chains share their
    // first three stages; in the JSON chain the length check comes after the pairing key and
    // connector/v1/http.
    const Address json = Activator::jsonChain();
    const Address async = Activator::asyncChain();
    EXPECT_EQ(json, Address("connector/http/localhostFilter", "connector/v1/httpNonce", "connector/http/session",
                            "connector/v1/pairingKey", "connector/v1/http", "connector/v1/pairingKey/lengthCheck",
                            "connector/v1/clientType", "connector/v1/container"));
    EXPECT_EQ(async, Address("connector/http/localhostFilter", "connector/v1/httpNonce", "connector/http/session",
                             "connector/v1/pairingKey/bayeux", "connector/bayeux/webSocket", "connector/bayeux/service"));
}

TEST_F(PairingKeyBundle, ConnectorOrStoreLostWithdrawsTheThreeConnectorServicesOnly)
{
    registerConnector();
    registerConfiguration();
    registerRouter();
    activator.Start(context);
    // One provider is in use when the store goes, so the empty connector below also covers a
    // provider that was already built.
    auto held = get<ServiceProvider>(consumer, "connector/v1/pairingKey/bayeux");
    events.take();

    configurationRegistration.Unregister();
    // What remains is the route service, which depends on the router alone.
    EXPECT_EQ(offeredCount(), 1u);
    EXPECT_TRUE(connectorObject->serviceProviderAddresses().empty());
    EXPECT_EQ(events.take().size(), 3u);
    // The watchers go on following after a loss: the store's return brings all three services back
    // without another Start.
    registerConfiguration();
    EXPECT_EQ(offeredCount(), 4u);

    connectorRegistration.Unregister();
    EXPECT_EQ(offeredCount(), 1u);
    EXPECT_EQ(offered<HttpRouteProvider>("connector/v1/pairingKey").size(), 1u);
}

} // namespace

/*
 * Sets up a framework in which tests play the part of the services that the pairing-key bundle
 * follows. BundleHost owns the connector, store and router objects and registers them on demand;
 * tests withdraw them through the registrations it keeps. Consumer bundles then get what the
 * activator or a watcher offers, EventLog records the framework's events as text, and usesOf reads
 * the use count from inside a watcher.
 */
#pragma once
// A framework with the services the pairing-key bundle follows, registered and unregistered on
// demand, consumer bundles, and a look at a watcher's constructor.

#include "connector/api/configuration/OptionValue.hpp"
#include "connector/pairingkey/PairingKeyOptions.hpp"
#include "connector/pairingkey/activator/ConnectorLifecycle.hpp"
#include "connector/pairingkey/activator/us_common/Dependency.hpp"
#include "connector/pairingkey/activator/us_common/MakeInterfaceMap.hpp"
#include "connector/pairingkey/activator/us_common/Registration.hpp"
#include "connector/pairingkey/activator/us_common/ServiceConstructor1.hpp"
#include "connector/pairingkey/activator/us_common/ServiceFactoryConstructor.hpp"
#include "connector/pairingkey/activator/us_common/Watcher.hpp"
#include "connector/pairingkey/activator/us_common/Watcher2.hpp"
#include "platform/connector/Connector.hpp"
#include "platform/connector/ServiceProvider.hpp"
#include "platform/connector/configuration/ConfigurationImpl.hpp"
#include "platform/connector/http/HttpRouteProvider.hpp"
#include "platform/connector/http/HttpRouter.hpp"
#include "platform/microservices/Framework.hpp"
#include "platform/microservices/ServiceEvent.hpp"
#include "platform/microservices/ServiceInterface.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace activator_test {

using ConfigurationDependency = connector::us_common::Dependency<connector::configuration::Configuration>;
using ConnectorDependency = connector::us_common::Dependency<connector::Connector>;

// The watcher that the connector-provider makers build for provider P.
template <class P>
using ProviderWatcher = connector::us_common::Watcher2<
    connector::us_common::Registration<
        connector::us_common::ServiceFactoryConstructor<
            connector::us_common::ServiceConstructor1<P, ConfigurationDependency, connector::ConnectorLifecycle>,
            connector::us_common::MakeInterfaceMap<P, connector::ServiceProvider>>,
        connector::us_common::MakeInterfaceMap<us::ServiceFactory, connector::ServiceProvider>>,
    ConnectorDependency, ConfigurationDependency>;

// How many consumers hold the provider of a watcher made for P (0 while nothing is registered).
template <class P>
int usesOf(const std::shared_ptr<connector::us_common::Watcher>& watcher)
{
    // The cast succeeds only if ProviderWatcher<P> spells out exactly the type that was built; a
    // change to the nesting of those templates has to be repeated in the alias.
    auto typed = std::dynamic_pointer_cast<ProviderWatcher<P>>(watcher);
    EXPECT_NE(typed, nullptr);
    if (!typed) {
        // -1 cannot be mistaken for a real count, as 0 could.
        return -1;
    }
    const auto& factory = typed->serviceRegistration().factoryConstructor().factory();
    return factory ? factory->uses() : 0;
}

// Records the events of one interface: type and "classifier".
class EventLog {
public:
    void changed(const us::ServiceEvent& event)
    {
        // The lock lets events arrive on another thread while a test calls take().
        std::lock_guard<std::mutex> lock(mutex);
        // Gives for example "1 connector.ServiceProvider/1.0 connector/v1/pairingKey". Only the
        // first interface id is written.
        entries.push_back(std::to_string(event.GetType()) + " " +
                          event.GetServiceReference().GetInterfaceIds().front() + " " +
                          event.GetServiceReference().GetProperty("classifier").ToString());
    }

    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Hands out the entries and leaves the list empty, so each call returns just what happened
        // since the one before.
        return std::exchange(entries, {});
    }

private:
    std::mutex mutex;
    std::vector<std::string> entries;
};

class BundleHost : public testing::Test {
protected:
    void registerConnector()
    {
        // Can be called again after Unregister: the same object is offered anew, under a new
        // registration.
        connectorRegistration = host->RegisterService<connector::Connector>(connectorObject);
    }
    void registerConfiguration()
    {
        // Registered under the Configuration interface, which is what the dependencies ask for,
        // not under the type of the store.
        configurationRegistration = host->RegisterService<connector::configuration::Configuration>(store);
    }
    void registerRouter() { routerRegistration = host->RegisterService<connector::http::HttpRouter>(router); }

    // The services offered under I and named name.
    template <class I>
    std::vector<us::ServiceReferenceBase> offered(const std::string& name) const
    {
        // Only looks the services up; none is got, so this builds no provider.
        return host->GetServiceReferences(us::interfaceId<I>(), "(classifier=" + name + ")");
    }

    template <class I>
    std::shared_ptr<I> get(us::Bundle& consumer, const std::string& name)
    {
        // The parameter consumer hides the member of that name, so the bundle passed in is the one
        // that gets the service.
        auto references = offered<I>(name);
        if (references.empty()) {
            return nullptr;
        }
        // The service is got through the consumer's own context, so the framework counts the use
        // for that bundle. If several services match, the first is taken.
        return consumer.GetBundleContext()->GetService(us::ServiceReference<I>(references.front()));
    }

    void setUserKey(const std::string& key)
    {
        store->setOption(std::string(connector::pairing_key::keyOption), connector::configuration::OptionValue(key),
                         "user");
    }

    // The framework has to stay the first member: the initializers below call it, and being
    // destroyed last it outlives the bundles made from it.
    us::Framework framework;
    us::BundleContext* host = framework.GetBundleContext();
    us::Bundle bundle = framework.CreateBundle("com_korbelt_pairingkey_activator");
    // The context to start an activator with; host above is the framework's own, used for
    // registering and looking up.
    us::BundleContext* context = bundle.GetBundleContext();
    us::Bundle consumer = framework.CreateBundle("consumer");
    us::Bundle otherConsumer = framework.CreateBundle("other consumer");

    // The fixture shares ownership of these objects, so a test can still look into the connector
    // or the router after its service has been unregistered.
    std::shared_ptr<connector::Connector> connectorObject = std::make_shared<connector::Connector>();
    std::shared_ptr<connector::configuration::ConfigurationImpl> store =
        std::make_shared<connector::configuration::ConfigurationImpl>();
    std::shared_ptr<connector::http::HttpRouter> router = std::make_shared<connector::http::HttpRouter>();
    // Empty until the matching register method is called; a test calls Unregister on one of them
    // to make that service go away.
    us::ServiceRegistrationBase connectorRegistration;
    us::ServiceRegistrationBase configurationRegistration;
    us::ServiceRegistrationBase routerRegistration;
};

} // namespace activator_test

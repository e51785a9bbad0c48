// The pairing-key bundle while everything happens at once on different threads: the Connector and
// the Configuration store come and go, consumers get and drop the services (so providers are built
// and destroyed) and a writer publishes the key. Nothing may run on a destroyed object, no lock
// order may deadlock, and once it all stops nothing is left behind. Run it under ThreadSanitizer by
// hand as the stage teardown test says.

#include "connector/pairingkey/activator/Activator.hpp"
#include "platform/connector/ServiceProvider.hpp"
#include "tests/connector/pairingkey/activator/ActivatorTestSupport.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using connector::ServiceProvider;

constexpr int toggles = 600;

class BundleUnderLoad : public activator_test::BundleHost {};

TEST_F(BundleUnderLoad, DependenciesConsumersAndTheKeyRaceWithoutLeftovers)
{
    registerConnector();
    registerConfiguration();
    registerRouter();
    connector::pairing_key::Activator activator;
    activator.Start(context);

    std::atomic<bool> stop{false};
    std::atomic<int> built{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        for (int i = 0; i < toggles; ++i) {
            connectorRegistration.Unregister();
            registerConnector();
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < toggles; ++i) {
            configurationRegistration.Unregister();
            registerConfiguration();
        }
    });
    std::thread writer([&] {
        const std::vector<std::string> keys = {"first-pairing-key", "second-key"};
        for (std::size_t i = 0; !stop; ++i) {
            setUserKey(keys[i % keys.size()]);
        }
    });
    const std::vector<std::string> names = {"connector/v1/pairingKey", "connector/v1/pairingKey/lengthCheck",
                                            "connector/v1/pairingKey/bayeux"};
    std::vector<std::thread> consumers;
    for (us::Bundle* bundle : {&consumer, &otherConsumer}) {
        consumers.emplace_back([&, bundle] {
            for (std::size_t i = 0; !stop; ++i) {
                try {
                    if (auto provider = get<ServiceProvider>(*bundle, names[i % names.size()])) {
                        ++built;
                    }
                    get<connector::http::HttpRouteProvider>(*bundle, "connector/v1/pairingKey");
                } catch (const std::runtime_error& failure) {
                    // A dependency that went between the look-up and the build: the get fails.
                    EXPECT_EQ(std::string(failure.what()).rfind("Expected service to exist but it doesn't: ", 0), 0u)
                        << failure.what();
                    ++refused;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    stop = true;
    writer.join();
    for (auto& thread : consumers) {
        thread.join();
    }
    // How many builds won the race depends on the machine's load; after it every dependency is
    // back, so each service builds again for a consumer.
    RecordProperty("built", built.load());
    // Each refused build wrote its one line; what matters is that none left anything behind.
    RecordProperty("refused", refused.load());
    for (const auto& name : names) {
        EXPECT_TRUE(get<ServiceProvider>(consumer, name)) << name;
    }

    // Everything was there at the end of the toggling: all four services are offered again.
    EXPECT_EQ(host->GetServiceReferences("connector.ServiceProvider/1.0").size(), 3u);
    activator.Stop(context);
    EXPECT_TRUE(host->GetServiceReferences("connector.ServiceProvider/1.0").empty());
    EXPECT_TRUE(host->GetServiceReferences("connector.http.HttpRouteProvider/1.0").empty());
    EXPECT_TRUE(connectorObject->serviceProviderAddresses().empty());
    EXPECT_TRUE(router->routes().empty());
    EXPECT_EQ(store->subscriberCount(std::string(connector::pairing_key::keyOption)), 0u);
}

} // namespace

// The built pairing-key plug-in as the connector meets it: installed from the plug-in folder into a
// fresh framework that holds a Connector, a configuration store with the user's key and an HTTP
// router; a consumer gets the HTTP stage, and a paired client's request passes it both ways.

#include "connector/api/configuration/OptionValue.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Connector.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/ScriptedContext.hpp"
#include "platform/connector/ServiceProvider.hpp"
#include "platform/connector/configuration/ConfigurationImpl.hpp"
#include "platform/connector/http/HttpRequest.hpp"
#include "platform/connector/http/HttpResponse.hpp"
#include "platform/connector/http/HttpRouteProvider.hpp"
#include "platform/connector/http/HttpRouter.hpp"
#include "platform/microservices/FrameworkInstance.hpp"
#include "platform/microservices/detail/BundleLibrary.hpp"
#include "tests/connector/pairingkey/PairingKeyTestSupport.hpp"
#include "tests/support/BuildFolders.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using connector::Address;
using connector::http::HttpRequest;
using connector::http::HttpResponse;
using pairing_key_test::wireEncoding;

const std::string bundleName = "com_korbelt_pairingkey_activator";
const std::string pluginPath = "bin/macx64/connector_plugins/connector/pairing_key/libpairingkey_activator.so";
const std::string userKey = "paired-with-phone";

class PairingKeyPlugin : public testing::Test {
protected:
    void SetUp() override
    {
        framework = foundation::cppmicroservices::createFramework();
        auto* context = framework->GetBundleContext();
        store->setOption("connector.pairingKey.key", connector::configuration::OptionValue(userKey), "user");
        context->RegisterService<connector::Connector>(connectorObject);
        context->RegisterService<connector::configuration::Configuration>(store);
        context->RegisterService<connector::http::HttpRouter>(router);
    }

    void TearDown() override
    {
        framework.reset();
        foundation::cppmicroservices::releaseFramework();
    }

    std::shared_ptr<us::Framework> framework;
    std::shared_ptr<connector::Connector> connectorObject = std::make_shared<connector::Connector>();
    std::shared_ptr<connector::configuration::ConfigurationImpl> store =
        std::make_shared<connector::configuration::ConfigurationImpl>();
    std::shared_ptr<connector::http::HttpRouter> router = std::make_shared<connector::http::HttpRouter>();
};

TEST_F(PairingKeyPlugin, CarriesItsManifestInTheLibrary)
{
    auto text = us::detail::readBundleManifestText(vntest::binaryDir() + "/" + pluginPath);
    ASSERT_TRUE(text.has_value());
    const auto manifest = nlohmann::ordered_json::parse(*text);
    std::vector<std::string> keys;
    for (const auto& member : manifest.items()) {
        keys.push_back(member.key());
        EXPECT_TRUE(member.value().is_string()) << member.key();
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"bundle.name", "bundle.vendor", "kr.clientdir", "kr.installpath",
                                              "kr.component.name"}));
    EXPECT_EQ(manifest["bundle.name"], bundleName);
    EXPECT_EQ(manifest["kr.clientdir"], "connector/pairing_key/activator");
    EXPECT_EQ(manifest["kr.installpath"], pluginPath);
    EXPECT_EQ(manifest["kr.component.name"], "connector/pairing_key");
}

TEST_F(PairingKeyPlugin, InstalledFromItsFolderItScramblesAPairedClientsTrafficAndStopsClean)
{
    auto* context = framework->GetBundleContext();
    auto bundles = context->InstallBundles(vntest::binaryDir() + "/bin/macx64/connector_plugins");
    ASSERT_EQ(bundles.size(), 1u);
    us::Bundle bundle = bundles.front();
    EXPECT_EQ(bundle.GetSymbolicName(), bundleName);
    EXPECT_EQ(bundle.GetLocation().substr(bundle.GetLocation().size() - pluginPath.size()), pluginPath);
    bundle.Start();
    EXPECT_EQ(context->GetServiceReferences("connector.ServiceProvider/1.0").size(), 3u);
    EXPECT_EQ(context->GetServiceReferences("connector.http.HttpRouteProvider/1.0").size(), 1u);
    EXPECT_TRUE(connectorObject->serviceProviderAddresses().empty());

    us::Bundle consumer = framework->CreateBundle("consumer");
    auto* consumerContext = consumer.GetBundleContext();
    auto found = consumerContext->GetServiceReferences("connector.ServiceProvider/1.0",
                                                       "(classifier=connector/v1/pairingKey)");
    ASSERT_EQ(found.size(), 1u);
    auto stage = consumerContext->GetService(us::ServiceReference<connector::ServiceProvider>(found.front()));
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(connectorObject->serviceProvider("connector/v1/pairingKey"), stage);

    auto next = std::make_shared<connector::ScriptedContext>();
    next->answerWith(std::make_unique<HttpResponse>(200, pairing_key_test::body({"{\"answer\":", "42}"})));
    std::unique_ptr<connector::Message> request = std::make_unique<HttpRequest>(
        "post", "/messageservice/json/pairingkey", HttpRequest::FieldMap{}, HttpRequest::FieldMap{},
        pairing_key_test::body(pairing_key_test::chunked(wireEncoding(userKey, "{\"question\":1}"), 7)));
    std::unique_ptr<connector::Message> answer =
        connectorObject->serviceProvider("connector/v1/pairingKey")
            ->handleMessage(std::move(request), Address("connector/v1/http"), std::shared_ptr<connector::Context>(next))
            .get();

    auto forwarded = next->takeForwarded();
    ASSERT_EQ(forwarded.size(), 1u);
    auto* plain = dynamic_cast<HttpRequest*>(forwarded.front().request.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(pairing_key_test::readBody(plain->getBodyPublisher()), "{\"question\":1}");
    auto* response = dynamic_cast<HttpResponse*>(answer.get());
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->getStatusCode(), 200);
    EXPECT_EQ(pairing_key_test::readBody(*response), wireEncoding(userKey, "{\"answer\":42}"));

    // The routes, with the connector's own chains for them.
    auto routeServices = consumerContext->GetServiceReferences("connector.http.HttpRouteProvider/1.0");
    ASSERT_EQ(routeServices.size(), 1u);
    auto routes = consumerContext->GetService(us::ServiceReference<connector::http::HttpRouteProvider>(routeServices.front()));
    ASSERT_NE(routes, nullptr);
    auto json = router->route("/messageservice/json/pairingkey");
    auto async = router->route("/messageservice/async/pairingkey");
    ASSERT_TRUE(json && async);
    EXPECT_EQ(json->size(), 8u);
    EXPECT_EQ(async->size(), 6u);
    EXPECT_EQ((*json)[0], "connector/http/localhostFilter");
    EXPECT_EQ((*async)[3], "connector/v1/pairingKey/bayeux");

    // Stopping withdraws everything; the consumer's pointers are all that is left, and with them
    // the routes and the key subscriptions go.
    bundle.Stop();
    EXPECT_TRUE(connectorObject->serviceProviderAddresses().empty());
    EXPECT_TRUE(context->GetServiceReferences("connector.ServiceProvider/1.0").empty());
    EXPECT_TRUE(context->GetServiceReferences("connector.http.HttpRouteProvider/1.0").empty());
    EXPECT_FALSE(stage->isRunning());
    stage.reset();
    routes.reset();
    EXPECT_TRUE(router->routes().empty());
    EXPECT_EQ(store->subscriberCount("connector.pairingKey.key"), 0u);
}

} // namespace

// What the start steps hand to the objects they build: recorded inputs, routes and folders of the
// HTTP layer, the engine handle, the Java bridge and the endpoint settings.

#include "tests/connector/host/HostTestSupport.hpp"

#include "platform/connector/http/HttpLayer.hpp"
#include "platform/connector/standin/ConstructionLog.hpp"
#include "platform/dxruntime/i18n/InstallPath.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using connector::standin::describe;
using host_test::HostTest;
using Inputs = std::vector<std::string>;

std::string under(const std::string& relative)
{
    return "\"" + fl::i18n::to_string(fl::filesystem::get_install_path()) + "/" + relative + "\"";
}

TEST_F(HostTest, TheStepsGiveTheirObjectsTheHostsInputs)
{
    start();
    const std::string store = "connector::configuration::ConfigurationImpl";
    const std::string serializer = "connector::json::JsonSerializerImpl";
    const std::string dispatcher = "connector::container::v1::ContainerDispatcherImpl";
    const std::string chainAsync = "(connector/http/localhostFilter, connector/http/session, connector/v1/httpNonce, "
                                   "connector/bayeux/http, connector/bayeux/longPoll)";
    const std::string chainToolbox =
        "(connector/http/localhostFilter, connector/http/dravexToolbox, connector/http/pathFilter, "
        "connector/http/responseHeader, connector/http/session, connector/v1/httpNonce, connector/http/staticContent)";
    const std::string chainEmpty =
        "(connector/http/localhostFilter, connector/http/pathFilter, "
        "connector/http/responseHeader, connector/v1/httpNonce, connector/http/staticContent)";
    const std::vector<std::pair<std::string, Inputs>> expected = {
        {"connector::ConnectorImpl2", {"\"default\""}},
        {"connector::http::HttpRouterImpl",
         {"[\"/messageservice/async\": " + chainAsync +
          ", \"/connector/messagebroker/amf\": (connector/http/serviceUnavailable), \"/dravex/toolbox\": " +
          chainToolbox + ", \"\": " + chainEmpty + "]"}},
        {"connector::http::StaticContentServiceImpl",
         {store,
          "{\"/ui\": " + under("ui") + ", \"/toolbox\": " + under("toolbox") + ", \"/test\": " + under("test") +
              ", \"/remote\": " + under("remote") + ", \"/dravex/toolbox\": " + under("toolbox") + ", \"/derived\": " +
              under("derived") + ", \"\": " + under("toolbox/dravex/connector2/connector/docroot") + "}",
          "{}", "false"}},
        {"connector::http::HttpConstantServiceProvider", {"503", "\"\""}},
        {"connector::http::HttpPathFilterServiceProvider",
         {describe(connector::http::HttpPathFilterServiceProvider::defaultWhiteList()), "404", "\"File not found.\""}},
        {"connector::http::HttpLocalHostFilterServiceProvider",
         {store, describe(connector::http::HttpLocalHostFilterServiceProvider::defaultWhiteList()), "404",
          "\"Not Found.\""}},
        {"connector::http::HttpResponseHeaderServiceProvider",
         {describe(connector::http::HttpResponseHeaderServiceProvider::defaultHeaderRules())}},
        {"connector::http::HttpCommandProvider",
         {"connector::ConnectorImpl2", "connector::administration::AdministrationImpl", "(connector/http/manager)"}},
        {"connector::http::StaticContentServiceProvider", {"connector::http::StaticContentServiceImpl"}},
        {"connector::configuration::ConfigurationServiceProviderImpl", {store}},
        {"connector::bayeux::BayeuxHttpServiceProvider",
         {"(connector/bayeux/longPoll, connector/bayeux/service)",
          "(connector/bayeux/webSocket, connector/bayeux/service)", "()"}},
        {"connector::common_services::LoggingServiceProvider",
         {store, "\"connector.common_services\"", "standard output"}},
        {"connector::container::ContainerHttpRouteProvider",
         {"connector::http::HttpRouterImpl", "(connector/http/localhostFilter, connector/http/session, "
                                             "connector/v1/httpNonce, connector/v1/http, connector/v1/clientType, "
                                             "connector/v1/container)"}},
        {"connector::file::v1::FileMessageMapProvider", {dispatcher, "(?connector/v1/fileSharing, connector/v1/file)"}},
        {"connector::editor::v1::EditorServiceProviderImpl",
         {"connector::file::v1::FileServiceImpl", "connector::hitchhiker::v1::HitchhikerServiceImpl",
          "connector::jni_native_bridge::JVMWrapperImpl", "connector::http::HttpSessionManagerImpl",
          "connector::bayeux::BayeuxServerImpl", serializer}},
        {"connector::cfs::CfsSessionClient",
         {"connector::ConnectorImpl2", "(connector/cfs/session, connector/http/client)", "\"Embedded Connector\"",
          "\"\"", "\"en_US\""}},
        {"connector::file_versioning::v1::FileVersioningServiceCfs",
         {"connector::cfs::CfsSessionClient", "connector::cfs::VersioningClient", "connector::cfs::FileAccessClient"}},
        {"connector::interpreter::v1::InterpreterMessageMapProvider",
         {dispatcher, "(connector/v1/interpreter)", "(connector/v1/feval, connector/v1/interpreter)"}},
        {"connector::login::LoginServiceClient",
         {"connector::ConnectorImpl2", "(connector/login, connector/http/client)", "\"en\"", "\"embeddedConnector\""}},
        {"connector::rest_dravex::v1::RestDravexServiceProvider", {"empty", "\"/dravex\"", "false"}},
        {"connector::rest_dravex::v1::DravexEngineServiceProvider", {store, "empty", "\"dravex\"", "false"}},
        {"connector::security::v1::SecurityServiceProviderImpl",
         {store, "connector::login::LoginServiceClient", "empty"}},
        {"connector::security::v1::SecurityMessageMapProvider",
         {dispatcher, "(connector/v1/security)", "(connector/v1/security, connector/v1/worker)",
          "(connector/v1/compute, connector/v1/worker)"}},
        {"connector::worker::v1::WorkerServiceProviderImpl",
         {"connector::worker::WorkerServiceImpl", "connector::shadow_files::PathManagerImpl",
          "connector::worker::DynamicFilesServiceImpl"}},
    };
    for (const auto& [className, inputs] : expected) {
        EXPECT_EQ(inputsOf(className), inputs) << className;
    }

    // The router holds the four routes and the two of the pairing-key step, whose chains begin with the
    // local-host filter and the nonce service.
    const auto routes = connhost::services.httpRouterImpl->routes();
    EXPECT_EQ(routes.size(), 6u);
    ASSERT_EQ(routes.count(""), 1u);
    EXPECT_EQ(describe(routes.at("")), chainEmpty);
    const auto json = routes.at("/messageservice/json/pairingkey");
    const auto async = routes.at("/messageservice/async/pairingkey");
    EXPECT_EQ(json.size(), 8u);
    EXPECT_EQ(async.size(), 6u);
    EXPECT_EQ(describe(json), "(connector/http/localhostFilter, connector/v1/httpNonce, connector/http/session, "
                              "connector/v1/pairingKey, connector/v1/http, connector/v1/pairingKey/lengthCheck, "
                              "connector/v1/clientType, connector/v1/container)");
    EXPECT_EQ(describe(async), "(connector/http/localhostFilter, connector/v1/httpNonce, connector/http/session, "
                               "connector/v1/pairingKey/bayeux, connector/bayeux/webSocket, connector/bayeux/service)");
}

TEST_F(HostTest, TheEngineHandleIsTakenOnlyFromAnActiveSessionWithAHandle)
{
    const std::vector<std::string> engineUsers = {
        "connector::desktop::v1::DesktopServiceProviderImpl",
        "connector::information::v1::InformationServiceProviderImpl",
        "connector::shadow_files::PathManagerImpl",
        "connector::interpreter::v1::AsyncEvalService",
        "connector::rest_dravex::v1::RestDravexServiceProvider",
        "connector::security::v1::SecurityServiceProviderImpl",
        "connector::session::v1::SessionServiceProviderImpl",
        "connector::worker::DynamicFilesServiceImpl",
    };
    const auto handle = std::make_shared<int>(1);
    struct Case {
        std::shared_ptr<dvm::ProcessSession> session;
        bool taken;
    };
    const std::vector<Case> cases = {
        {nullptr, false},
        {std::make_shared<dvm::ProcessSession>(false, handle), false},
        {std::make_shared<dvm::ProcessSession>(true, nullptr), false},
        {std::make_shared<dvm::ProcessSession>(true, handle), true},
    };
    for (const auto& c : cases) {
        dvm::ProcessSession::setSession(c.session);
        connector::standin::ConstructionLog::clear();
        start();
        EXPECT_EQ(static_cast<bool>(connhost::engine), c.taken);
        for (const auto& user : engineUsers) {
            const auto inputs = inputsOf(user);
            const bool given = std::find(inputs.begin(), inputs.end(), "dvm::DVM") != inputs.end();
            const bool empty = std::find(inputs.begin(), inputs.end(), "empty") != inputs.end();
            EXPECT_EQ(given, c.taken) << user;
            EXPECT_EQ(empty, !c.taken) << user;
        }
        stop();
        EXPECT_FALSE(connhost::engine);
    }
}

TEST_F(HostTest, TheJavaBridgeGetsItsReferencesOnceItsAddressIsRegisteredAndDropsThemAtStop)
{
    std::vector<std::string> calls;
    connector::jni_native_bridge::setBridgeObserver([&calls](const std::string& setter, bool given) {
        const auto& connectorObject = connhost::services.connectorImpl2;
        const bool registered =
            connectorObject && connectorObject->serviceProviderAddresses().count("connector/jniNativeBridge") == 1;
        calls.push_back(setter + (given ? " object" : " empty") + (registered ? " registered" : ""));
    });
    start();
    EXPECT_EQ(connector::jni_native_bridge::currentConnector(),
              std::shared_ptr<connector::Connector>(connhost::services.connectorImpl2));
    EXPECT_EQ(connector::jni_native_bridge::currentJavaConverter(),
              std::shared_ptr<connector::jni_native_bridge::JavaConverter>(connhost::services.javaConverterImpl));
    stop();
    EXPECT_EQ(calls, (std::vector<std::string>{"setConnector object registered", "setJavaConverter object registered",
                                               "setConnector empty", "setJavaConverter empty"}));
    EXPECT_EQ(connector::jni_native_bridge::currentConnector(), nullptr);
    EXPECT_EQ(connector::jni_native_bridge::currentJavaConverter(), nullptr);
}

TEST_F(HostTest, TheFourRemoteFileProvidersGetTheOneEndpointSetting)
{
    for (const std::string& endpoint :
         {std::string(connhost::defaultRemoteFileServiceEndpoint), std::string("https://files.example.test/data")}) {
        connhost::setRemoteFileServiceEndpoint(endpoint);
        connector::standin::ConstructionLog::clear();
        start();
        for (const char* provider :
             {"connector::cfs::CfsSessionClientServiceProvider", "connector::cfs::FileAccessClientServiceProvider",
              "connector::cfs::AccessControlClientServiceProvider",
              "connector::cfs::VersioningClientServiceProvider"}) {
            EXPECT_EQ(inputsOf(provider), (Inputs{"connector::configuration::ConfigurationImpl", describe(endpoint)}))
                << provider;
        }
        stop();
    }
}

TEST_F(HostTest, AStepRunAloneBeforeTheFrameworkFailsClearly)
{
    EXPECT_THROW(
        {
            try {
                startJSON();
            } catch (const std::logic_error& failure) {
                EXPECT_EQ(std::string(failure.what()), "The connector framework has not been started.");
                throw;
            }
        },
        std::logic_error);
    stopManual();
}

} // namespace

// Start and stop of the connector host: what it builds, registers and releases, in which order, and
// what a failed start leaves.

#include "tests/connector/host/HostTestSupport.hpp"

#include "platform/connector/Connector.hpp"
#include "platform/connector/ServiceProvider.hpp"
#include "platform/connector/common/TickManager.hpp"
#include "platform/connector/http/PocoHttpsServer.hpp"
#include "platform/dxruntime/logging/LogRecorder.hpp"
#include "platform/microservices/ServiceTracker.hpp"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using connector::standin::ConstructionLog;
using host_test::HostTest;

const std::set<std::string> hostAddresses = {
    "connector/json/serialize",
    "connector/json/deserialize",
    "connector/configuration",
    "connector/http/manager",
    "connector/http/router",
    "connector/http/staticContentManager",
    "connector/http/staticContent",
    "connector/http/pathFilter",
    "connector/http/localhostFilter",
    "connector/http/responseHeader",
    "connector/http/serviceUnavailable",
    "connector/http/dravexToolbox",
    "connector/http/session",
    "connector/http/client",
    "connector/bayeux/http",
    "connector/bayeux/longPoll",
    "connector/bayeux/webSocket",
    "connector/bayeux/service",
    "echo",
    "log",
    "connector/v1/http",
    "connector/v1/container",
    "connector/v1/desktop",
    "connector/v1/file",
    "connector/v1/hitchhikerContainer",
    "connector/v1/hitchhiker",
    "connector/jniNativeBridge",
    "connector/v1/editor",
    "connector/v1/editorFileUpdate",
    "connector/cfs/session",
    "connector/cfs/fileAccess",
    "connector/cfs/accessControl",
    "connector/cfs/versioning",
    "connector/v1/fileSharing",
    "connector/v1/sharing",
    "connector/v1/fileUpload",
    "connector/v1/versioning",
    "connector/v1/clientType",
    "connector/v1/information",
    "connector/v1/shadowFiles",
    "connector/v1/shadowFilesContainer",
    "connector/v1/mobileConfigurationContainer",
    "connector/v1/interpreter",
    "connector/v1/feval",
    "connector/brg/registration",
    "connector/login",
    "connector/v1/pairingKey",
    "connector/v1/pairingKey/lengthCheck",
    "connector/v1/pairingKey/bayeux",
    "connector/v1/restDravex",
    "connector/v1/dravexEngine",
    "connector/v1/nonceGenerator",
    "connector/v1/httpNonce",
    "connector/v1/nonce",
    "connector/v1/security",
    "connector/v1/compute",
    "connector/v1/session",
    "connector/v1/worker",
};

// Every recorded object of a full start, in construction order (the four pairing-key providers are
// this system's own and record nothing).
const std::vector<std::string> constructionOrder = {
    "connector::administration::AdministrationImpl",
    "connector::ConnectorImpl2",
    "connector::json::JsonSerializerImpl",
    "connector::json::JsonSerializerServiceProvider",
    "connector::json::JsonDeserializerServiceProvider",
    "connector::configuration::ConfigurationImpl",
    "connector::configuration::ConfigurationCommandProvider",
    "connector::configuration::ConfigurationServiceProviderImpl",
    "connector::configuration::ConfigurationJsonSerialization",
    "connector::http::HttpCommandProvider",
    "connector::http::HttpConstantServiceProvider",
    "connector::http::HttpPathFilterServiceProvider",
    "connector::http::HttpResponseHeaderServiceProvider",
    "connector::http::HttpRouterImpl",
    "connector::http::HttpRouterServiceProvider",
    "connector::http::HttpManagerJsonSerialization",
    "connector::http::HttpManagerServiceProviderImpl",
    "connector::http::HttpSessionManagerImpl",
    "connector::http::HttpSessionServiceProvider",
    "connector::http::DravexToolboxStaticContentServiceProvider",
    "connector::http::PocoHttpClientServiceProvider",
    "connector::http::HttpLocalHostFilterServiceProvider",
    "connector::http::StaticContentServiceImpl",
    "connector::http::StaticContentServiceProvider",
    "connector::http::StaticContentManagerServiceProviderImpl",
    "connector::http::StaticContentManagerJsonSerialization",
    "connector::bayeux::BayeuxServerImpl",
    "connector::bayeux::BayeuxHttpServiceProvider",
    "connector::bayeux::BayeuxLongPollServiceProvider",
    "connector::bayeux::BayeuxWebSocketServiceProvider",
    "connector::bayeux::BayeuxServiceProviderImpl",
    "connector::common_services::ConnectorCommandProvider",
    "connector::common_services::EchoServiceProvider",
    "connector::common_services::LoggingCommandProvider",
    "connector::common_services::LoggingServiceProvider",
    "connector::container::v1::ContainerDispatcherImpl",
    "connector::container::v1::ContainerDispatcherServiceProviderImpl",
    "connector::container::v1::ContainerHttpServiceProvider",
    "connector::container::v1::ContainerJsonSerialization",
    "connector::container::ContainerHttpRouteProvider",
    "connector::desktop::v1::DesktopServiceProviderImpl",
    "connector::desktop::v1::DesktopJsonSerialization",
    "connector::desktop::v1::DesktopMessageMapProvider",
    "connector::file::v1::FileServiceImpl",
    "connector::file::v1::FileServiceProviderImpl",
    "connector::file::v1::FileJsonSerialization",
    "connector::file::v1::FileMessageMapProvider",
    "connector::hitchhiker::v1::HitchhikerServiceImpl",
    "connector::hitchhiker::v1::HitchhikerServiceProviderImpl",
    "connector::hitchhiker::v1::HitchhikerContainerServiceProvider",
    "connector::hitchhiker::v1::HitchhikerJsonSerialization",
    "connector::hitchhiker::v1::HitchhikerMessageMapProvider",
    "connector::jni_native_bridge::JavaConverterImpl",
    "connector::jni_native_bridge::DefaultJavaConversionProvider",
    "connector::jni_native_bridge::JVMWrapperImpl",
    "connector::jni_native_bridge::JavaBridgeServiceProvider",
    "connector::editor::v1::EditorJsonSerialization",
    "connector::editor::v1::EditorMessageMapProvider",
    "connector::editor::v1::EditorServiceProviderImpl",
    "connector::editor::v1::EditorFileUpdateServiceProvider",
    "connector::cfs::CfsSessionClient",
    "connector::cfs::CfsSessionClientServiceProvider",
    "connector::cfs::FileAccessClient",
    "connector::cfs::FileAccessClientServiceProvider",
    "connector::cfs::AccessControlClient",
    "connector::cfs::AccessControlClientServiceProvider",
    "connector::cfs::VersioningClient",
    "connector::cfs::VersioningClientServiceProvider",
    "connector::file_sharing::v1::FileServiceProviderSharing",
    "connector::file_sharing::v1::FileSharingServiceCfs",
    "connector::file_sharing::v1::FileSharingServiceProviderImpl",
    "connector::file_sharing::v1::FileSharingJsonSerialization",
    "connector::file_sharing::v1::FileSharingMessageMapProvider",
    "connector::file_upload::v1::MultipartUploadServiceImpl",
    "connector::file_upload::v1::MultipartUploadServiceProvider",
    "connector::file_upload::v1::MultipartUploadRouteProvider",
    "connector::file_versioning::v1::FileVersioningServiceCfs",
    "connector::file_versioning::v1::FileVersioningServiceProviderImpl",
    "connector::file_versioning::v1::FileVersioningJsonSerialization",
    "connector::file_versioning::v1::FileVersioningMessageMapProvider",
    "connector::information::v1::ClientTypeServiceProvider",
    "connector::information::v1::InformationServiceProviderImpl",
    "connector::information::v1::InformationJsonSerialization",
    "connector::information::v1::InformationMessageMapProvider",
    "connector::shadow_files::BehaviorsImpl",
    "connector::shadow_files::PathManagerImpl",
    "connector::shadow_files::v1::ShadowServiceImpl",
    "connector::shadow_files::v1::ShadowServiceProviderImpl",
    "connector::shadow_files::v1::ShadowContainerServiceProvider",
    "connector::shadow_files::v1::MobileConfigurationServiceImpl",
    "connector::shadow_files::v1::MobileConfigurationContainerServiceProvider",
    "connector::shadow_files::v1::ShadowJsonSerialization",
    "connector::shadow_files::v1::ShadowMessageMapProvider",
    "connector::shadow_files::v1::MobileConfigurationMessageMapProvider",
    "connector::interpreter::v1::AsyncEvalService",
    "connector::interpreter::v1::InterpreterServiceProviderImpl",
    "connector::interpreter::v1::FEvalSequenceServiceProvider",
    "connector::interpreter::v1::InterpreterJsonSerialization",
    "connector::interpreter::v1::InterpreterMessageMapProvider",
    "connector::jni_brg::v1::BrgJavaConversionProvider",
    "connector::jni_brg::v1::BrgRegistrationServiceProvider",
    "connector::jni_json::JsonJavaConversionProvider",
    "connector::jni_message_service::JniMessageServiceBridge",
    "connector::login::LoginServiceClient",
    "connector::login::LoginServiceProviderClient",
    "connector::rest_dravex::v1::RestDravexServiceProvider",
    "connector::rest_dravex::v1::DravexEngineServiceProvider",
    "connector::rest_dravex::RestDravexHttpRouteProvider",
    "connector::security::v1::NonceServiceImpl",
    "connector::security::v1::NonceGeneratorHelperImpl",
    "connector::security::v1::ComputeServiceProviderImpl",
    "connector::security::v1::NonceGeneratorHttpServiceProvider",
    "connector::security::v1::NonceServiceProviderImpl",
    "connector::security::v1::HttpNonceServiceProvider",
    "connector::security::v1::SecurityServiceProviderImpl",
    "connector::security::v1::ComputeJsonSerialization",
    "connector::security::v1::NonceJsonSerialization",
    "connector::security::v1::SecurityJsonSerialization",
    "connector::security::NonceGeneratorHttpRouteProvider",
    "connector::security::v1::SecurityMessageMapProvider",
    "connector::session::v1::SessionServiceProviderImpl",
    "connector::session::v1::SessionJsonSerialization",
    "connector::session::v1::SessionMessageMapProvider",
    "connector::worker::DynamicFilesServiceImpl",
    "connector::worker::WorkerServiceImpl",
    "connector::worker::v1::WorkerServiceProviderImpl",
    "connector::worker::v1::WorkerJsonSerialization",
    "connector::worker::v1::WorkerMessageMapProvider",
};

std::vector<std::string> recordedClasses()
{
    std::vector<std::string> names;
    for (const auto& record : ConstructionLog::records()) {
        names.push_back(record.className);
    }
    return names;
}

TEST_F(HostTest, AFullStartBuildsEveryObjectInStepOrderAndRegistersExactlyTheHostAddresses)
{
    start();
    EXPECT_TRUE(connhost::started);
    EXPECT_EQ(recordedClasses(), constructionOrder);
    EXPECT_EQ(connhost::services.filledEntries().size(), 132u);
    EXPECT_EQ(connhost::ServiceTable::entryCount, 132u);
    EXPECT_EQ(hostAddresses.size(), 58u);
    EXPECT_EQ(connhost::services.connectorImpl2->serviceProviderAddresses(), hostAddresses);
    EXPECT_EQ(connhost::services.connectorImpl2->name(), "default");

    // The connector object is a micro-service of the process's framework.
    us::ServiceTracker<connector::Connector> tracker(framework->GetBundleContext(), "connector.Connector/1.0");
    tracker.Open();
    EXPECT_EQ(tracker.GetService(), std::shared_ptr<connector::Connector>(connhost::services.connectorImpl2));

    // Each registered object is a provider the connector hands messages to: a stand-in of an outside
    // class answers with a failure naming it.
    auto echo = connhost::services.connectorImpl2->serviceProvider("echo");
    ASSERT_NE(echo, nullptr);
    EXPECT_TRUE(echo->isRunning());
    try {
        echo->handleMessage(std::make_unique<connector::Message>(), connector::Address("echo"), nullptr).get();
        FAIL() << "the stand-in answered";
    } catch (const std::runtime_error& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "connector::common_services::EchoServiceProvider is not available in this connector.");
    }
}

TEST_F(HostTest, StartTwiceBuildsOnceAndStartStopStartBuildsAnewWithOneHook)
{
    const std::size_t ssl = connector::http::PocoHttpsServer::initializations();
    start();
    start();
    EXPECT_EQ(built("connector::ConnectorImpl2").size(), 1u);
    EXPECT_EQ(connector::http::PocoHttpsServer::initializations(), ssl + 1);
    EXPECT_EQ(hooks(), 1u);
    std::weak_ptr<connector::ConnectorImpl2> first = connhost::services.connectorImpl2;
    std::weak_ptr<connector::pairing_key::v1::PairingKeyHttpServiceProvider> firstStage =
        connhost::services.pairingKeyHttpServiceProvider;

    const std::size_t ticks = connector::common::TickManager::destructions();
    stop();
    EXPECT_FALSE(connhost::started);
    EXPECT_TRUE(connhost::services.filledEntries().empty());
    EXPECT_FALSE(connhost::engine);
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(firstStage.expired());
    EXPECT_FALSE(connhost::connectorRegistration);
    EXPECT_EQ(connector::common::TickManager::destructions(), ticks + 1);
    EXPECT_TRUE(framework->GetBundleContext()->GetServiceReferences("connector.Connector/1.0").empty());

    start();
    EXPECT_EQ(built("connector::ConnectorImpl2").size(), 2u);
    EXPECT_EQ(connhost::services.connectorImpl2->serviceProviderAddresses(), hostAddresses);
    EXPECT_EQ(connector::http::PocoHttpsServer::initializations(), ssl + 2);
    EXPECT_EQ(hooks(), 1u);
}

TEST_F(HostTest, StopBeforeStartDoesNothingAndWritesNothing)
{
    connhost::logger.setEnabledEventTypes(fl::log::information);
    fl::log::LogRecorder recorder;
    stop();
    EXPECT_TRUE(recorder.recordsOf("connector::connhost").empty());
    EXPECT_TRUE(ConstructionLog::records().empty());
}

TEST_F(HostTest, StartAndStopLogTheirFixedTextsOnlyWhileTheLoggerTakesEventType8)
{
    using Record = fl::log::LogRecorder::Record;
    const std::string channel = "connector::connhost";
    {
        connhost::logger.setEnabledEventTypes(fl::log::information);
        fl::log::LogRecorder recorder;
        start();
        stop();
        EXPECT_EQ(recorder.recordsOf(channel), (std::vector<Record>{{channel, 8, "Starting Connector Framework"},
                                                                    {channel, 8, "Starting services manually"},
                                                                    {channel, 8, "Done starting services manually"},
                                                                    {channel, 8, "Stopping Connector Framework"},
                                                                    {channel, 8, "Stopping services manually"},
                                                                    {channel, 8, "Done stopping services manually"}}));
    }
    {
        connhost::logger.setEnabledEventTypes(fl::log::diagnostic_logger::allEventTypes & ~8u);
        fl::log::LogRecorder recorder;
        start();
        EXPECT_TRUE(connhost::started);
        stop();
        EXPECT_FALSE(connhost::started);
        EXPECT_TRUE(recorder.recordsOf(channel).empty());
    }
}

TEST_F(HostTest, StopManualUnregistersEveryAddressInAscendingByteOrderAlsoOthers)
{
    start();
    auto connectorObject = connhost::services.connectorImpl2;
    auto extra = std::make_shared<connector::standin::StandInProvider>();
    connectorObject->registerServiceProvider("connector/added/by/test", extra);
    stop();

    std::vector<std::string> expected(hostAddresses.begin(), hostAddresses.end());
    expected.push_back("connector/added/by/test");
    std::sort(expected.begin(), expected.end());
    const auto removed = connectorObject->unregisteredAddresses();
    EXPECT_EQ(removed, expected);
    const auto at = [&](const std::string& address) {
        return std::find(removed.begin(), removed.end(), address) - removed.begin();
    };
    EXPECT_LT(at("connector/bayeux/http"), at("connector/configuration"));
    EXPECT_GT(at("echo"), at("connector/v1/worker"));
    EXPECT_GT(at("log"), at("echo"));
    EXPECT_TRUE(connectorObject->serviceProviderAddresses().empty());
    EXPECT_FALSE(extra->isRunning());
}

TEST_F(HostTest, TheShutdownHookStopsAStartedHostUnderTheHostMutex)
{
    start();
    ASSERT_EQ(hooks(), 1u);
    ShutdownRegistry::runShutdown();
    EXPECT_FALSE(connhost::started);
    EXPECT_TRUE(connhost::services.filledEntries().empty());
    // The hook went with the exit; a later start of this process registers a new one.
    EXPECT_EQ(hooks(), 0u);
    connhost::shutdownRegistered = false;
    start();
    EXPECT_EQ(hooks(), 1u);
}

TEST_F(HostTest, WithoutAFrameworkTheStartFailsAfterTheConnectorObjectAndIsRetriedFromTheFirstStep)
{
    framework.reset();
    foundation::cppmicroservices::releaseFramework();
    try {
        start();
        FAIL() << "started without a framework";
    } catch (const std::runtime_error& failure) {
        EXPECT_EQ(std::string(failure.what()), "Invalid CppMicroServices framework");
    }
    EXPECT_FALSE(connhost::started);
    EXPECT_EQ(connhost::services.filledEntries(),
              (std::vector<std::string>{"connector::administration::AdministrationImpl", "connector::ConnectorImpl2"}));
    stop();
    EXPECT_EQ(connhost::services.filledEntries().size(), 2u);

    framework = foundation::cppmicroservices::createFramework();
    start();
    EXPECT_TRUE(connhost::started);
    EXPECT_EQ(built("connector::administration::AdministrationImpl").size(), 2u);
    EXPECT_EQ(connhost::services.connectorImpl2->serviceProviderAddresses(), hostAddresses);
}

TEST_F(HostTest, AFailingStepKeepsWhatWasBuiltAndRegisteredUntilStopManual)
{
    connhost::setLoginEndpoint("http://login.invalid/");
    try {
        start();
        FAIL() << "started with a plain http login endpoint";
    } catch (const std::runtime_error& failure) {
        EXPECT_EQ(std::string(failure.what()), "The login endpoint must be an https URL.");
    }
    EXPECT_FALSE(connhost::started);
    EXPECT_NE(connhost::services.loginServiceClient, nullptr);
    EXPECT_EQ(connhost::services.loginServiceProviderClient, nullptr);
    EXPECT_EQ(connhost::services.pairingKeyHttpServiceProvider, nullptr);
    auto connectorObject = connhost::services.connectorImpl2;
    EXPECT_EQ(connectorObject->serviceProviderAddresses().count("connector/brg/registration"), 1u);
    stop();
    EXPECT_EQ(connectorObject->serviceProviderAddresses().count("connector/brg/registration"), 1u);
    stopManual();
    EXPECT_TRUE(connectorObject->serviceProviderAddresses().empty());
    EXPECT_TRUE(connhost::services.filledEntries().empty());
}

TEST_F(HostTest, AnHttpLoginEndpointIsTakenOnlyWhenAllowedAndThenWithAWarning)
{
    connhost::setLoginEndpoint("http://login.invalid/");
    connhost::setInsecureLoginEndpointAllowed(true);
    testing::internal::CaptureStderr();
    start();
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("Warning: the login endpoint is a plain http URL"), std::string::npos);
    EXPECT_EQ(warning.find("login.invalid"), std::string::npos);
    EXPECT_EQ(inputsOf("connector::login::LoginServiceProviderClient"),
              (std::vector<std::string>{"\"http://login.invalid/\""}));
    stop();

    connhost::setInsecureLoginEndpointAllowed(false);
    connhost::setLoginEndpoint("HTTPS://login.invalid/sign-in");
    ConstructionLog::clear();
    start();
    EXPECT_EQ(inputsOf("connector::login::LoginServiceProviderClient"),
              (std::vector<std::string>{"\"HTTPS://login.invalid/sign-in\""}));
    stop();

    connhost::setLoginEndpoint("ftp://login.invalid/");
    connhost::setInsecureLoginEndpointAllowed(true);
    EXPECT_THROW(start(), std::runtime_error);
}

} // namespace

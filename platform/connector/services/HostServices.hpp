#pragma once
// The outside connector classes that the connector host builds, beyond the HTTP layer
// (http/HttpLayer.hpp), the Bayeux stages (bayeux/BayeuxStages.hpp), the framework, the
// administration service and the configuration store: one
// table, by service area, of each class with the interface the host hands it on as and the
// constructor inputs the host gives it. Each is a StandIn (standin/StandIn.hpp): it records its
// inputs; the registered ones fail every message with their name; those that stand for a service
// interface fail each operation of it.
//
// Header-only: the interfaces belong to the message-API libraries, which whoever builds these links.

#include "connector/api/cfs/AccessControl.hpp"
#include "connector/api/cfs/CfsSession.hpp"
#include "connector/api/cfs/FileAccess.hpp"
#include "connector/api/cfs/Versioning.hpp"
#include "connector/api/configuration/Configuration.hpp"
#include "connector/api/container/v1/ContainerDispatcher.hpp"
#include "connector/api/container/v1/MessageMapProvider.hpp"
#include "connector/api/file/FileService.hpp"
#include "connector/api/json/JsonSerialization.hpp"
#include "connector/api/json/JsonSerializer.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Connector.hpp"
#include "platform/connector/administration/Administration.hpp"
#include "platform/connector/bayeux/BayeuxServer.hpp"
#include "platform/connector/http/HttpLayer.hpp"
#include "platform/connector/http/HttpRouteProvider.hpp"
#include "platform/connector/http/HttpRouter.hpp"
#include "platform/connector/http/HttpSessionManager.hpp"
#include "platform/connector/jni_native_bridge/JavaBridge.hpp"
#include "platform/connector/login/LoginService.hpp"
#include "platform/connector/standin/StandIn.hpp"
#include "platform/connector/standin/UnavailableServices.hpp"
#include "platform/dxruntime/services/dvm.hpp"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace connector::standin::inputs {

using ConnectorPtr = std::shared_ptr<Connector>;
using AdministrationPtr = std::shared_ptr<administration::Administration>;
using SerializerPtr = std::shared_ptr<json::JsonSerializer>;
using ConfigurationPtr = std::shared_ptr<configuration::Configuration>;
using RouterPtr = std::shared_ptr<http::HttpRouter>;
using SessionManagerPtr = std::shared_ptr<http::HttpSessionManager>;
using BayeuxServerPtr = std::shared_ptr<bayeux::BayeuxServer>;
using DispatcherPtr = std::shared_ptr<container::v1::ContainerDispatcher>;
using FileServicePtr = std::shared_ptr<file::v1::FileService>;
using JavaConverterPtr = std::shared_ptr<jni_native_bridge::JavaConverter>;
using JVMWrapperPtr = std::shared_ptr<jni_native_bridge::JVMWrapper>;
using CfsSessionPtr = std::shared_ptr<cfs::CfsSession>;
using AccessControlPtr = std::shared_ptr<cfs::AccessControl>;
using FileAccessPtr = std::shared_ptr<cfs::FileAccess>;
using VersioningPtr = std::shared_ptr<cfs::Versioning>;
using LoginServicePtr = std::shared_ptr<login::LoginService>;
using EnginePtr = boost::shared_ptr<dvm::DVM>;

} // namespace connector::standin::inputs

namespace connector::standin {

// A service's message map: it gives the dispatcher its service's groups and their chains for as long
// as it lives. The group of the first chain is named after the service (the class name without
// "MessageMapProvider": "Desktop"), the further ones after it with their number ("Security#2").
class VN_EXPORT MessageMapStandIn : public container::v1::MessageMapProvider, public Named {
public:
    ~MessageMapStandIn() override
    {
        if (!dispatcher) {
            return;
        }
        for (const auto& group : groups) {
            dispatcher->unregisterGroup(group);
        }
        dispatcher->removeMessageMap(service);
    }

    template <class Tuple>
    void standInBuilt(const Tuple& inputs)
    {
        dispatcher = std::get<0>(inputs);
        if (!dispatcher) {
            return;
        }
        const std::string& name = standInName();
        service = name.substr(name.rfind(':') + 1);
        service = service.substr(0, service.rfind("MessageMapProvider"));
        std::apply([this](const auto&, const auto&... chains) { (add(chains), ...); }, inputs);
        // Not owned through this pointer: the map withdraws itself when it goes.
        dispatcher->addMessageMap(service,
                                  std::shared_ptr<container::v1::MessageMapProvider>(std::shared_ptr<void>(), this));
    }

    const std::vector<std::string>& groupNames() const noexcept { return groups; }

private:
    void add(const Address& chain)
    {
        std::string group = groups.empty() ? service : service + "#" + std::to_string(groups.size() + 1);
        dispatcher->registerGroup(group, chain);
        groups.push_back(std::move(group));
    }

    std::shared_ptr<container::v1::ContainerDispatcher> dispatcher;
    std::string service;
    std::vector<std::string> groups;
};

} // namespace connector::standin

// Shorthands of the table: a registered provider, a plain object, a JSON form, a message map, a
// route provider.
#define VN_HOST_PROVIDER(Name, ...) VN_STANDIN_CLASS(Name, ::connector::standin::StandInProvider, __VA_ARGS__)
#define VN_HOST_OBJECT(Name, ...) VN_STANDIN_CLASS(Name, ::connector::standin::Named, __VA_ARGS__)
#define VN_HOST_JSON(Name)                                                                                             \
    VN_STANDIN_CLASS(Name, ::connector::json::JsonSerialization, ::connector::standin::inputs::SerializerPtr)
#define VN_HOST_MESSAGE_MAP(Name, ...)                                                                                 \
    VN_STANDIN_CLASS(Name, ::connector::standin::MessageMapStandIn, ::connector::standin::inputs::DispatcherPtr,       \
                     __VA_ARGS__)
#define VN_HOST_ROUTES(Name, ...)                                                                                      \
    VN_STANDIN_CLASS(Name, ::connector::http::HttpRouteProvider, ::connector::standin::inputs::RouterPtr, __VA_ARGS__)

namespace connector::json {
using namespace standin::inputs;
// JSON (json/JsonServices.hpp).
class VN_EXPORT JsonSerializerImpl;
VN_HOST_PROVIDER(JsonSerializerServiceProvider, SerializerPtr);
VN_HOST_PROVIDER(JsonDeserializerServiceProvider, SerializerPtr);
} // namespace connector::json

namespace connector::configuration {
using namespace standin::inputs;
VN_HOST_OBJECT(ConfigurationCommandProvider, ConfigurationPtr, AdministrationPtr);
VN_HOST_JSON(ConfigurationJsonSerialization);
} // namespace connector::configuration

namespace connector::common_services {
using namespace standin::inputs;
VN_HOST_OBJECT(ConnectorCommandProvider, ConnectorPtr, AdministrationPtr);
// Answers each echo message with the same text (json/JsonServices.hpp).
class VN_EXPORT EchoServiceProvider;
VN_HOST_OBJECT(LoggingCommandProvider, AdministrationPtr);
VN_HOST_PROVIDER(LoggingServiceProvider, ConfigurationPtr, std::string, std::ostream*);
} // namespace connector::common_services

namespace connector::container::v1 {
using namespace standin::inputs;
// The container service's JSON route stages and dispatcher (json/JsonServices.hpp).
class VN_EXPORT ContainerDispatcherImpl;
class VN_EXPORT ContainerDispatcherServiceProviderImpl;
class VN_EXPORT ContainerHttpServiceProvider;
class VN_EXPORT ContainerJsonSerialization;
} // namespace connector::container::v1

namespace connector::container {
using namespace standin::inputs;
VN_HOST_ROUTES(ContainerHttpRouteProvider, Address);
} // namespace connector::container

namespace connector::desktop::v1 {
using namespace standin::inputs;
VN_HOST_PROVIDER(DesktopServiceProviderImpl, EnginePtr);
VN_HOST_JSON(DesktopJsonSerialization);
VN_HOST_MESSAGE_MAP(DesktopMessageMapProvider, Address);
} // namespace connector::desktop::v1

namespace connector::file::v1 {
using namespace standin::inputs;
VN_STANDIN_CLASS(FileServiceImpl, UnavailableFileService);
VN_HOST_PROVIDER(FileServiceProviderImpl, FileServicePtr);
VN_HOST_JSON(FileJsonSerialization);
VN_HOST_MESSAGE_MAP(FileMessageMapProvider, Address);
} // namespace connector::file::v1

namespace connector::hitchhiker::v1 {
using namespace standin::inputs;
VN_STANDIN_CLASS(HitchhikerServiceImpl, UnavailableHitchhikerService);
VN_HOST_PROVIDER(HitchhikerServiceProviderImpl, std::shared_ptr<HitchhikerServiceImpl>);
VN_HOST_PROVIDER(HitchhikerContainerServiceProvider, std::shared_ptr<HitchhikerServiceImpl>);
VN_HOST_JSON(HitchhikerJsonSerialization);
VN_HOST_MESSAGE_MAP(HitchhikerMessageMapProvider, Address);
} // namespace connector::hitchhiker::v1

namespace connector::jni_native_bridge {
using namespace standin::inputs;
VN_STANDIN_CLASS(JavaConverterImpl, JavaConverter);
VN_HOST_OBJECT(DefaultJavaConversionProvider, JavaConverterPtr);
VN_STANDIN_CLASS(JVMWrapperImpl, JVMWrapper);
VN_HOST_PROVIDER(JavaBridgeServiceProvider, JVMWrapperPtr, JavaConverterPtr);
} // namespace connector::jni_native_bridge

namespace connector::editor::v1 {
using namespace standin::inputs;
VN_HOST_JSON(EditorJsonSerialization);
VN_HOST_MESSAGE_MAP(EditorMessageMapProvider, Address);
VN_HOST_PROVIDER(EditorServiceProviderImpl, FileServicePtr, std::shared_ptr<hitchhiker::v1::HitchhikerServiceImpl>,
                 JVMWrapperPtr, SessionManagerPtr, BayeuxServerPtr, SerializerPtr);
VN_HOST_PROVIDER(EditorFileUpdateServiceProvider, JVMWrapperPtr);
} // namespace connector::editor::v1

namespace connector::cfs {
using namespace standin::inputs;
VN_STANDIN_CLASS(CfsSessionClient, UnavailableCfsSession, ConnectorPtr, Address, std::string, std::string, std::string);
VN_HOST_PROVIDER(CfsSessionClientServiceProvider, ConfigurationPtr, std::string);
VN_STANDIN_CLASS(FileAccessClient, UnavailableFileAccess, CfsSessionPtr, ConnectorPtr, Address);
VN_HOST_PROVIDER(FileAccessClientServiceProvider, ConfigurationPtr, std::string);
VN_STANDIN_CLASS(AccessControlClient, UnavailableAccessControl, CfsSessionPtr, ConnectorPtr, Address);
VN_HOST_PROVIDER(AccessControlClientServiceProvider, ConfigurationPtr, std::string);
VN_STANDIN_CLASS(VersioningClient, UnavailableVersioning, CfsSessionPtr, ConnectorPtr, Address);
VN_HOST_PROVIDER(VersioningClientServiceProvider, ConfigurationPtr, std::string);
} // namespace connector::cfs

namespace connector::file_sharing::v1 {
using namespace standin::inputs;
VN_HOST_PROVIDER(FileServiceProviderSharing, CfsSessionPtr, AccessControlPtr);
VN_STANDIN_CLASS(FileSharingServiceCfs, UnavailableFileSharingService, CfsSessionPtr, AccessControlPtr);
VN_HOST_PROVIDER(FileSharingServiceProviderImpl, std::shared_ptr<FileSharingServiceCfs>);
VN_HOST_JSON(FileSharingJsonSerialization);
VN_HOST_MESSAGE_MAP(FileSharingMessageMapProvider, Address);
} // namespace connector::file_sharing::v1

namespace connector::file_upload::v1 {
using namespace standin::inputs;
VN_HOST_OBJECT(MultipartUploadServiceImpl);
VN_HOST_PROVIDER(MultipartUploadServiceProvider, FileServicePtr, std::shared_ptr<MultipartUploadServiceImpl>);
VN_HOST_ROUTES(MultipartUploadRouteProvider, Address);
} // namespace connector::file_upload::v1

namespace connector::file_versioning::v1 {
using namespace standin::inputs;
VN_STANDIN_CLASS(FileVersioningServiceCfs, UnavailableFileVersioningService, CfsSessionPtr, VersioningPtr,
                 FileAccessPtr);
VN_HOST_PROVIDER(FileVersioningServiceProviderImpl, std::shared_ptr<FileVersioningServiceCfs>);
VN_HOST_JSON(FileVersioningJsonSerialization);
VN_HOST_MESSAGE_MAP(FileVersioningMessageMapProvider, Address);
} // namespace connector::file_versioning::v1

namespace connector::information::v1 {
using namespace standin::inputs;
// The client-type stage and the JSON form of the client-type message (json/JsonServices.hpp).
class VN_EXPORT ClientTypeServiceProvider;
class VN_EXPORT InformationJsonSerialization;
VN_HOST_PROVIDER(InformationServiceProviderImpl, SessionManagerPtr, EnginePtr);
VN_HOST_MESSAGE_MAP(InformationMessageMapProvider, Address);
} // namespace connector::information::v1

namespace connector::shadow_files {
using namespace standin::inputs;
VN_STANDIN_CLASS(BehaviorsImpl, UnavailableBehaviors);
VN_STANDIN_CLASS(PathManagerImpl, UnavailablePathManager, EnginePtr);
} // namespace connector::shadow_files

namespace connector::shadow_files::v1 {
using namespace standin::inputs;
VN_STANDIN_CLASS(ShadowServiceImpl, UnavailableShadowService, std::shared_ptr<PathManagerImpl>,
                 std::shared_ptr<BehaviorsImpl>);
VN_HOST_PROVIDER(ShadowServiceProviderImpl, std::shared_ptr<ShadowServiceImpl>);
VN_HOST_PROVIDER(ShadowContainerServiceProvider, std::shared_ptr<ShadowServiceImpl>);
VN_STANDIN_CLASS(MobileConfigurationServiceImpl, UnavailableMobileConfigurationService, EnginePtr);
VN_HOST_PROVIDER(MobileConfigurationContainerServiceProvider, std::shared_ptr<MobileConfigurationServiceImpl>);
VN_HOST_JSON(ShadowJsonSerialization);
VN_HOST_MESSAGE_MAP(ShadowMessageMapProvider, Address);
VN_HOST_MESSAGE_MAP(MobileConfigurationMessageMapProvider, Address);
} // namespace connector::shadow_files::v1

namespace connector::interpreter::v1 {
using namespace standin::inputs;
VN_HOST_OBJECT(AsyncEvalService, BayeuxServerPtr, SessionManagerPtr,
               std::shared_ptr<shadow_files::v1::ShadowServiceImpl>, EnginePtr);
VN_HOST_PROVIDER(InterpreterServiceProviderImpl, ConfigurationPtr, EnginePtr);
VN_HOST_PROVIDER(FEvalSequenceServiceProvider);
VN_HOST_JSON(InterpreterJsonSerialization);
VN_HOST_MESSAGE_MAP(InterpreterMessageMapProvider, Address, Address);
} // namespace connector::interpreter::v1

namespace connector::jni_brg::v1 {
using namespace standin::inputs;
VN_HOST_OBJECT(BrgJavaConversionProvider, JavaConverterPtr);
VN_HOST_PROVIDER(BrgRegistrationServiceProvider, DispatcherPtr, SerializerPtr, Address);
} // namespace connector::jni_brg::v1

namespace connector::jni_json {
using namespace standin::inputs;
VN_HOST_OBJECT(JsonJavaConversionProvider, JavaConverterPtr);
} // namespace connector::jni_json

namespace connector::jni_message_service {
using namespace standin::inputs;
VN_HOST_OBJECT(JniMessageServiceBridge, JVMWrapperPtr, BayeuxServerPtr);
} // namespace connector::jni_message_service

namespace connector::login {
using namespace standin::inputs;
VN_STANDIN_CLASS(LoginServiceClient, LoginService, ConnectorPtr, Address, std::string, std::string);
VN_HOST_PROVIDER(LoginServiceProviderClient, std::string);
} // namespace connector::login

namespace connector::rest_dravex::v1 {
using namespace standin::inputs;
VN_HOST_PROVIDER(RestDravexServiceProvider, EnginePtr, std::string, bool);
VN_HOST_PROVIDER(DravexEngineServiceProvider, ConfigurationPtr, EnginePtr, std::string, bool);
} // namespace connector::rest_dravex::v1

namespace connector::rest_dravex {
using namespace standin::inputs;
VN_HOST_ROUTES(RestDravexHttpRouteProvider, Address, Address);
} // namespace connector::rest_dravex

namespace connector::security::v1 {
using namespace standin::inputs;
VN_HOST_OBJECT(NonceServiceImpl);
VN_HOST_OBJECT(NonceGeneratorHelperImpl, std::shared_ptr<NonceServiceImpl>);
VN_HOST_PROVIDER(ComputeServiceProviderImpl, ConfigurationPtr);
VN_HOST_PROVIDER(NonceGeneratorHttpServiceProvider, std::shared_ptr<NonceGeneratorHelperImpl>, ConfigurationPtr);
VN_HOST_PROVIDER(NonceServiceProviderImpl, std::shared_ptr<NonceServiceImpl>,
                 std::shared_ptr<NonceGeneratorHelperImpl>);
// The nonce stage of the HTTP chains checks nothing here: it passes every request on as it came.
VN_STANDIN_CLASS(HttpNonceServiceProvider, http::PassOnServiceProvider, std::shared_ptr<NonceServiceImpl>,
                 ConfigurationPtr);
VN_HOST_PROVIDER(SecurityServiceProviderImpl, ConfigurationPtr, LoginServicePtr, EnginePtr);
VN_HOST_JSON(ComputeJsonSerialization);
VN_HOST_JSON(NonceJsonSerialization);
VN_HOST_JSON(SecurityJsonSerialization);
VN_HOST_MESSAGE_MAP(SecurityMessageMapProvider, Address, Address, Address);
} // namespace connector::security::v1

namespace connector::security {
using namespace standin::inputs;
VN_HOST_ROUTES(NonceGeneratorHttpRouteProvider, Address);
} // namespace connector::security

namespace connector::session::v1 {
using namespace standin::inputs;
VN_HOST_PROVIDER(SessionServiceProviderImpl, FileServicePtr, ConfigurationPtr, EnginePtr);
VN_HOST_JSON(SessionJsonSerialization);
VN_HOST_MESSAGE_MAP(SessionMessageMapProvider, Address);
} // namespace connector::session::v1

namespace connector::worker {
using namespace standin::inputs;
VN_HOST_OBJECT(DynamicFilesServiceImpl, EnginePtr);
VN_HOST_OBJECT(WorkerServiceImpl, std::shared_ptr<shadow_files::v1::ShadowServiceImpl>, CfsSessionPtr, EnginePtr);
} // namespace connector::worker

namespace connector::worker::v1 {
using namespace standin::inputs;
VN_HOST_PROVIDER(WorkerServiceProviderImpl, std::shared_ptr<WorkerServiceImpl>,
                 std::shared_ptr<shadow_files::PathManagerImpl>, std::shared_ptr<DynamicFilesServiceImpl>);
VN_HOST_JSON(WorkerJsonSerialization);
VN_HOST_MESSAGE_MAP(WorkerMessageMapProvider, Address);
} // namespace connector::worker::v1

// The start steps other than the HTTP layer's, in the order startManual runs them. Each builds the
// objects of one service area in its order, with the inputs of the earlier steps, and then makes its
// registrations in their order.

#include "connector/host/HostApi.hpp"
#include "connector/host/HostSettings.hpp"
#include "connector/host/StepSupport.hpp"

#include "platform/connector/jni_native_bridge/JavaBridge.hpp"

#include <iostream>
#include <string>

using namespace connhost::detail;
using connector::Address;
using connhost::services;

void startAdministration()
{
    build(services.administrationImpl);
}

void startFramework()
{
    build(services.connectorImpl2, std::string("default"));
    us::BundleContext* context = getContext();
    connhost::connectorRegistration =
        context->RegisterService<connector::Connector>(services.connectorImpl2, us::ServiceProperties{});
}

void startJSON()
{
    build(services.jsonSerializerImpl);
    build(services.jsonSerializerServiceProvider, theSerializer());
    build(services.jsonDeserializerServiceProvider, theSerializer());
    registerAt("connector/json/serialize", services.jsonSerializerServiceProvider);
    registerAt("connector/json/deserialize", services.jsonDeserializerServiceProvider);
}

void startConfiguration()
{
    build(services.configurationImpl);
    build(services.configurationCommandProvider, theStore(), theAdministration());
    build(services.configurationServiceProviderImpl, theStore());
    build(services.configurationJsonSerialization, theSerializer());
    registerAt("connector/configuration", services.configurationServiceProviderImpl);
}

void startBayeux()
{
    build(services.bayeuxServerImpl);
    build(services.bayeuxHttpServiceProvider, Address("connector/bayeux/longPoll", "connector/bayeux/service"),
          Address("connector/bayeux/webSocket", "connector/bayeux/service"), Address());
    build(services.bayeuxLongPollServiceProvider);
    build(services.bayeuxWebSocketServiceProvider);
    build(services.bayeuxServiceProviderImpl, theBayeuxServer());
    registerAt("connector/bayeux/http", services.bayeuxHttpServiceProvider);
    registerAt("connector/bayeux/longPoll", services.bayeuxLongPollServiceProvider);
    registerAt("connector/bayeux/webSocket", services.bayeuxWebSocketServiceProvider);
    registerAt("connector/bayeux/service", services.bayeuxServiceProviderImpl);
}

void startCommonServices()
{
    build(services.connectorCommandProvider, theConnector(), theAdministration());
    build(services.echoServiceProvider);
    build(services.loggingCommandProvider, theAdministration());
    build(services.loggingServiceProvider, theStore(), std::string("connector.common_services"),
          static_cast<std::ostream*>(&std::cout));
    registerAt("echo", services.echoServiceProvider);
    registerAt("log", services.loggingServiceProvider);
}

void startContainer()
{
    build(services.containerDispatcherImpl);
    build(services.containerDispatcherServiceProviderImpl, theDispatcher());
    build(services.containerHttpServiceProvider, theSerializer());
    build(services.containerJsonSerialization, theSerializer());
    build(services.containerHttpRouteProvider, theRouter(),
          Address("connector/http/localhostFilter", "connector/http/session", "connector/v1/httpNonce",
                  "connector/v1/http", "connector/v1/clientType", "connector/v1/container"));
    registerAt("connector/v1/http", services.containerHttpServiceProvider);
    registerAt("connector/v1/container", services.containerDispatcherServiceProviderImpl);
}

void startDesktop()
{
    build(services.desktopServiceProviderImpl, connhost::engine);
    build(services.desktopJsonSerialization, theSerializer());
    build(services.desktopMessageMapProvider, theDispatcher(), Address("connector/v1/desktop"));
    registerAt("connector/v1/desktop", services.desktopServiceProviderImpl);
}

void startFile()
{
    build(services.fileServiceImpl);
    build(services.fileServiceProviderImpl, theFileService());
    build(services.fileJsonSerialization, theSerializer());
    build(services.fileMessageMapProvider, theDispatcher(), Address("?connector/v1/fileSharing", "connector/v1/file"));
    registerAt("connector/v1/file", services.fileServiceProviderImpl);
}

void startHitchhiker()
{
    build(services.hitchhikerServiceImpl);
    build(services.hitchhikerServiceProviderImpl, services.hitchhikerServiceImpl);
    build(services.hitchhikerContainerServiceProvider, services.hitchhikerServiceImpl);
    build(services.hitchhikerJsonSerialization, theSerializer());
    build(services.hitchhikerMessageMapProvider, theDispatcher(), Address("connector/v1/hitchhikerContainer"));
    registerAt("connector/v1/hitchhikerContainer", services.hitchhikerContainerServiceProvider);
    registerAt("connector/v1/hitchhiker", services.hitchhikerServiceProviderImpl);
}

void startJNINativeBridge()
{
    build(services.javaConverterImpl);
    build(services.defaultJavaConversionProvider, theJavaConverter());
    build(services.jVMWrapperImpl);
    build(services.javaBridgeServiceProvider, theJVMWrapper(), theJavaConverter());
    registerAt("connector/jniNativeBridge", services.javaBridgeServiceProvider);
    connector::jni_native_bridge::setConnector(theConnector());
    connector::jni_native_bridge::setJavaConverter(theJavaConverter());
}

void startEditor()
{
    build(services.editorJsonSerialization, theSerializer());
    build(services.editorMessageMapProvider, theDispatcher(), Address("connector/v1/editor"));
    build(services.editorServiceProviderImpl, theFileService(), services.hitchhikerServiceImpl, theJVMWrapper(),
          theSessionManager(), theBayeuxServer(), theSerializer());
    build(services.editorFileUpdateServiceProvider, theJVMWrapper());
    registerAt("connector/v1/editor", services.editorServiceProviderImpl);
    registerAt("connector/v1/editorFileUpdate", services.editorFileUpdateServiceProvider);
}

void startCFS()
{
    // One reading of the setting for all four providers.
    const std::string endpoint = connhost::remoteFileServiceEndpoint();
    build(services.cfsSessionClient, theConnector(), Address("connector/cfs/session", "connector/http/client"),
          std::string("Embedded Connector"), std::string(), std::string("en_US"));
    build(services.cfsSessionClientServiceProvider, theStore(), endpoint);
    build(services.fileAccessClient, theSessionClient(), theConnector(),
          Address("connector/cfs/fileAccess", "connector/http/client"));
    build(services.fileAccessClientServiceProvider, theStore(), endpoint);
    build(services.accessControlClient, theSessionClient(), theConnector(),
          Address("connector/cfs/accessControl", "connector/http/client"));
    build(services.accessControlClientServiceProvider, theStore(), endpoint);
    build(services.versioningClient, theSessionClient(), theConnector(),
          Address("connector/cfs/versioning", "connector/http/client"));
    build(services.versioningClientServiceProvider, theStore(), endpoint);
    registerAt("connector/cfs/session", services.cfsSessionClientServiceProvider);
    registerAt("connector/cfs/fileAccess", services.fileAccessClientServiceProvider);
    registerAt("connector/cfs/accessControl", services.accessControlClientServiceProvider);
    registerAt("connector/cfs/versioning", services.versioningClientServiceProvider);
}

void startFileSharing()
{
    std::shared_ptr<connector::cfs::AccessControl> accessControl = services.accessControlClient;
    build(services.fileServiceProviderSharing, theSessionClient(), accessControl);
    build(services.fileSharingServiceCfs, theSessionClient(), accessControl);
    build(services.fileSharingServiceProviderImpl, services.fileSharingServiceCfs);
    build(services.fileSharingJsonSerialization, theSerializer());
    build(services.fileSharingMessageMapProvider, theDispatcher(), Address("connector/v1/sharing"));
    registerAt("connector/v1/fileSharing", services.fileServiceProviderSharing);
    registerAt("connector/v1/sharing", services.fileSharingServiceProviderImpl);
}

void startFileUpload()
{
    build(services.multipartUploadServiceImpl);
    build(services.multipartUploadServiceProvider, theFileService(), services.multipartUploadServiceImpl);
    build(services.multipartUploadRouteProvider, theRouter(),
          Address("connector/http/localhostFilter", "connector/v1/httpNonce", "connector/v1/fileUpload"));
    registerAt("connector/v1/fileUpload", services.multipartUploadServiceProvider);
}

void startFileVersioning()
{
    build(services.fileVersioningServiceCfs, theSessionClient(),
          std::shared_ptr<connector::cfs::Versioning>(services.versioningClient),
          std::shared_ptr<connector::cfs::FileAccess>(services.fileAccessClient));
    build(services.fileVersioningServiceProviderImpl, services.fileVersioningServiceCfs);
    build(services.fileVersioningJsonSerialization, theSerializer());
    build(services.fileVersioningMessageMapProvider, theDispatcher(), Address("connector/v1/versioning"));
    registerAt("connector/v1/versioning", services.fileVersioningServiceProviderImpl);
}

void startInformation()
{
    build(services.clientTypeServiceProvider);
    build(services.informationServiceProviderImpl, theSessionManager(), connhost::engine);
    build(services.informationJsonSerialization, theSerializer());
    build(services.informationMessageMapProvider, theDispatcher(), Address("connector/v1/information"));
    registerAt("connector/v1/clientType", services.clientTypeServiceProvider);
    registerAt("connector/v1/information", services.informationServiceProviderImpl);
}

void startShadowFiles()
{
    build(services.behaviorsImpl);
    build(services.pathManagerImpl, connhost::engine);
    build(services.shadowServiceImpl, services.pathManagerImpl, services.behaviorsImpl);
    build(services.shadowServiceProviderImpl, services.shadowServiceImpl);
    build(services.shadowContainerServiceProvider, services.shadowServiceImpl);
    build(services.mobileConfigurationServiceImpl, connhost::engine);
    build(services.mobileConfigurationContainerServiceProvider, services.mobileConfigurationServiceImpl);
    build(services.shadowJsonSerialization, theSerializer());
    build(services.shadowMessageMapProvider, theDispatcher(), Address("connector/v1/shadowFilesContainer"));
    build(services.mobileConfigurationMessageMapProvider, theDispatcher(),
          Address("connector/v1/mobileConfigurationContainer"));
    registerAt("connector/v1/shadowFiles", services.shadowServiceProviderImpl);
    registerAt("connector/v1/shadowFilesContainer", services.shadowContainerServiceProvider);
    registerAt("connector/v1/mobileConfigurationContainer", services.mobileConfigurationContainerServiceProvider);
}

void startInterpreter()
{
    build(services.asyncEvalService, theBayeuxServer(), theSessionManager(), services.shadowServiceImpl,
          connhost::engine);
    build(services.interpreterServiceProviderImpl, theStore(), connhost::engine);
    build(services.fEvalSequenceServiceProvider);
    build(services.interpreterJsonSerialization, theSerializer());
    build(services.interpreterMessageMapProvider, theDispatcher(), Address("connector/v1/interpreter"),
          Address("connector/v1/feval", "connector/v1/interpreter"));
    registerAt("connector/v1/interpreter", services.interpreterServiceProviderImpl);
    registerAt("connector/v1/feval", services.fEvalSequenceServiceProvider);
}

void startJNIBRG()
{
    build(services.brgJavaConversionProvider, theJavaConverter());
    build(services.brgRegistrationServiceProvider, theDispatcher(), theSerializer(),
          Address("connector/jniNativeBridge", "connector/brg/adaptor"));
    registerAt("connector/brg/registration", services.brgRegistrationServiceProvider);
}

void startJNIJSON()
{
    build(services.jsonJavaConversionProvider, theJavaConverter());
}

void startJNIMessageService()
{
    build(services.jniMessageServiceBridge, theJVMWrapper(), theBayeuxServer());
}

void startLogin()
{
    build(services.loginServiceClient, theConnector(), Address("connector/login", "connector/http/client"),
          std::string("en"), std::string("embeddedConnector"));
    build(services.loginServiceProviderClient, connhost::checkedLoginEndpoint());
    registerAt("connector/login", services.loginServiceProviderClient);
}

void startPairingKey()
{
    build(services.pairingKeyHttpServiceProvider, theStore());
    build(services.lengthCheckServiceProvider, theStore());
    build(services.bayeuxPairingKeyServiceProvider, theStore());
    build(services.pairingKeyHttpRouteProvider, theRouter(),
          Address("connector/http/localhostFilter", "connector/v1/httpNonce", "connector/http/session",
                  "connector/v1/pairingKey", "connector/v1/http", "connector/v1/pairingKey/lengthCheck",
                  "connector/v1/clientType", "connector/v1/container"),
          Address("connector/http/localhostFilter", "connector/v1/httpNonce", "connector/http/session",
                  "connector/v1/pairingKey/bayeux", "connector/bayeux/webSocket", "connector/bayeux/service"));
    registerAt("connector/v1/pairingKey", services.pairingKeyHttpServiceProvider);
    registerAt("connector/v1/pairingKey/lengthCheck", services.lengthCheckServiceProvider);
    registerAt("connector/v1/pairingKey/bayeux", services.bayeuxPairingKeyServiceProvider);
}

void startRESTDRAVEX()
{
    build(services.restDravexServiceProvider, connhost::engine, std::string("/dravex"), false);
    build(services.dravexEngineServiceProvider, theStore(), connhost::engine, std::string("dravex"), false);
    build(services.restDravexHttpRouteProvider, theRouter(),
          Address("connector/http/localhostFilter", "connector/v1/httpNonce", "connector/v1/restDravex"),
          Address("connector/http/localhostFilter", "connector/v1/httpNonce", "connector/v1/dravexEngine"));
    registerAt("connector/v1/restDravex", services.restDravexServiceProvider);
    registerAt("connector/v1/dravexEngine", services.dravexEngineServiceProvider);
}

void startSecurity()
{
    build(services.nonceServiceImpl);
    build(services.nonceGeneratorHelperImpl, services.nonceServiceImpl);
    build(services.computeServiceProviderImpl, theStore());
    build(services.nonceGeneratorHttpServiceProvider, services.nonceGeneratorHelperImpl, theStore());
    build(services.nonceServiceProviderImpl, services.nonceServiceImpl, services.nonceGeneratorHelperImpl);
    build(services.httpNonceServiceProvider, services.nonceServiceImpl, theStore());
    build(services.securityServiceProviderImpl, theStore(),
          std::shared_ptr<connector::login::LoginService>(services.loginServiceClient), connhost::engine);
    build(services.computeJsonSerialization, theSerializer());
    build(services.nonceJsonSerialization, theSerializer());
    build(services.securityJsonSerialization, theSerializer());
    build(services.nonceGeneratorHttpRouteProvider, theRouter(),
          Address("connector/http/localhostFilter", "connector/v1/nonceGenerator"));
    build(services.securityMessageMapProvider, theDispatcher(), Address("connector/v1/security"),
          Address("connector/v1/security", "connector/v1/worker"),
          Address("connector/v1/compute", "connector/v1/worker"));
    registerAt("connector/v1/nonceGenerator", services.nonceGeneratorHttpServiceProvider);
    registerAt("connector/v1/httpNonce", services.httpNonceServiceProvider);
    registerAt("connector/v1/nonce", services.nonceServiceProviderImpl);
    registerAt("connector/v1/security", services.securityServiceProviderImpl);
    registerAt("connector/v1/compute", services.computeServiceProviderImpl);
}

void startSession()
{
    build(services.sessionServiceProviderImpl, theFileService(), theStore(), connhost::engine);
    build(services.sessionJsonSerialization, theSerializer());
    build(services.sessionMessageMapProvider, theDispatcher(), Address("connector/v1/session"));
    registerAt("connector/v1/session", services.sessionServiceProviderImpl);
}

void startWorker()
{
    build(services.dynamicFilesServiceImpl, connhost::engine);
    build(services.workerServiceImpl, services.shadowServiceImpl, theSessionClient(), connhost::engine);
    build(services.workerServiceProviderImpl, services.workerServiceImpl, services.pathManagerImpl,
          services.dynamicFilesServiceImpl);
    build(services.workerJsonSerialization, theSerializer());
    build(services.workerMessageMapProvider, theDispatcher(), Address("connector/v1/worker"));
    registerAt("connector/v1/worker", services.workerServiceProviderImpl);
}

// Start and stop of the host. A failed start is not undone: what its steps built stays in the table
// and registered, and the next start runs every step again from the first.

#include "connector/host/HostApi.hpp"
#include "connector/host/HostState.hpp"
#include "connector/host/MicroServicesShutdown.hpp"

#include "platform/connector/common/TickManager.hpp"
#include "platform/connector/http/PocoHttpsServer.hpp"
#include "platform/connector/jni_native_bridge/JavaBridge.hpp"
#include "platform/dxruntime/services/ShutdownRegistry.hpp"
#include "platform/dxruntime/services/dvm.hpp"

#include <memory>
#include <string>

using namespace connhost;

void start()
{
    if (started) {
        return;
    }
    log("Starting Connector Framework");
    connector::http::PocoHttpsServer::initializeConnectorSSL();
    if (!shutdownRegistered) {
        std::unique_ptr<MicroServicesShutdown> hook(new MicroServicesShutdown());
        ShutdownRegistry::RegisterObject(hook.get());
        hook.release();
        shutdownRegistered = true;
    }
    startManual();
    started = true;
}

void startManual()
{
    log("Starting services manually");
    if (auto session = dvm::ProcessSession::session()) {
        if (session->isActive() && session->handle()) {
            engine = dvm::Factory::getCurrentLocalDVM();
        }
    }
    startAdministration();
    startFramework();
    startJSON();
    startConfiguration();
    startHTTP();
    startBayeux();
    startCommonServices();
    startContainer();
    startDesktop();
    startFile();
    startHitchhiker();
    startJNINativeBridge();
    startEditor();
    startCFS();
    startFileSharing();
    startFileUpload();
    startFileVersioning();
    startInformation();
    startShadowFiles();
    startInterpreter();
    startJNIBRG();
    startJNIJSON();
    startJNIMessageService();
    startLogin();
    startPairingKey();
    startRESTDRAVEX();
    startSecurity();
    startSession();
    startWorker();
    log("Done starting services manually");
}

void stop()
{
    if (!started) {
        return;
    }
    log("Stopping Connector Framework");
    stopManual();
    started = false;
}

void stopManual()
{
    log("Stopping services manually");
    if (services.connectorImpl2) {
        // Every address registered now, also those that others registered with this connector.
        for (const std::string& address : services.connectorImpl2->serviceProviderAddresses()) {
            services.connectorImpl2->unregisterServiceProvider(address);
        }
    }
    if (connectorRegistration) {
        connectorRegistration.Unregister();
        connectorRegistration = us::ServiceRegistrationBase();
    }
    connector::jni_native_bridge::setConnector(nullptr);
    connector::jni_native_bridge::setJavaConverter(nullptr);
    services.releaseInOrder();
    connector::common::TickManager::destructInstance();
    engine.reset();
    log("Done stopping services manually");
}

#pragma once
// What the connector host exports besides its gateway table: the lifecycle, the 29 start steps (each
// callable alone once the objects it takes exist), the micro-services attachment and the two
// administration gateways.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/filesystem/basic_path.hpp"
#include "platform/microservices/BundleContext.hpp"

// Starts the host once: secure transport, the shutdown hook (once per process), the start steps.
VN_EXPORT void start();
// Takes the engine handle and runs the 29 start steps in their order.
VN_EXPORT void startManual();
// Stops a started host.
VN_EXPORT void stop();
// Unregisters every provider address, drops the connector's registration and the Java bridge's
// references, releases the service table and the engine handle.
VN_EXPORT void stopManual();

VN_EXPORT void startAdministration();
VN_EXPORT void startFramework();
VN_EXPORT void startJSON();
VN_EXPORT void startConfiguration();
VN_EXPORT void startHTTP();
VN_EXPORT void startBayeux();
VN_EXPORT void startCommonServices();
VN_EXPORT void startContainer();
VN_EXPORT void startDesktop();
VN_EXPORT void startFile();
VN_EXPORT void startHitchhiker();
VN_EXPORT void startJNINativeBridge();
VN_EXPORT void startEditor();
VN_EXPORT void startCFS();
VN_EXPORT void startFileSharing();
VN_EXPORT void startFileUpload();
VN_EXPORT void startFileVersioning();
VN_EXPORT void startInformation();
VN_EXPORT void startShadowFiles();
VN_EXPORT void startInterpreter();
VN_EXPORT void startJNIBRG();
VN_EXPORT void startJNIJSON();
VN_EXPORT void startJNIMessageService();
VN_EXPORT void startLogin();
VN_EXPORT void startPairingKey();
VN_EXPORT void startRESTDRAVEX();
VN_EXPORT void startSecurity();
VN_EXPORT void startSession();
VN_EXPORT void startWorker();

// The context of the process's framework bundle; std::runtime_error "Invalid CppMicroServices
// framework" when the process has none.
VN_EXPORT us::BundleContext* getContext();
// The plug-in folder: bin/macx64/connector_plugins below the install root.
VN_EXPORT fl::filesystem::basic_path<char, char16_t> getBinPath();
// Follows the administration and connector services of the framework and starts the plug-in bundles.
VN_EXPORT void startMicroServices();
// Ends that: stops the tracked connector, closes the trackers, stops the plug-in bundles.
VN_EXPORT void stopMicroServices();

// Runs an administration command: input 1 its name, input 2 a cell array of its argument texts;
// output 1 its answer text.
VN_EXPORT void connhostExecuteAdminCommand(int nlhs, dxArray_tag** plhs, int nrhs, const dxArray_tag** prhs);
// Lists the administration commands, one "name - description" line each, as output 1.
VN_EXPORT void connhostListAdminCommands(int nlhs, dxArray_tag** plhs, int nrhs, const dxArray_tag** prhs);

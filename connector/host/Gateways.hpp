#pragma once
// The gateways through which the desktop reaches the host: 23 functions of its native-function form,
// listed in the record that QueryQXFcnTable_connhost returns. Every gateway holds the host mutex for
// its whole run (released on every way out) and passes failures on unchanged.

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/microservices/MicroServicesContainer.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace connhost {

using Gateway = void (*)(int nlhs, dxArray_tag** plhs, int nrhs, const dxArray_tag** prhs);

// Four 64-bit words, the entries directly behind them.
struct GatewayTable {
    const Gateway* firstEntry;
    std::uint64_t protocol;
    std::uint64_t buildTime;
    std::uint64_t entryCount;
    Gateway entries[23];
};

} // namespace connhost

extern "C" VN_EXPORT const connhost::GatewayTable* QueryQXFcnTable_connhost();

// The first input as a text; for a missing or non-text first input "Name must be a string." on the
// standard error stream and an empty text.
VN_EXPORT std::string getName(const dxArray_tag** inputs);
// Always std::runtime_error "CppMicroServices is not enabled so this method isn't supported.".
VN_EXPORT std::shared_ptr<connector::us_container::MicroServicesContainer> getContainer();

#define VN_GATEWAY(name) VN_EXPORT void name(int nlhs, dxArray_tag** plhs, int nrhs, const dxArray_tag** prhs);
VN_GATEWAY(connhostStart)
VN_GATEWAY(connhostStop)
VN_GATEWAY(connhostStartBundle)
VN_GATEWAY(connhostStartAllBundles)
VN_GATEWAY(connhostStopBundle)
VN_GATEWAY(connhostStopAllBundles)
VN_GATEWAY(connhostLoadService)
VN_GATEWAY(connhostLoadAllServices)
VN_GATEWAY(connhostUnloadService)
VN_GATEWAY(connhostUnloadAllServices)
VN_GATEWAY(connhostReload)
VN_GATEWAY(connhostRestartBundle)
VN_GATEWAY(connhostListBundles)
VN_GATEWAY(connhostListServices)
VN_GATEWAY(connhostPrintBundles)
VN_GATEWAY(connhostPrintBundleProperties)
VN_GATEWAY(connhostPrintBundleServices)
VN_GATEWAY(connhostPrintServices)
VN_GATEWAY(connhostPrintServiceProperties)
VN_GATEWAY(connectorSetLogDestination)
VN_GATEWAY(connectorSetLogSpecification)
#undef VN_GATEWAY

// The gateways by kind: start, stop, unsupported (with or without a name read first) and the log
// settings. The two administration gateways are in AdministrationGateways.cpp.

#include "connector/host/Gateways.hpp"

#include "connector/host/HostApi.hpp"
#include "connector/host/HostState.hpp"

#include "platform/connector/common/LogSettings.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"

#include <iostream>
#include <mutex>
#include <stdexcept>

namespace {

const char* const notEnabled = "CppMicroServices is not enabled so this method isn't supported.";

void startKind()
{
    std::lock_guard<std::mutex> lock(connhost::hostMutex);
    start();
}

void stopKind()
{
    std::lock_guard<std::mutex> lock(connhost::hostMutex);
    stop();
}

void unsupported()
{
    std::lock_guard<std::mutex> lock(connhost::hostMutex);
    start();
    throw std::runtime_error(notEnabled);
}

void unsupportedByName(const dxArray_tag** inputs)
{
    std::lock_guard<std::mutex> lock(connhost::hostMutex);
    start();
    // Read and dropped: its only effect is the message for a name that is no text.
    getName(inputs);
    throw std::runtime_error(notEnabled);
}

} // namespace

std::string getName(const dxArray_tag** inputs)
{
    if (inputs != nullptr && inputs[0] != nullptr && dxGetClassID(inputs[0]) == dxCHAR_CLASS) {
        return matrix::get_string(inputs[0]);
    }
    std::cerr << "Name must be a string." << std::endl;
    return std::string();
}

std::shared_ptr<connector::us_container::MicroServicesContainer> getContainer()
{
    throw std::runtime_error(notEnabled);
}

void connhostStart(int, dxArray_tag**, int, const dxArray_tag**)
{
    startKind();
}

void connhostStop(int, dxArray_tag**, int, const dxArray_tag**)
{
    stopKind();
}

void connhostStartBundle(int, dxArray_tag**, int, const dxArray_tag** inputs)
{
    unsupportedByName(inputs);
}

void connhostStartAllBundles(int, dxArray_tag**, int, const dxArray_tag**)
{
    startKind();
}

void connhostStopBundle(int, dxArray_tag**, int, const dxArray_tag** inputs)
{
    unsupportedByName(inputs);
}

void connhostStopAllBundles(int, dxArray_tag**, int, const dxArray_tag**)
{
    stopKind();
}

void connhostLoadService(int, dxArray_tag**, int, const dxArray_tag** inputs)
{
    unsupportedByName(inputs);
}

void connhostLoadAllServices(int, dxArray_tag**, int, const dxArray_tag**)
{
    startKind();
}

void connhostUnloadService(int, dxArray_tag**, int, const dxArray_tag** inputs)
{
    unsupportedByName(inputs);
}

void connhostUnloadAllServices(int, dxArray_tag**, int, const dxArray_tag**)
{
    stopKind();
}

void connhostReload(int, dxArray_tag**, int, const dxArray_tag**)
{
    unsupported();
}

void connhostRestartBundle(int, dxArray_tag**, int, const dxArray_tag** inputs)
{
    unsupportedByName(inputs);
}

void connhostListBundles(int, dxArray_tag**, int, const dxArray_tag**)
{
    unsupported();
}

void connhostListServices(int, dxArray_tag**, int, const dxArray_tag**)
{
    unsupported();
}

void connhostPrintBundles(int, dxArray_tag**, int, const dxArray_tag**)
{
    unsupported();
}

void connhostPrintBundleProperties(int, dxArray_tag**, int, const dxArray_tag** inputs)
{
    unsupportedByName(inputs);
}

void connhostPrintBundleServices(int, dxArray_tag**, int, const dxArray_tag** inputs)
{
    unsupportedByName(inputs);
}

void connhostPrintServices(int, dxArray_tag**, int, const dxArray_tag**)
{
    unsupported();
}

void connhostPrintServiceProperties(int, dxArray_tag**, int, const dxArray_tag** inputs)
{
    unsupportedByName(inputs);
}

void connectorSetLogDestination(int, dxArray_tag**, int, const dxArray_tag** inputs)
{
    std::lock_guard<std::mutex> lock(connhost::hostMutex);
    connector::common::setLogDestination(matrix::get_string(inputs[0]));
}

void connectorSetLogSpecification(int, dxArray_tag**, int, const dxArray_tag** inputs)
{
    std::lock_guard<std::mutex> lock(connhost::hostMutex);
    connector::common::setLogSpecification(matrix::get_string(inputs[0]));
}

#include "connector/host/MicroServicesShutdown.hpp"

#include "connector/host/HostApi.hpp"
#include "connector/host/HostState.hpp"

#include <mutex>

namespace connhost {

MicroServicesShutdown::MicroServicesShutdown() : ShutdownObject("MicroServicesShutdown") {}

MicroServicesShutdown::~MicroServicesShutdown() = default;

void MicroServicesShutdown::shutdown()
{
    std::lock_guard<std::mutex> lock(hostMutex);
    stop();
}

} // namespace connhost

#pragma once
// The host's part in the desktop's exit: stops a started host.

#include "platform/dxruntime/services/ShutdownObject.hpp"

namespace connhost {

class MicroServicesShutdown final : public ShutdownObject {
public:
    MicroServicesShutdown();
    ~MicroServicesShutdown() override;

    // Stops the host under the host mutex, so that the exit never overlaps a gateway's start or stop.
    void shutdown() override;
};

} // namespace connhost

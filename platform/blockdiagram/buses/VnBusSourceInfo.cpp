/*
 * Stores and reads the shared bus-source record in a port's comp() data; a null port is ignored on
 * storing and reads as null.
 */
#include "platform/blockdiagram/buses/VnBusSourceInfo.hpp"

#include "platform/blockdiagram/diagramgraph/vnPort.hpp"

#include <utility>

namespace vngc {

void CacheBusSourceInfo(vnPort* port, std::shared_ptr<const VnBusSourceInfo> info)
{
    if (port != nullptr) {
        port->comp().busSourceInfo = std::move(info);
    }
}

const VnBusSourceInfo* GetCachedBusSourceInfo(const vnPort* port)
{
    return port == nullptr ? nullptr : port->comp().busSourceInfo.get();
}

} // namespace vngc

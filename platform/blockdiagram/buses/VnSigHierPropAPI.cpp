#include "platform/blockdiagram/buses/VnSigHierPropAPI.hpp"

#include "platform/blockdiagram/buses/VnSigHierInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"

#include <memory>

void VnSigHierPropAPI::CacheCompiledSigHierInfo(vnPort* port, const VnSigHierInfo* info)
{
    if (port != nullptr) {
        port->comp().sigHierInfo = info == nullptr ? nullptr : std::make_shared<const VnSigHierInfo>(*info);
    }
}

const VnSigHierInfo* VnSigHierPropAPI::GetCompiledSigHierInfo(const vnPort* port)
{
    return port == nullptr ? nullptr : port->comp().sigHierInfo.get();
}

bool VnSigHierPropAPI::StrictBusModeOn(const VNRootBD* diagram)
{
    return diagram != nullptr && diagram->getStrictBusMsg() >= 2;
}

/*
 * Keeps signal hierarchies on ports through a shared pointer in the port's comp() data: caching
 * makes a fresh copy, linking shares an existing one.
 */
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

void VnSigHierPropAPI::CreateAndCacheFunctionalSigHierInfoForBusPort(vnPort* port, const VNBlock*,
                                                                     const std::string& busName, bool,
                                                                     const std::string&, bool)
{
    if (port == nullptr) {
        return;
    }
    VnSigHierInfo info;
    info.name = std::u16string(busName.begin(), busName.end());
    // One unnamed element is enough to make isBusSignal() true; the elements of the bus object
    // itself are not filled in.
    info.elements.push_back(VnSigHierInfo{});
    CacheCompiledSigHierInfo(port, &info);
}

void VnSigHierPropAPI::LinkSigHierInfo(vnPort* port, const vnPort* to)
{
    if (port != nullptr && to != nullptr) {
        // Both ports now hold the same immutable copy; caching anew on either one replaces only
        // its own pointer, so the link does not follow later changes.
        port->comp().sigHierInfo = to->comp().sigHierInfo;
    }
}

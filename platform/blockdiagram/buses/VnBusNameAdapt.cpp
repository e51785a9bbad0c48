/*
 * Walks a dotted element path down a signal hierarchy one name at a time, and makes a diagnostic
 * when a name matches no element.
 */
#include "platform/blockdiagram/buses/VnBusNameAdapt.hpp"

#include "messages/Vantric/BusElPorts.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/buses/VnSigHierInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"

#include <string_view>

vnsvDiagnosticImpl* VnBusNameAdapt::locateElement(const VnSigHierInfo& hierarchy, const std::u16string& path,
                                                  const VnSigHierInfo** found) const
{
    const VnSigHierInfo* node = &hierarchy;
    std::u16string_view rest(path);
    // For "a.b" the first turn finds "a" and leaves "b", the second finds "b" and leaves nothing;
    // a miss ends the walk with a null node.
    while (node != nullptr && !rest.empty()) {
        const std::size_t dot = rest.find(u'.');
        node = node->findElement(rest.substr(0, dot));
        rest = dot == std::u16string_view::npos ? std::u16string_view() : rest.substr(dot + 1);
    }
    if (found != nullptr) {
        *found = node;
    }
    if (node != nullptr) {
        return nullptr;
    }
    const Vantric::BusElPorts::InvalidElement message(path);
    return mBlock != nullptr ? mBlock->CreateDiagnostic(message, "") : vnsvCreateDiagnosticFromMessageID(message);
}

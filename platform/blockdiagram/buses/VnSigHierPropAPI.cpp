#include "platform/blockdiagram/buses/VnSigHierPropAPI.hpp"

#include "platform/blockdiagram/buses/VnSigHierInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"

#include <algorithm>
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
    info.elements.push_back(VnSigHierInfo{});
    CacheCompiledSigHierInfo(port, &info);
}

void VnSigHierPropAPI::LinkSigHierInfo(vnPort* port, const vnPort* to)
{
    if (port != nullptr && to != nullptr) {
        port->comp().sigHierInfo = to->comp().sigHierInfo;
    }
}

VnSigHierInfo VnSigHierPropAPI::CreateMergedSigHierInfoFromDottedStrings(const std::vector<std::u16string>& paths,
                                                                         const std::u16string& name)
{
    VnSigHierInfo root;
    root.name = name;
    for (const std::u16string& path : paths) {
        VnSigHierInfo* node = &root;
        std::size_t start = 0;
        while (start <= path.size()) {
            const std::size_t dot = path.find(u'.', start);
            const std::size_t end = dot == std::u16string::npos ? path.size() : dot;
            if (end > start) {
                const std::u16string part = path.substr(start, end - start);
                auto found = std::find_if(node->elements.begin(), node->elements.end(),
                                          [&](const VnSigHierInfo& e) { return e.name == part; });
                if (found == node->elements.end()) {
                    node->elements.push_back(VnSigHierInfo{part, {}});
                    node = &node->elements.back();
                } else {
                    node = &*found;
                }
            }
            if (dot == std::u16string::npos) {
                break;
            }
            start = dot + 1;
        }
    }
    return root;
}

VnSigHierInfo VnSigHierPropAPI::DeepCopyWithGroundSource(const VnSigHierInfo& info, const vnPort* source)
{
    VnSigHierInfo copy;
    copy.name = info.name;
    copy.groundSource = info.groundSource;
    if (!info.isBusSignal()) {
        copy.groundSource = source;
        return copy;
    }
    copy.elements.reserve(info.elements.size());
    for (const VnSigHierInfo& element : info.elements) {
        copy.elements.push_back(DeepCopyWithGroundSource(element, source));
    }
    return copy;
}

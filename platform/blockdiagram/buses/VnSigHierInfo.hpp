#pragma once
// The signal hierarchy of a port: the signal's name and, for a bus, its elements. Plain data; the
// engine builds it and caches it on ports (VnSigHierPropAPI).

#include "buildinfo/vn_export.hpp"

#include <string>
#include <string_view>
#include <vector>

class vnPort;

class VN_EXPORT VnSigHierInfo {
public:
    std::u16string name;
    std::vector<VnSigHierInfo> elements;
    // The port whose ground value a leaf signal takes when nothing drives it (null: none; the port
    // is not owned).
    const vnPort* groundSource = nullptr;

    bool isBusSignal() const noexcept { return !elements.empty(); }
    // The direct element of the name, or null.
    const VnSigHierInfo* findElement(std::u16string_view elementName) const noexcept
    {
        for (const VnSigHierInfo& element : elements) {
            if (element.name == elementName) {
                return &element;
            }
        }
        return nullptr;
    }
};

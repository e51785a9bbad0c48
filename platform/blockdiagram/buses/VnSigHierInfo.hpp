#pragma once
// The signal hierarchy of a port: the signal's name and, for a bus, its elements. Plain data; the
// engine builds it and caches it on ports (VnSigHierPropAPI).

#include "buildinfo/vn_export.hpp"

#include <string>
#include <vector>

class VN_EXPORT VnSigHierInfo {
public:
    std::u16string name;
    std::vector<VnSigHierInfo> elements;

    bool isBusSignal() const noexcept { return !elements.empty(); }
};

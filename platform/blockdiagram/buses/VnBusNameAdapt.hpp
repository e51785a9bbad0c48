#pragma once
// The engine's adapter between a bus-element port block and a signal hierarchy: it finds the node
// that the block's dotted element path names.

#include "buildinfo/vn_export.hpp"

#include <string>

class VNBlock;
class VnSigHierInfo;
class vnsvDiagnosticImpl;

class VN_EXPORT VnBusNameAdapt {
public:
    // Over the port block (not owned) that the diagnostics name.
    explicit VnBusNameAdapt(const VNBlock* portBlock) noexcept : mBlock(portBlock) {}

    // The node of the dotted path in the hierarchy (the hierarchy itself for an empty path) through
    // `found`, and null. When a part of the path names no element: `found` null and the diagnostic
    // Vantric:BusElPorts:InvalidElement (the path), made on the port block.
    vnsvDiagnosticImpl* locateElement(const VnSigHierInfo& hierarchy, const std::u16string& path,
                                      const VnSigHierInfo** found) const;

private:
    const VNBlock* mBlock;
};

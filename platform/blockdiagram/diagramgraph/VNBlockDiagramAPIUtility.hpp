#pragma once
// Handle lookups of the graphical classes. All stand on the one registry of live objects: a handle
// that is 0, stale or of another kind of object gives null.

#include "buildinfo/vn_export.hpp"

class VNBlock;
class VNRootBD;
class VNSVKRObjectBase;

namespace VNGraphicalClasses::VNBlockDiagramAPI {

class VN_EXPORT Utility {
public:
    static VNBlock* handle2block(double handle) noexcept;
    static VNSVKRObjectBase* Handle2VantricObject(double handle) noexcept;
    static VNRootBD* handle2block_diagram(double handle) noexcept;
};

} // namespace VNGraphicalClasses::VNBlockDiagramAPI

#pragma once
// The graphical engine's context: the diagram topology as the graphical engine keeps it. A
// different accessor from the engine context of VnGrClasses.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/topology/ArrangeableHierarchy.hpp"

class VNRootBD;

namespace vngr {

class VN_EXPORT VNGrEngineContext {
public:
    virtual ~VNGrEngineContext() = default;
    // The arrangeable hierarchy of the diagram's topology.
    virtual vntopo::ArrangeableHierarchy getArrangeableHierarchy(const VNRootBD* diagram) = 0;
};

// The installed context; throws the no-engine-context diagnostic while none is installed.
VN_EXPORT VNGrEngineContext& getVNGrEngineContext();
// Installs a context (null: none) and answers the one installed before.
VN_EXPORT VNGrEngineContext* setVNGrEngineContext(VNGrEngineContext* context) noexcept;

} // namespace vngr

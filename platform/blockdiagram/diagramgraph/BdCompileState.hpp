#pragma once
// Whether the engine is compiling a diagram now.

#include "buildinfo/vn_export.hpp"

class VNRootBD;

// True while the diagram's simulation status is one of the compiling codes (1 to 3); false for a
// null diagram.
VN_EXPORT bool IsBdBeingCompiled(const VNRootBD* diagram) noexcept;

#pragma once
// Process-wide switches the engine's glue sets around editing operations.

#include "buildinfo/vn_export.hpp"

namespace VNGlue {
// While true, adding an Inport shadow to a graph does not link it to its master (false at start).
extern VN_EXPORT bool gDontManageShadowInportsOnAddToGraph;
} // namespace VNGlue

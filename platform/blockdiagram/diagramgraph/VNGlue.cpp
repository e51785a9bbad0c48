/*
 * Defines the single process-wide copy of the switch declared in the header.
 */
#include "platform/blockdiagram/diagramgraph/VNGlue.hpp"

namespace VNGlue {
bool gDontManageShadowInportsOnAddToGraph = false;
} // namespace VNGlue

#pragma once
// Identifiers of the design inspection's phases and modes.

#include <cstdint>

namespace CG::analysis {

enum class InspectorPhaseId : std::int32_t {};
enum class DesignInspectorModeId : std::int32_t {};

} // namespace CG::analysis

#pragma once
// Whether one period or offset is a whole multiple of another, within the engine's tolerance.

#include "buildinfo/vn_export.hpp"

namespace vnu {

// True when `second` is n times `first` for a whole n >= 1 (n * first almost equal to second, as
// the sample-time library compares); stores n in `multiple`. A `first` that is not a positive
// finite number, or a `second` that is not finite, gives false and leaves `multiple` alone.
VN_EXPORT bool secondIsMultipleOfFirst(double first, double second, double& multiple) noexcept;

} // namespace vnu

#pragma once
// The engine's comparison of two periods or offsets that were computed along different roads (a
// period read from text against one summed from smaller steps).

#include "buildinfo/vn_export.hpp"

namespace vnexec::execspec::sampletime::legacy {

// Equal, or apart by no more than 128 units of double rounding of the larger magnitude.
VN_EXPORT bool AlmostEqual(double a, double b) noexcept;

} // namespace vnexec::execspec::sampletime::legacy

#pragma once
// The names of the kinds of data that can be logged, in the library's order.

#include "buildinfo/vn_export.hpp"

#include <array>

namespace vng_blk {

VN_EXPORT extern const std::array<const char*, 16> LoggedDataTypeNames;

} // namespace vng_blk

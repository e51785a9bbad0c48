#pragma once
// Feature switches of the type system.

#include "platform/blockdiagram/VnFeature.hpp"

// Absolute-time (date-time) data types (on when non-zero).
VN_DECLARE_FEATURE(AbsoluteTime);
// String data types (on at 1).
VN_DECLARE_FEATURE(VNStringSupport);

#pragma once
// The choices of how a logged time series is interpolated: value 1 zero-order hold, value 2 linear
// (SSLoggerInterpMethod).

#include "buildinfo/vn_export.hpp"

class EnumMsgIds;

VN_EXPORT const EnumMsgIds& TimeseriesInterpolation_EnumStr();

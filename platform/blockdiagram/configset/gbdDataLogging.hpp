#pragma once
// The data-logging settings of a diagram as the configuration functions read them: kept among the
// diagram's simulation parameters ("SignalLogging" bool, "SignalLoggingSaveFormat" int, "SaveState"
// bool, "SaveFinalState" bool, "SaveFormat" int); off and 0 without a diagram or without the value.
// Save-format codes: 4 the dataset format, 1 the legacy time-series format. The integer arguments
// are the configuration's (callers pass -1).

#include "buildinfo/vn_export.hpp"

class VNRootBD;

inline constexpr int GBD_SAVE_FORMAT_LEGACY_TIMESERIES = 1;
inline constexpr int GBD_SAVE_FORMAT_DATASET = 4;

VN_EXPORT bool gbd_SignalLogging(const VNRootBD* diagram);
VN_EXPORT int gbd_SignalLoggingSaveFormat(const VNRootBD* diagram);
// Whether signal logging uses the legacy time-series format (code 1) or the dataset format (code 4).
VN_EXPORT bool gbd_SignalLoggingLegacyTimeseriesFormat(const VNRootBD* diagram);
VN_EXPORT bool gbd_SignalLoggingDatasetFormat(const VNRootBD* diagram);
VN_EXPORT bool gbd_SaveState_fromConfigSet(const VNRootBD* diagram, int flag);
VN_EXPORT bool gbd_SaveFinalState(const VNRootBD* diagram, int flag);
VN_EXPORT int gbd_SaveFormat(const VNRootBD* diagram, int flag);

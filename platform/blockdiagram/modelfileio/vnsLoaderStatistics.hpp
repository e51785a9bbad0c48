#pragma once
// The model-file library's loader-statistics channel: trace records of library loading and link
// resolution, written at severity 8 (information). A writer tests isEnabled before it formats a
// record, so a disabled channel costs one test.
//
//     auto& log = vns::logging::loggerLoaderStatistics();
//     if (log.isEnabled(vns::logging::LOADER_STATISTICS_SEVERITY)) log.write(..., text);

#include "buildinfo/vn_export.hpp"
#include "platform/dxruntime/logging/basic_diagnostic_logger.hpp"

namespace vns::logging {

inline constexpr fl::log::logging_event_types LOADER_STATISTICS_SEVERITY = fl::log::information; // 8
// The channel's name ("vns::loader_statistics").
VN_EXPORT const char* loaderStatisticsChannel() noexcept;
// The channel's logger (made on first use, kept for the process).
VN_EXPORT fl::log::diagnostic_logger& loggerLoaderStatistics();

} // namespace vns::logging

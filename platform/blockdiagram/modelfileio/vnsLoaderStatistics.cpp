/*
 * Gives the process one shared logger, built on the first call under the channel name returned
 * here.
 */
#include "platform/blockdiagram/modelfileio/vnsLoaderStatistics.hpp"

namespace vns::logging {

const char* loaderStatisticsChannel() noexcept
{
    return "vns::loader_statistics";
}

fl::log::diagnostic_logger& loggerLoaderStatistics()
{
    static fl::log::diagnostic_logger logger(loaderStatisticsChannel());
    return logger;
}

} // namespace vns::logging

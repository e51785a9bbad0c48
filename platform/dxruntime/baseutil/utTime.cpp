#include "platform/dxruntime/baseutil/utTime.hpp"

#include <ctime>
#include <sys/time.h>

void utWallClock(double reading[6])
{
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    const std::time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    reading[UT_WC_YEAR] = local.tm_year + 1900;
    reading[UT_WC_MONTH] = local.tm_mon + 1;
    reading[UT_WC_DAY] = local.tm_mday;
    reading[UT_WC_HOURS] = local.tm_hour;
    reading[UT_WC_MINUTES] = local.tm_min;
    reading[UT_WC_SECONDS] = local.tm_sec + static_cast<double>(now.tv_usec) / 1e6;
}

double utCPUtime()
{
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) {
        return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    }
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

/*
 * Times one propagation mode and prints its statistics. Display with STAT_START zeroes the
 * counters and takes a clock reading; with STAT_END it takes a second reading and prints the
 * counters as they then stand. The elapsed time is the difference of the two readings, each turned
 * into seconds since 1970, so the start call has to come first on the same record.
 */
#include "propagation/StatData.hpp"

#include "messages/FileStatics.hpp"
#include "platform/dxruntime/baseutil/utPrintf.hpp"
#include "platform/dxruntime/baseutil/utTime.hpp"

namespace vn_propagation {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
long daysFromCivil(long y, long m, long d) noexcept
{
    // January and February count as months 10 and 11 of the previous year, so a leap day falls at
    // the end of the counted year.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, hence the shift for negative years: -1 gives -400 / 400 =
    // -1, not 0.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306, doe = 135080, and 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + doe - 719468;
}

double secondsOf(const double r[6]) noexcept
{
    const long days = daysFromCivil(static_cast<long>(r[UT_WC_YEAR]), static_cast<long>(r[UT_WC_MONTH]),
                                    static_cast<long>(r[UT_WC_DAY]));
    return static_cast<double>(days) * 86400.0 + r[UT_WC_HOURS] * 3600.0 + r[UT_WC_MINUTES] * 60.0 + r[UT_WC_SECONDS];
}

const char* modeLine(PropMgr::TypesProp::vnPropSignal mode) noexcept
{
    switch (mode) {
    case PropMgr::TypesProp::UNIT:
        return "Unit propagation statistics\n";
    case PropMgr::TypesProp::DATA_TYPE:
        return "Datatype propagation statistics\n";
    case PropMgr::TypesProp::COMPLEXITY:
        return "Complex Signal propagation statistics\n";
    case PropMgr::TypesProp::SYMBOLIC_DIMS:
        return "Symbolic Dimensions propagation statistics\n";
    }
    return "";
}

constexpr const char* RULE = "----------------------------------------------\n";

} // namespace

double PropMgr::TypesProp::StatData::elapsedSeconds() const noexcept
{
    // The readings carry the date, so a mode that runs across midnight is not negative.
    return secondsOf(end) - secondsOf(start);
}

void PropMgr::TypesProp::StatData::Display(StatType type, vnPropSignal mode)
{
    if (type == STAT_START) {
        numFwdPropBlocks = 0;
        numBwdPropBlocks = 0;
        numDefaultLoopIterations = 0;
        utWallClock(start);
    } else if (type == STAT_END) {
        utWallClock(end);
        utPrintf("%s", RULE);
        utPrintf("%s", modeLine(mode));
        utPrintf("%s", RULE);
        utPrintf("Overall time taken         : %8.3f secs\n", elapsedSeconds());
        utPrintf("Num forward prop blocks    : %d\n", numFwdPropBlocks);
        utPrintf("Num backward prop blocks   : %d\n", numBwdPropBlocks);
        utPrintf("Num default loop iterations: %d\n", numDefaultLoopIterations);
        utPrintf("%s", RULE);
    }
}

} // namespace vn_propagation

VN_FILE_STATICS();

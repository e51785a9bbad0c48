/*
 * Holds a calendar time with microsecond resolution and adds durations to it, on top of Boost's
 * posix_time. Seconds enter as doubles and are rounded once to whole microseconds, so repeated
 * additions do not build up floating-point error. The constructor and operator+= both pass their
 * result through inRange, and failures become diagnostics that quote the offending value. Time
 * scale and zone are stored beside the time and do not shift it in the arithmetic here.
 */
#include "platform/blockdiagram/datetime/DateTime.hpp"

#include "messages/Vantric/DateTime.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace VNDateTime {

namespace {

// These are also the first and last years that Boost's gregorian calendar supports, so widening
// them here alone would not help.
constexpr int kFirstYear = 1400;
constexpr int kLastYear = 9999;

[[noreturn]] void outOfRange(const std::string& what)
{
    vnsvThrowIExceptionFromDiagnostic(
        vnsvCreateDiagnostic(Vantric::DateTime::OutOfSupportedTimeRange(fl::i18n::to_ustring(what)), ""));
}

bool inRange(const boost::posix_time::ptime& t)
{
    // Special values such as not-a-date-time have no year to look at, so they are sorted out
    // first.
    if (t.is_special()) {
        return false;
    }
    const int year = t.date().year();
    return year >= kFirstYear && year <= kLastYear;
}

} // namespace

DurationTime DurationTime::fromDouble(const FixptDataType& type, double seconds, const MathMode&)
{
    // What the word holds above the fraction bits, in seconds.
    const double limit = std::ldexp(1.0, type.wordLength - 1 - type.fractionLength);
    // With a 32-bit word and 10 fraction bits the limit is 2^21 = 2097152 seconds. The last test
    // keeps the microseconds below about 9.22e18, the largest 64-bit integer, so that llround
    // cannot overflow.
    if (!std::isfinite(seconds) || std::fabs(seconds) >= limit || std::fabs(seconds) * 1e6 >= 9.0e18) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", seconds);
        vnsvThrowIExceptionFromDiagnostic(
            vnsvCreateDiagnostic(Vantric::DateTime::InvalidDuration(fl::i18n::to_ustring(text)), ""));
    }
    DurationTime d;
    // Rounds to the nearest microsecond: 0.25 seconds becomes 250000.
    d.mMicroseconds = static_cast<std::int64_t>(std::llround(seconds * 1e6));
    return d;
}

std::u16string DateTimeStruct::getDateStr() const
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return fl::i18n::to_ustring(text);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, double second, int timeScale,
                   int zoneMinutes)
    : mTimeScale(timeScale),
      mZoneMinutes(zoneMinutes)
{
    char text[96];
    // Formatted before the checks so that each refusal below can quote the input as given.
    std::snprintf(text, sizeof text, "[%d %d %d %d %d %g]", year, month, day, hour, minute, second);
    // The year is checked before its cast to unsigned short. A second of 60 is refused, so leap
    // seconds cannot be entered.
    if (year < kFirstYear || year > kLastYear || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        !std::isfinite(second) || second < 0 || second >= 60) {
        outOfRange(text);
    }
    try {
        // A day the month does not have, such as 30 February, makes Boost throw an exception
        // derived from std::out_of_range, which the handler below turns into the diagnostic.
        const boost::gregorian::date date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                          static_cast<unsigned short>(day));
        // Rounding can carry: 59.9999999 seconds become 60000000 microseconds, which is the start
        // of the next minute. That is why the range is tested again on the result.
        mValue = boost::posix_time::ptime(date, boost::posix_time::hours(hour) + boost::posix_time::minutes(minute) +
                                                    boost::posix_time::microseconds(std::llround(second * 1e6)));
        if (!inRange(mValue)) {
            outOfRange(text);
        }
    } catch (const std::out_of_range&) {
        outOfRange(text);
    }
}

DateTime& DateTime::operator+=(const DurationTime& duration)
{
    // The sum is built in a separate variable, so a refused addition leaves this time unchanged
    // and the message can still show the old value. Negative durations move the time back.
    boost::posix_time::ptime next;
    bool valid = false;
    try {
        next = mValue + boost::posix_time::microseconds(duration.getMicroseconds());
        valid = inRange(next);
    } catch (const std::out_of_range&) {
        valid = false; // beyond the calendar's years
    }
    if (!valid) {
        char text[64];
        std::snprintf(text, sizeof text, "%s + %lld us", fl::i18n::to_string(getDateTimeStr()).c_str(),
                      static_cast<long long>(duration.getMicroseconds()));
        outOfRange(text);
    }
    mValue = next;
    return *this;
}

DateTimeStruct DateTime::toDateTimeStruct() const
{
    DateTimeStruct s;
    const auto ymd = mValue.date().year_month_day();
    s.year = ymd.year;
    s.month = ymd.month;
    s.day = ymd.day;
    const auto tod = mValue.time_of_day();
    s.hour = static_cast<int>(tod.hours());
    s.minute = static_cast<int>(tod.minutes());
    // Fractional seconds are counted in microseconds: 12 seconds and 250000 give 12.25.
    s.second = static_cast<double>(tod.seconds()) + static_cast<double>(tod.fractional_seconds()) / 1e6;
    return s;
}

std::u16string DateTime::getDateTimeStr() const
{
    const DateTimeStruct s = toDateTimeStruct();
    const auto tod = mValue.time_of_day();
    char text[64];
    // The digits come from the integer parts, not from the double in s.second, so they are exact.
    // The fraction is padded to six places, 5 microseconds giving ".000005", and left out when
    // zero.
    if (tod.fractional_seconds() != 0) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%06lld", s.year, s.month, s.day, s.hour,
                      s.minute, static_cast<int>(tod.seconds()), static_cast<long long>(tod.fractional_seconds()));
    } else {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", s.year, s.month, s.day, s.hour, s.minute,
                      static_cast<int>(tod.seconds()));
    }
    return fl::i18n::to_ustring(text);
}

// Positive when other is later: from 10:00:00 to 10:00:01.5 is 1500000. Only the stored times are
// compared, so differing scales or zones do not count.
std::int64_t DateTime::microsecondsUntil(const DateTime& other) const
{
    return (other.mValue - mValue).total_microseconds();
}

} // namespace VNDateTime

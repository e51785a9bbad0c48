#pragma once
// Absolute times and durations of the date/time library. A DateTime is a calendar date and time of
// day with microsecond resolution in a time standard (a choice of the time-scale descriptor) and at
// a time-zone offset; its values lie in the years 1400 to 9999. It is held as a fixed-point count of
// microseconds (its fixed-point data type), and a duration is a signed count of the same unit.
// Calendar arithmetic is boost.date_time's.

#include "buildinfo/vn_export.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <string>

namespace VNDateTime {

// The fixed-point representation of absolute times: a signed word with the given fraction length
// against one second (20 bits: a little finer than one microsecond).
struct VN_EXPORT FixptDataType {
    int wordLength = 64;
    int fractionLength = 20;
};

// How a conversion rounds (1: to nearest) and treats overflow (1: refuse).
struct VN_EXPORT MathMode {
    std::uint8_t rounding = 1;
    std::uint8_t overflow = 1;
};

class VN_EXPORT DurationTime {
public:
    DurationTime() = default;
    // The duration of the seconds, rounded to the nearest microsecond. Seconds that are not finite,
    // or beyond what the data type holds, throw Vantric:DateTime:InvalidDuration.
    static DurationTime fromDouble(const FixptDataType& type, double seconds, const MathMode& mode);
    std::int64_t getMicroseconds() const noexcept { return mMicroseconds; }

private:
    std::int64_t mMicroseconds = 0;
};

// A date and time split into its fields.
struct VN_EXPORT DateTimeStruct {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    double second = 0.0;
    // "yyyy-mm-dd".
    std::u16string getDateStr() const;
};

class VN_EXPORT DateTime {
public:
    // The fields of the date and time; a value outside the supported years or an invalid calendar
    // date throws Vantric:DateTime:OutOfSupportedTimeRange.
    DateTime(int year, int month, int day, int hour, int minute, double second, int timeScale, int zoneMinutes);

    // Advances the time. A result outside the supported range throws
    // Vantric:DateTime:OutOfSupportedTimeRange and leaves the time as it was.
    DateTime& operator+=(const DurationTime& duration);

    // "yyyy-mm-dd HH:MM:SS", with ".ffffff" when the time has a fraction of a second.
    std::u16string getDateTimeStr() const;
    DateTimeStruct toDateTimeStruct() const;
    const FixptDataType& getFixptDataType() const noexcept { return mType; }
    int getTimeScale() const noexcept { return mTimeScale; }
    int getTimeZoneMinutes() const noexcept { return mZoneMinutes; }
    // Microseconds from this time to the other.
    std::int64_t microsecondsUntil(const DateTime& other) const;

private:
    boost::posix_time::ptime mValue;
    FixptDataType mType;
    int mTimeScale = 0;
    int mZoneMinutes = 0;
};

} // namespace VNDateTime

#pragma once
// A requested rate (period, offset and the rate type those two give), how the two numbers are
// classified into a rate type, and their text as users type it.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <string>

namespace vnexec::execspec::rate {

// The rate type of a (period, offset) pair: the sample-time kind the pair stands for (see SampleTime).
// (-1, 0) inherited (12), (0, 0) continuous (1), (0, 1) fixed in minor step (2), an infinite period
// constant (6), any other pair periodic (4).
VN_EXPORT std::uint8_t getRateType(double period, double offset) noexcept;

struct VN_EXPORT RateSpec {
    double period = -1.0;
    double offset = 0.0;
    std::uint8_t rateType = 12;

    RateSpec() = default;
    RateSpec(double p, double o) : period(p), offset(o), rateType(getRateType(p, o)) {}
    RateSpec(double p, double o, std::uint8_t type) : period(p), offset(o), rateType(type) {}

    // Two requested rates are equal when their periods and offsets are (exactly); the rate type is
    // not compared.
    bool operator==(const RateSpec& other) const noexcept { return period == other.period && offset == other.offset; }
};

// The pair as a Dravex expression: the period alone when the offset is 0, else "[period, offset]";
// numbers in their shortest exact form, an infinite value as "inf" ("-inf").
VN_EXPORT std::string ConvertPeriodAndOffsetEncodingToDravexEvalString(double period, double offset);

} // namespace vnexec::execspec::rate

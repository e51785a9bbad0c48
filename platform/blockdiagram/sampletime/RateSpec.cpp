/*
 * Classifies a period and offset pair into a sample-time kind and writes the pair as expression
 * text.
 */
#include "platform/blockdiagram/sampletime/RateSpec.hpp"

#include "platform/blockdiagram/sampletime/SampleTime.hpp"

#include <charconv>
#include <cmath>

namespace vnexec::execspec::rate {

namespace {

std::string number(double value)
{
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    if (std::isnan(value)) {
        return "NaN";
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end of the text comes from result.ptr.
    return std::string(buffer, result.ptr);
}

} // namespace

std::uint8_t getRateType(double period, double offset) noexcept
{
    using sampletime::SampleTime;
    if (period == -1.0 && offset == 0.0) {
        return SampleTime::INHERITED;
    }
    // The offset plays no part for an infinite period; negative infinity goes on to PERIODIC.
    if (std::isinf(period) && period > 0) {
        return SampleTime::CONSTANT;
    }
    if (period == 0.0 && offset == 0.0) {
        return SampleTime::CONTINUOUS;
    }
    if (period == 0.0 && offset == 1.0) {
        return SampleTime::FIXED_IN_MINOR_STEP;
    }
    // Pairs close to the special ones land here too: (-1, -1) and (0, 0.5) both give PERIODIC.
    return SampleTime::PERIODIC;
}

std::string ConvertPeriodAndOffsetEncodingToDravexEvalString(double period, double offset)
{
    if (offset == 0.0) {
        return number(period);
    }
    std::string text = "[";
    text += number(period);
    text += ", ";
    text += number(offset);
    text += ']';
    return text;
}

} // namespace vnexec::execspec::rate

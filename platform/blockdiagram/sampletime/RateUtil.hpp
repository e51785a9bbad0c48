#pragma once
// Questions about compiled rates.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/Handle.hpp"

namespace vnexec::execspec::sampletime {
class SampleTime;
}

namespace vnRateUtil {

// Whether the rate is the rate of an initialize, reset (with or without initialize) or terminate
// event (a model-wide event of type 7 to 10); an empty handle gives false.
VN_EXPORT bool isInitResetTermEvent(
    const vnexec::execspec::util::Handle<const vnexec::execspec::sampletime::SampleTime>& rate);

// Whether the rate is the rate of the terminate (power-down) event (a model-wide event of type 8);
// an empty handle gives false.
VN_EXPORT bool isPowerDownEvent(
    const vnexec::execspec::util::Handle<const vnexec::execspec::sampletime::SampleTime>& rate);

} // namespace vnRateUtil

#include "platform/blockdiagram/sampletime/SampleTime.hpp"

#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"

#include <cmath>

namespace vnexec::execspec::sampletime {

util::Handle<const SampleTime> SampleTime::create(double period, double offset)
{
    if (period == -1.0 && offset == 0.0) {
        return InheritedSampleTime::getInstance();
    }
    std::uint8_t kind = PERIODIC;
    if (std::isinf(period) && offset == 0.0) {
        kind = CONSTANT;
    } else if (period == 0.0 && offset == 0.0) {
        kind = CONTINUOUS;
    } else if (period == 0.0 && offset == 1.0) {
        kind = FIXED_IN_MINOR_STEP;
    }
    return std::make_shared<const SampleTime>(kind, period, offset);
}

} // namespace vnexec::execspec::sampletime

/*
 * Recognizes model-wide event rates by their class and then tests the event type number.
 */
#include "platform/blockdiagram/sampletime/RateUtil.hpp"

#include "platform/blockdiagram/sampletime/ModelWideEventSampleTime.hpp"

namespace vnRateUtil {

bool isInitResetTermEvent(const vnexec::execspec::util::Handle<const vnexec::execspec::sampletime::SampleTime>& rate)
{
    // The cast gives null for an empty handle as well as for a rate of another class, and it does
    // not look through wrappers.
    const auto* event = dynamic_cast<const vnexec::execspec::sampletime::ModelWideEventSampleTime*>(rate.get());
    if (event == nullptr) {
        return false;
    }
    const int type = event->getEventType();
    return type >= 7 && type <= 10;
}

bool isPowerDownEvent(const vnexec::execspec::util::Handle<const vnexec::execspec::sampletime::SampleTime>& rate)
{
    const auto* event = dynamic_cast<const vnexec::execspec::sampletime::ModelWideEventSampleTime*>(rate.get());
    return event != nullptr && event->getEventType() == 8;
}

} // namespace vnRateUtil

#pragma once
// The rate of a model-wide event (kind 13): an event type (7 initialize, 8 terminate, 9 reset, 10
// reset with initialize, or another type of the engine's) and the event's name. Its period and offset
// are -1 and 0.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/EventType.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

namespace vnexec::execspec::sampletime {

class VN_EXPORT ModelWideEventSampleTime : public SampleTime {
public:
    ModelWideEventSampleTime(clock::EventType type, std::u16string name)
        : SampleTime(MODEL_WIDE_EVENT, -1.0, 0.0), mEventType(type), mName(std::move(name))
    {
    }

    clock::EventType getEventType() const noexcept { return mEventType; }
    const std::u16string& getEventName() const noexcept { return mName; }

    // The event's name (UTF-8).
    std::string toString() const override;
    // As the base for another kind, else by event type, then name.
    int compare(const SampleTime& other) const override;

    static util::Handle<const SampleTime> create(clock::EventType type, const std::u16string& name);

private:
    clock::EventType mEventType;
    std::u16string mName;
};

} // namespace vnexec::execspec::sampletime

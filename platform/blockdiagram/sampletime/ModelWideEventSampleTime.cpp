/*
 * Names, orders and creates event rates, which are told apart by event type and name because they
 * all have the same period and offset.
 */
#include "platform/blockdiagram/sampletime/ModelWideEventSampleTime.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

namespace vnexec::execspec::sampletime {

std::string ModelWideEventSampleTime::toString() const
{
    return fl::i18n::to_string(mName);
}

int ModelWideEventSampleTime::compare(const SampleTime& other) const
{
    const auto* theirs = dynamic_cast<const ModelWideEventSampleTime*>(&other);
    if (theirs == nullptr) {
        return comparePlain(other);
    }
    // The name decides only between equal types: type 7 with name "b" sorts before type 8 with
    // name "a".
    if (mEventType != theirs->mEventType) {
        return mEventType < theirs->mEventType ? -1 : 1;
    }
    return mName < theirs->mName ? -1 : theirs->mName < mName ? 1 : 0;
}

util::Handle<const SampleTime> ModelWideEventSampleTime::create(clock::EventType type, const std::u16string& name)
{
    return std::make_shared<const ModelWideEventSampleTime>(type, name);
}

} // namespace vnexec::execspec::sampletime

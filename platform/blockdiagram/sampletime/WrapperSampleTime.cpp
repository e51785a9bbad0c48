/*
 * Forwards text and comparison to the wrapped rate, while period and offset are copied into the
 * base once, at construction.
 */
#include "platform/blockdiagram/sampletime/WrapperSampleTime.hpp"

#include <stdexcept>

namespace vnexec::execspec::sampletime {

namespace {

const util::Handle<const SampleTime>& checked(const util::Handle<const SampleTime>& wrapped)
{
    if (!wrapped) {
        throw std::invalid_argument("a wrapper sample time needs the sample time it wraps");
    }
    return wrapped;
}

} // namespace

// The base initializer runs checked on the parameter before mWrapped takes it over, so an empty
// handle throws before it is dereferenced or stored.
WrapperSampleTime::WrapperSampleTime(util::Handle<const SampleTime> wrapped)
    : SampleTime(WRAPPER, checked(wrapped)->getPeriod(), checked(wrapped)->getOffset()), mWrapped(std::move(wrapped))
{
}

std::string WrapperSampleTime::toString() const
{
    return mWrapped->toString();
}

int WrapperSampleTime::compare(const SampleTime& other) const
{
    // The cast gives access to the other wrapper's mWrapped, which its constructor guarantees is
    // set.
    const auto* theirs = dynamic_cast<const WrapperSampleTime*>(&other);
    if (theirs == nullptr) {
        return comparePlain(other);
    }
    return mWrapped->compare(*theirs->mWrapped);
}

util::Handle<const SampleTime> WrapperSampleTime::create(util::Handle<const SampleTime> wrapped)
{
    return std::make_shared<const WrapperSampleTime>(std::move(wrapped));
}

} // namespace vnexec::execspec::sampletime

/*
 * Orders asynchronous rates by their facts once the base comparison finds them equal, and reads
 * those facts out of a rate handle for callers.
 */
#include "platform/blockdiagram/sampletime/AsyncSampleTime.hpp"

#include <memory>
#include <tuple>

namespace vnexec::execspec::sampletime::legacy {

namespace {

// Tuples compare from left to right, so an unassigned priority sorts before an assigned one
// whatever the numbers: (0, 9, 0, 0) comes before (1, 2, 0, 0).
std::tuple<int, int, int, int> key(const AsyncSampleTime::Facts& f)
{
    return {f.priorityAssigned ? 1 : 0, f.priority, f.timeSource, f.customFlag};
}

AsyncSampleTime::Facts factsOf(const SampleTime* st)
{
    if (const auto* async = dynamic_cast<const AsyncSampleTime*>(st)) {
        return {async->priorityIsAssigned(), async->getPriority(), async->getTimeSource(), async->getCustomFlag()};
    }
    // A null pointer also ends here, because dynamic_cast of null gives null.
    return {};
}

} // namespace

int AsyncSampleTime::compare(const SampleTime& other) const
{
    if (const int plain = SampleTime::compare(other); plain != 0) {
        return plain;
    }
    const auto a = key(mFacts);
    const auto b = key(factsOf(&other));
    return a < b ? -1 : (b < a ? 1 : 0);
}

util::Handle<const SampleTime> AsyncSampleTime::create(double period, double offset, const Facts& facts)
{
    return std::make_shared<const AsyncSampleTime>(period, offset, facts);
}

AsyncSampleTime::Facts GetAsyncFacts(const util::Handle<const SampleTime>& rate)
{
    const SampleTime* st = rate == nullptr ? nullptr : rate->getReferredSampleTime();
    return factsOf(st);
}

} // namespace vnexec::execspec::sampletime::legacy

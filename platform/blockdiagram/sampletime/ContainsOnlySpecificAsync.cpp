/*
 * Decides by recursion whether a rate is made up of asynchronous rates alone, and supplies the
 * handle form of IsOrHasContinuous, which forwards the raw pointer.
 */
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/blockdiagram/sampletime/WrapperSampleTime.hpp"

namespace vnexec::execspec::sampletime {

namespace {

const SampleTime* unwrapped(const SampleTime* st)
{
    // A chain of wrappers ends at the rate it stands for.
    while (st != nullptr && st->getKind() == SampleTime::WRAPPER) {
        const auto* wrapper = dynamic_cast<const WrapperSampleTime*>(st);
        // A wrapper that holds nothing turns the result into null, which the caller answers with
        // false.
        st = wrapper == nullptr ? nullptr : wrapper->getWrapped().get();
    }
    return st;
}

} // namespace

bool IsOrHasContinuous(const util::Handle<const SampleTime>& rate)
{
    return IsOrHasContinuous(rate.get());
}

namespace legacy {

bool ContainsOnlySpecificAsync(const util::Handle<const SampleTime>& rate, bool allowGeneric)
{
    const SampleTime* st = unwrapped(rate.get());
    if (st == nullptr) {
        return false;
    }
    switch (st->getKind()) {
    case SampleTime::ASYNC:
        return true;
    case SampleTime::GENERIC_ASYNC:
        return allowGeneric;
    case SampleTime::UNION:
    case SampleTime::MULTIPLE_INITIATORS: {
        const SampleTime::Members& members = st->getMembers();
        // Without this test an empty union would pass, as the loop would find no member to object
        // to.
        if (members.empty()) {
            return false;
        }
        for (const auto& member : members) {
            // The flag goes down unchanged: a union of kinds 9 and 7 passes with allowGeneric and
            // fails without it.
            if (!ContainsOnlySpecificAsync(member, allowGeneric)) {
                return false;
            }
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace legacy

} // namespace vnexec::execspec::sampletime

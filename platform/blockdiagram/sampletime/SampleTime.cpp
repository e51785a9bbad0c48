/*
 * Implements the base sample time: creation from a period and offset, ordering, text, a value key,
 * and searches through nested rates. Creation asks rate::getRateType for the kind, which then
 * comes first in the ordering and steers the searches. The text, the ordering and the member list
 * are virtual defaults, so getKey and compareAsFuncTs pick up what a derived kind overrides. Both
 * compareAsFuncTs and getReferredSampleTime follow wrappers to the rate behind them.
 */
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"
#include "platform/blockdiagram/sampletime/WrapperSampleTime.hpp"

#include <cstdio>

namespace vnexec::execspec::sampletime {

namespace {

template <class T>
int order(const T& a, const T& b) noexcept
{
    return a < b ? -1 : b < a ? 1 : 0;
}

} // namespace

std::string SampleTime::toString() const
{
    return rate::ConvertPeriodAndOffsetEncodingToDravexEvalString(mPeriod, mOffset);
}

int SampleTime::comparePlain(const SampleTime& other) const noexcept
{
    // Kind outranks the numbers: a continuous rate (1) sorts before a periodic one (4) whatever
    // their periods. The task name is the last tie-breaker.
    if (const int k = order(mKind, other.mKind)) {
        return k;
    }
    if (const int p = order(mPeriod, other.mPeriod)) {
        return p;
    }
    if (const int o = order(mOffset, other.mOffset)) {
        return o;
    }
    return order(mTaskName, other.mTaskName);
}

int SampleTime::compare(const SampleTime& other) const
{
    return comparePlain(other);
}

const SampleTime::Members& SampleTime::getMembers() const
{
    // One static empty list serves the callers, so the returned reference stays valid after the
    // call.
    static const Members none;
    return none;
}

util::Handle<const SampleTime> SampleTime::create(double period, double offset)
{
    const std::uint8_t kind = rate::getRateType(period, offset);
    if (kind == INHERITED) {
        return InheritedSampleTime::getInstance();
    }
    // Two calls with the same pair give two objects here, so equal rates are found with compare or
    // getKey, not by comparing handles.
    return std::make_shared<const SampleTime>(kind, period, offset);
}

util::Handle<const SampleTime> SampleTime::create(const rate::RateSpec& spec, const std::u16string& taskName)
{
    if (taskName.empty()) {
        return create(spec.period, spec.offset);
    }
    // A named task needs an object of its own even for (-1, 0), because the shared inherited
    // instance carries no task name. The kind comes from period and offset; spec.rateType is not
    // read.
    return std::make_shared<const SampleTime>(rate::getRateType(spec.period, spec.offset), spec.period, spec.offset,
                                              taskName);
}

} // namespace vnexec::execspec::sampletime

namespace vnexec::execspec::sampletime {

namespace {

const SampleTime& unwrapped(const SampleTime& rate)
{
    const SampleTime* current = &rate;
    while (current->getKind() == SampleTime::WRAPPER) {
        const auto* wrapper = dynamic_cast<const WrapperSampleTime*>(current);
        // The result is a reference and cannot be null, so a wrapper without a wrapped rate stands
        // for itself.
        if (wrapper == nullptr || wrapper->getWrapped().get() == nullptr) {
            break;
        }
        current = wrapper->getWrapped().get();
    }
    return *current;
}

bool isPeriodicKind(std::uint8_t kind) noexcept
{
    return kind == SampleTime::PERIODIC || kind == SampleTime::PERIODIC_WITH_OFFSET;
}

int order(double a, double b) noexcept
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int SampleTime::compareAsFuncTs(const SampleTime& a, const SampleTime& b)
{
    const SampleTime& x = unwrapped(a);
    const SampleTime& y = unwrapped(b);
    // Kinds 3 and 4 count as one here: (0.1, 0) of kind 3 against (0.1, 0) of kind 4 gives 0,
    // where compare gives -1. The task name is not looked at on this path.
    if (isPeriodicKind(x.getKind()) && isPeriodicKind(y.getKind())) {
        const int byPeriod = order(x.getPeriod(), y.getPeriod());
        return byPeriod != 0 ? byPeriod : order(x.getOffset(), y.getOffset());
    }
    return x.compare(y);
}

} // namespace vnexec::execspec::sampletime

namespace vnexec::execspec::sampletime {

namespace {

bool isOrHasKind(const SampleTime* rate, std::uint8_t kind)
{
    if (rate == nullptr) {
        return false;
    }
    if (rate->getKind() == kind) {
        return true;
    }
    if (rate->getKind() == SampleTime::WRAPPER || rate->getKind() == SampleTime::UNION ||
        rate->getKind() == SampleTime::MULTIPLE_INITIATORS) {
        // Unions may nest, so the search goes down through the members and stops at the first
        // match; an empty member handle counts as no match.
        for (const auto& member : rate->getMembers()) {
            if (isOrHasKind(member.get(), kind)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool IsOrHasContinuous(const SampleTime* rate)
{
    return isOrHasKind(rate, SampleTime::CONTINUOUS);
}

bool IsOrHasZOHContinuous(const SampleTime* rate)
{
    return isOrHasKind(rate, SampleTime::FIXED_IN_MINOR_STEP);
}

} // namespace vnexec::execspec::sampletime

namespace vnexec::execspec::sampletime {

const SampleTime* SampleTime::getReferredSampleTime() const noexcept
{
    const SampleTime* current = this;
    while (!current->hasOwnSampleTime()) {
        const auto* wrapper = dynamic_cast<const WrapperSampleTime*>(current);
        if (wrapper == nullptr || wrapper->getWrapped().get() == nullptr) {
            break;
        }
        current = wrapper->getWrapped().get();
    }
    return current;
}

std::string SampleTime::getKey() const
{
    // Hexadecimal floating point keeps every bit of period and offset, so two keys agree exactly when
    // the values do.
    char number[64];
    std::string key = std::to_string(static_cast<int>(mKind));
    std::snprintf(number, sizeof number, ":%a:%a", mPeriod, mOffset);
    key += number;
    // The text adds what a kind holds beyond period and offset (an event's name).
    key += ':';
    key += toString();
    if (!mTaskName.empty()) {
        key += ":t";
        // Character codes are written in decimal, each closed by a dot, so that neighbouring codes
        // cannot run together: "T1" adds ":t84.49.".
        for (const char16_t c : mTaskName) {
            key += std::to_string(static_cast<unsigned>(c));
            key += '.';
        }
    }
    const Members& members = getMembers();
    if (!members.empty()) {
        key += "[";
        for (const auto& member : members) {
            // Members are written in their stored order, an empty handle as "-", so the same rates
            // in another order give another key.
            key += member ? member->getKey() : std::string("-");
            key += ';';
        }
        key += "]";
    }
    return key;
}

} // namespace vnexec::execspec::sampletime

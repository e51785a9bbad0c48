#include "platform/blockdiagram/sampletime/SampleTime.hpp"

#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"
#include "platform/blockdiagram/sampletime/RateSpec.hpp"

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
    static const Members none;
    return none;
}

util::Handle<const SampleTime> SampleTime::create(double period, double offset)
{
    const std::uint8_t kind = rate::getRateType(period, offset);
    if (kind == INHERITED) {
        return InheritedSampleTime::getInstance();
    }
    return std::make_shared<const SampleTime>(kind, period, offset);
}

util::Handle<const SampleTime> SampleTime::create(const rate::RateSpec& spec, const std::u16string& taskName)
{
    if (taskName.empty()) {
        return create(spec.period, spec.offset);
    }
    return std::make_shared<const SampleTime>(rate::getRateType(spec.period, spec.offset), spec.period, spec.offset,
                                              taskName);
}

} // namespace vnexec::execspec::sampletime

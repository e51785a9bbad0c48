#pragma once
// A specific asynchronous rate (kind 9): the rate of an asynchronous source, with the facts a
// destination checks against what it expects: whether the source assigned a task priority and which,
// whether its time source is other than the base rate (non-zero), and its custom setting.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

namespace vnexec::execspec::sampletime::legacy {

class VN_EXPORT AsyncSampleTime : public SampleTime {
public:
    struct Facts {
        bool priorityAssigned = false;
        int priority = 0;
        int timeSource = 0;
        int customFlag = 0;
    };

    AsyncSampleTime(double period, double offset, const Facts& facts)
        : SampleTime(ASYNC, period, offset), mFacts(facts)
    {
    }

    bool priorityIsAssigned() const noexcept { return mFacts.priorityAssigned; }
    int getPriority() const noexcept { return mFacts.priority; }
    int getTimeSource() const noexcept { return mFacts.timeSource; }
    int getCustomFlag() const noexcept { return mFacts.customFlag; }

    // As the base, then by the facts (priority assignment, priority, time source, custom setting);
    // a plain kind-9 rate compares equal to one whose facts are all clear.
    int compare(const SampleTime& other) const override;

    static util::Handle<const SampleTime> create(double period, double offset, const Facts& facts);

private:
    Facts mFacts;
};

// The facts of an asynchronous rate, looking through wrappers; clear facts for any other rate (or an
// empty handle).
VN_EXPORT AsyncSampleTime::Facts GetAsyncFacts(const util::Handle<const SampleTime>& rate);

} // namespace vnexec::execspec::sampletime::legacy

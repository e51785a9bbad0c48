#pragma once
// A sample time: its kind, period and offset, the text users see, and a comparison. Sample times
// are immutable and shared through handles.
//
// Kinds: 0 wraps another sample time (WrapperSampleTime), 1 continuous, 2 continuous fixed in minor
// steps, 3 and 4 periodic (this layer makes 4), 6 constant, 7 generic asynchronous (not yet known;
// driven by an asynchronous caller), 9 asynchronous with priority, 10 a union of rates and 11 a rate
// of several initiators (UnionSampleTime), 12 inherited (not yet known), 13 model-wide event
// (ModelWideEventSampleTime).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/Handle.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace vnexec::execspec::rate {
struct RateSpec;
}

namespace vnexec::execspec::sampletime {

class VN_EXPORT SampleTime {
public:
    enum Kind : std::uint8_t {
        WRAPPER = 0,
        CONTINUOUS = 1,
        FIXED_IN_MINOR_STEP = 2,
        PERIODIC_WITH_OFFSET = 3,
        PERIODIC = 4,
        CONSTANT = 6,
        GENERIC_ASYNC = 7,
        ASYNC = 9,
        UNION = 10,
        MULTIPLE_INITIATORS = 11,
        INHERITED = 12,
        MODEL_WIDE_EVENT = 13,
    };
    using Members = std::vector<util::Handle<const SampleTime>>;

    SampleTime(std::uint8_t kind, double period, double offset, std::u16string taskName = {})
        : mKind(kind), mPeriod(period), mOffset(offset), mTaskName(std::move(taskName))
    {
    }
    virtual ~SampleTime() = default;
    SampleTime(const SampleTime&) = delete;
    SampleTime& operator=(const SampleTime&) = delete;

    std::uint8_t getKind() const noexcept { return mKind; }
    double getPeriod() const noexcept { return mPeriod; }
    double getOffset() const noexcept { return mOffset; }
    // The explicit task the rate is bound to (empty: none).
    const std::u16string& getTaskName() const noexcept { return mTaskName; }
    bool isBoundToExplicitTask() const noexcept { return !mTaskName.empty(); }

    // Whether the object is a sample time of its own; clear for a wrapper, which only refers to the
    // sample time it stands for.
    bool hasOwnSampleTime() const noexcept { return mKind != WRAPPER; }
    // The sample time the object refers to when it has none of its own (wrappers are looked through
    // to the first sample time of its own); itself otherwise.
    const SampleTime* getReferredSampleTime() const noexcept;
    // A text that identifies the rate's value: equal keys mean equal rates. Made of the kind, the
    // period and offset (exact), the explicit task and, for unions, the members' keys in order.
    std::string getKey() const;

    // The text used in messages: for a plain rate its period and offset as a Dravex expression
    // ("0.1", "[0.1, 0.05]", "inf", "-1").
    virtual std::string toString() const;
    // 0 when the two are equal, otherwise negative or positive (a total order): kinds first, then
    // what the kind holds (period and offset compared exactly, members in order, event type and name).
    virtual int compare(const SampleTime& other) const;
    // The rates a union or a rate of several initiators is made of (none for any other kind).
    virtual const Members& getMembers() const;

    // The sample time of a (period, offset) pair, of the kind rate::getRateType gives it; (-1, 0) is
    // the one inherited sample time.
    static util::Handle<const SampleTime> create(double period, double offset);
    // The same for a requested rate (period, offset, rate type), bound to the named explicit task (empty: none).
    static util::Handle<const SampleTime> create(const rate::RateSpec& spec, const std::u16string& taskName);

    // Compares two rates as the rates of function calls: 0 when a call at one runs at the other.
    // Wrappers are looked through; two periodic rates (kinds 3 and 4) compare by period, then
    // offset; any other pair compares as compare() does.
    static int compareAsFuncTs(const SampleTime& a, const SampleTime& b);

    // The active mark: set while a call at this rate is being run, so that a nested call at the same
    // rate does not take it over. A plain flag of the shared object, changed on the simulation
    // thread only; the rest of the sample time stays immutable.
    bool getActiveMark() const noexcept { return mActiveMark; }
    void setActiveMark(bool on) const noexcept { mActiveMark = on; }

protected:
    // The part of compare that is the same for every kind.
    int comparePlain(const SampleTime& other) const noexcept;

private:
    std::uint8_t mKind;
    double mPeriod;
    double mOffset;
    std::u16string mTaskName;
    mutable bool mActiveMark = false;
};

// Whether the rate is continuous (kind 1), respectively continuous but fixed in minor steps (kind 2),
// or a union or multi-initiator rate with such a member; wrappers are looked through. False for null.
VN_EXPORT bool IsOrHasContinuous(const SampleTime* rate);
VN_EXPORT bool IsOrHasZOHContinuous(const SampleTime* rate);
// The same for a handle (an empty one gives false).
VN_EXPORT bool IsOrHasContinuous(const util::Handle<const SampleTime>& rate);

namespace legacy {

// Whether the rate holds nothing but specific asynchronous rates (kind 9): a kind-9 rate, or a union
// or rate of several initiators whose members all are (at least one member); wrappers are looked
// through. With the flag the generic asynchronous rate (kind 7) counts as well. An empty handle
// gives false.
VN_EXPORT bool ContainsOnlySpecificAsync(const util::Handle<const SampleTime>& rate, bool allowGeneric);

} // namespace legacy

} // namespace vnexec::execspec::sampletime

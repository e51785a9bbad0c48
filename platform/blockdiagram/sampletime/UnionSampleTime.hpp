#pragma once
// A rate made of several rates: a union (kind 10) or the rate of a port driven by several
// initiators (kind 11). Its period and offset are those of its first member (-1 and 0 without one).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

namespace vnexec::execspec::sampletime {

class VN_EXPORT UnionSampleTime : public SampleTime {
public:
    // Members in order; empty handles are left out. The kind is UNION or MULTIPLE_INITIATORS (any
    // other throws std::invalid_argument).
    explicit UnionSampleTime(Members members, std::uint8_t kind = UNION);

    // The members' texts in braces: "{0.1, inf}".
    std::string toString() const override;
    // As the base, then member by member.
    int compare(const SampleTime& other) const override;
    const Members& getMembers() const override { return mMembers; }

    static util::Handle<const SampleTime> create(Members members, std::uint8_t kind = UNION);

    // True when the rate is a union (or a rate of several initiators) with at least one member and
    // every member is bound to an explicit task.
    static bool isUnionRateContainingOnlyRatesBoundToExplicitTasks(const util::Handle<const SampleTime>& rate);

private:
    struct Cleaned {
        Members list;
    };
    UnionSampleTime(Cleaned members, std::uint8_t kind);

    Members mMembers;
};

} // namespace vnexec::execspec::sampletime

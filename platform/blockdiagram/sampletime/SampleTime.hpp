#pragma once
// A sample time: its kind, period and offset. Kinds: 1 continuous, 2 fixed in minor step,
// 4 periodic (discrete), 6 constant, 12 inherited; the others belong to rates this layer does not
// make itself.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/Handle.hpp"

#include <cstdint>

namespace vnexec::execspec::sampletime {

class VN_EXPORT SampleTime {
public:
    enum Kind : std::uint8_t {
        CONTINUOUS = 1,
        FIXED_IN_MINOR_STEP = 2,
        PERIODIC = 4,
        CONSTANT = 6,
        INHERITED = 12,
    };

    SampleTime(std::uint8_t kind, double period, double offset) : mKind(kind), mPeriod(period), mOffset(offset) {}
    virtual ~SampleTime() = default;

    std::uint8_t getKind() const noexcept { return mKind; }
    double getPeriod() const noexcept { return mPeriod; }
    double getOffset() const noexcept { return mOffset; }

    // The sample time of a (period, offset) pair: (-1, 0) inherited, (inf, 0) constant, (0, 0)
    // continuous, (0, 1) fixed in minor step, any other pair periodic.
    static util::Handle<const SampleTime> create(double period, double offset);

private:
    std::uint8_t mKind;
    double mPeriod;
    double mOffset;
};

} // namespace vnexec::execspec::sampletime

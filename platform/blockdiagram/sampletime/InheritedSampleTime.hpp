#pragma once
// The inherited sample time (kind 12, period -1, offset 0): one object for the whole process.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

namespace vnexec::execspec::sampletime {

class VN_EXPORT InheritedSampleTime : public SampleTime {
public:
    InheritedSampleTime() : SampleTime(INHERITED, -1.0, 0.0) {}

    // A shared handle to the one inherited sample time, made on the first call.
    static util::Handle<const SampleTime> getInstance();

private:
    static util::Handle<const SampleTime> singleton_;
};

} // namespace vnexec::execspec::sampletime

#pragma once
// The generic asynchronous sample time (kind 7, period and offset -1): a rate not yet known that an
// asynchronous caller must supply. One object for the whole process.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

namespace vnexec::execspec::sampletime {

class VN_EXPORT GenericAsyncSampleTime : public SampleTime {
public:
    GenericAsyncSampleTime() : SampleTime(GENERIC_ASYNC, -1.0, -1.0) {}

    // "async".
    std::string toString() const override;

    // A shared handle to the one generic asynchronous sample time, made on the first call.
    static util::Handle<const SampleTime> getInstance();
};

} // namespace vnexec::execspec::sampletime

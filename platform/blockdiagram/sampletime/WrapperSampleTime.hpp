#pragma once
// A sample time that wraps another (kind 0): it stands for the wrapped one, whose period, offset and
// text it takes.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"

namespace vnexec::execspec::sampletime {

class VN_EXPORT WrapperSampleTime : public SampleTime {
public:
    // The wrapped sample time must be set (std::invalid_argument otherwise).
    explicit WrapperSampleTime(util::Handle<const SampleTime> wrapped);

    const util::Handle<const SampleTime>& getWrapped() const noexcept { return mWrapped; }

    std::string toString() const override;
    // As the base for another kind, else the wrapped ones compared.
    int compare(const SampleTime& other) const override;

    static util::Handle<const SampleTime> create(util::Handle<const SampleTime> wrapped);

private:
    util::Handle<const SampleTime> mWrapped;
};

} // namespace vnexec::execspec::sampletime

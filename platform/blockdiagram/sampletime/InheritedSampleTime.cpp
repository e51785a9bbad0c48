#include "platform/blockdiagram/sampletime/InheritedSampleTime.hpp"

namespace vnexec::execspec::sampletime {

util::Handle<const SampleTime> InheritedSampleTime::singleton_;

util::Handle<const SampleTime> InheritedSampleTime::getInstance()
{
    // Engine thread only: made without a lock on the first call.
    if (!singleton_) {
        singleton_ = std::make_shared<const InheritedSampleTime>();
    }
    return singleton_;
}

} // namespace vnexec::execspec::sampletime

/*
 * Supplies the text and the shared instance of the generic asynchronous rate.
 */
#include "platform/blockdiagram/sampletime/GenericAsyncSampleTime.hpp"

namespace vnexec::execspec::sampletime {

std::string GenericAsyncSampleTime::toString() const
{
    // The base class would give "[-1, -1]" here.
    return "async";
}

util::Handle<const SampleTime> GenericAsyncSampleTime::getInstance()
{
    static const util::Handle<const SampleTime> instance = std::make_shared<const GenericAsyncSampleTime>();
    return instance;
}

} // namespace vnexec::execspec::sampletime

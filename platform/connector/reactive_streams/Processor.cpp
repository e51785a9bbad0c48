#include "platform/connector/reactive_streams/Processor.hpp"

namespace connector::reactive_streams {

Processor::~Processor() = default;

} // namespace connector::reactive_streams

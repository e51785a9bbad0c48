#include "platform/connector/reactive_streams/Canceller.hpp"

namespace connector::reactive_streams {

Canceller::~Canceller() = default;

} // namespace connector::reactive_streams

#include "platform/connector/reactive_streams/Subscriber.hpp"

namespace connector::reactive_streams {

Subscriber::~Subscriber() = default;

} // namespace connector::reactive_streams

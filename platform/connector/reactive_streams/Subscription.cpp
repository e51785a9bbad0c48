#include "platform/connector/reactive_streams/Subscription.hpp"

namespace connector::reactive_streams {

Subscription::~Subscription() = default;

} // namespace connector::reactive_streams

#include "platform/connector/reactive_streams/Publisher.hpp"

namespace connector::reactive_streams {

Publisher::~Publisher() = default;

} // namespace connector::reactive_streams

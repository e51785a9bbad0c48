/*
 * Defines the virtual destructor through which messages held as the base are destroyed.
 */
#include "platform/connector/Message.hpp"

namespace connector {

Message::~Message() = default;

} // namespace connector

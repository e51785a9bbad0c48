/*
 * Stores the event's type and moves in the reference passed by value.
 */
#include "platform/microservices/ServiceEvent.hpp"

#include <utility>

namespace us {

ServiceEvent::ServiceEvent(Type eventType, ServiceReferenceBase eventReference)
    : type(eventType), reference(std::move(eventReference))
{
}

} // namespace us

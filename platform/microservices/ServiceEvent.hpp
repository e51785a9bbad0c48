#pragma once
// What a service listener is told: a service was registered, its properties changed (MODIFIED for a
// listener whose filter matches the new properties, MODIFIED_ENDMATCH for one that matched only
// the old ones) or it is being unregistered. Events reach the listeners on the thread that caused
// them, after the change, with no lock of the framework held.

#include "platform/microservices/ServiceReferenceBase.hpp"

namespace us {

class ServiceEvent {
public:
    enum Type : int { SERVICE_REGISTERED = 1, SERVICE_MODIFIED = 2, SERVICE_UNREGISTERING = 4, SERVICE_MODIFIED_ENDMATCH = 8 };

    ServiceEvent(Type type, ServiceReferenceBase reference);

    Type GetType() const noexcept { return type; }
    const ServiceReferenceBase& GetServiceReference() const noexcept { return reference; }

private:
    Type type;
    ServiceReferenceBase reference;
};

} // namespace us

#pragma once
// The registering side's handle on a registered service. Default-constructed it is empty; it is
// false when empty and once the service has been unregistered (through any copy).

#include "platform/microservices/ServiceProperties.hpp"
#include "platform/microservices/ServiceReferenceBase.hpp"

#include <memory>

namespace us {

class ServiceRegistrationBase {
public:
    ServiceRegistrationBase() = default;
    explicit ServiceRegistrationBase(std::shared_ptr<detail::ServiceRecord> service);

    explicit operator bool() const noexcept;

    // Removes the service: the listeners get SERVICE_UNREGISTERING, then every bundle still using
    // a factory's service has it released (UngetService). std::logic_error "The service
    // registration is not valid." when empty or already unregistered.
    void Unregister();

    // Replaces the properties (the framework's own keep their values); the listeners get
    // SERVICE_MODIFIED or SERVICE_MODIFIED_ENDMATCH.
    void SetProperties(const ServiceProperties& properties);

    ServiceReferenceBase GetReference() const;

    friend bool operator==(const ServiceRegistrationBase& a, const ServiceRegistrationBase& b) noexcept
    {
        return a.record == b.record;
    }

private:
    std::shared_ptr<detail::ServiceRecord> record;
};

} // namespace us

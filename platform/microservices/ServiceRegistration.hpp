#pragma once
// A service registration typed by the interface the service was registered under.

#include "platform/microservices/ServiceReference.hpp"
#include "platform/microservices/ServiceRegistrationBase.hpp"

#include <utility>

namespace us {

template <class T>
class ServiceRegistration : public ServiceRegistrationBase {
public:
    ServiceRegistration() = default;
    explicit ServiceRegistration(ServiceRegistrationBase base) : ServiceRegistrationBase(std::move(base)) {}

    ServiceReference<T> GetReference() const { return ServiceReference<T>(ServiceRegistrationBase::GetReference()); }
};

} // namespace us

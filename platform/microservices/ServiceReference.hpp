#pragma once
// A service reference typed by the interface it was looked up for.

#include "platform/microservices/ServiceReferenceBase.hpp"

#include <utility>

namespace us {

template <class T>
class ServiceReference : public ServiceReferenceBase {
public:
    ServiceReference() = default;
    explicit ServiceReference(ServiceReferenceBase base) : ServiceReferenceBase(std::move(base)) {}
};

} // namespace us

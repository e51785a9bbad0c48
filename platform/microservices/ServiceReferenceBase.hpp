#pragma once
// A reference to one registered service: its identifiers, properties and registering bundle. An
// empty reference (default-constructed, or the answer to a look-up that found nothing) is false.
// A reference stays readable after its service has gone; getting the service through it then
// gives nothing.

#include "platform/microservices/Any.hpp"

#include <memory>
#include <string>
#include <vector>

namespace us {

class Bundle;

namespace detail {
struct ServiceRecord;
}

class ServiceReferenceBase {
public:
    ServiceReferenceBase() = default;
    explicit ServiceReferenceBase(std::shared_ptr<detail::ServiceRecord> service);

    explicit operator bool() const noexcept { return record != nullptr; }

    // The property's value, empty when the service has none of that key.
    Any GetProperty(const std::string& key) const;
    std::vector<std::string> GetPropertyKeys() const;
    std::vector<std::string> GetInterfaceIds() const;
    long GetServiceId() const;
    int GetRanking() const;
    // The bundle that registered the service.
    Bundle GetBundle() const;
    // False once the service has been unregistered.
    bool IsRegistered() const;

    friend bool operator==(const ServiceReferenceBase& a, const ServiceReferenceBase& b) noexcept
    {
        return a.record == b.record;
    }

    const std::shared_ptr<detail::ServiceRecord>& service() const noexcept { return record; }

private:
    std::shared_ptr<detail::ServiceRecord> record;
};

} // namespace us

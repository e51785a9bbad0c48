/*
 * Forwards the registering side's operations to the framework core through the shared service
 * record.
 */
#include "platform/microservices/ServiceRegistrationBase.hpp"

#include "platform/microservices/detail/FrameworkCore.hpp"
#include "platform/microservices/detail/ServiceRecord.hpp"

#include <stdexcept>
#include <utility>

namespace us {

ServiceRegistrationBase::ServiceRegistrationBase(std::shared_ptr<detail::ServiceRecord> service)
    : record(std::move(service))
{
}

ServiceRegistrationBase::operator bool() const noexcept
{
    // The null test comes first because an empty registration has no core to ask.
    return record != nullptr && record->core->isRegistered(*record);
}

void ServiceRegistrationBase::Unregister()
{
    // This check catches the empty handle; a second Unregister on a filled one goes on to the
    // core.
    if (!record) {
        throw std::logic_error("The service registration is not valid.");
    }
    record->core->unregisterService(record);
}

void ServiceRegistrationBase::SetProperties(const ServiceProperties& properties)
{
    if (!record) {
        throw std::logic_error("The service registration is not valid.");
    }
    record->core->setProperties(record, properties);
}

ServiceReferenceBase ServiceRegistrationBase::GetReference() const
{
    // An empty registration gives an empty reference here instead of throwing.
    return ServiceReferenceBase(record);
}

} // namespace us

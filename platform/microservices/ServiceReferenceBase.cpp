/*
 * Answers queries about a service from its shared record. The interfaces, id and owner are read
 * straight from the record, while properties and registration state are asked of the framework
 * core. The queries first pass through one check that throws std::logic_error for an empty
 * reference.
 */
#include "platform/microservices/ServiceReferenceBase.hpp"

#include "platform/microservices/Bundle.hpp"
#include "platform/microservices/detail/FrameworkCore.hpp"
#include "platform/microservices/detail/ServiceRecord.hpp"

#include <stdexcept>
#include <utility>

namespace us {

namespace {

const detail::ServiceRecord& valid(const std::shared_ptr<detail::ServiceRecord>& record)
{
    if (!record) {
        throw std::logic_error("The service reference is not valid.");
    }
    return *record;
}

} // namespace

ServiceReferenceBase::ServiceReferenceBase(std::shared_ptr<detail::ServiceRecord> service) : record(std::move(service))
{
}

Any ServiceReferenceBase::GetProperty(const std::string& key) const
{
    const auto& service = valid(record);
    // The look-up works on a local copy, so the iterator stays valid if the service's properties
    // are replaced meanwhile.
    const ServiceProperties properties = service.core->propertiesOf(service);
    auto found = properties.find(key);
    return found == properties.end() ? Any() : found->second;
}

std::vector<std::string> ServiceReferenceBase::GetPropertyKeys() const
{
    const auto& service = valid(record);
    std::vector<std::string> keys;
    for (const auto& entry : service.core->propertiesOf(service)) {
        keys.push_back(entry.first);
    }
    return keys;
}

std::vector<std::string> ServiceReferenceBase::GetInterfaceIds() const
{
    return valid(record).interfaces;
}

long ServiceReferenceBase::GetServiceId() const
{
    return valid(record).id;
}

int ServiceReferenceBase::GetRanking() const
{
    Any ranking = GetProperty(serviceRankingProperty);
    const int* rank = any_cast<int>(&ranking);
    // A missing ranking, or one that the cast does not yield as an int, counts as 0.
    return rank == nullptr ? 0 : *rank;
}

Bundle ServiceReferenceBase::GetBundle() const
{
    // The record does not keep its owner alive; once the owner is gone, lock() gives null and the
    // Bundle is made from that.
    return Bundle(valid(record).owner.lock());
}

bool ServiceReferenceBase::IsRegistered() const
{
    const auto& service = valid(record);
    return service.core->isRegistered(service);
}

} // namespace us

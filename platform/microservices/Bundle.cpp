#include "platform/microservices/Bundle.hpp"

#include "platform/microservices/detail/BundleRecord.hpp"

#include <stdexcept>
#include <utility>

namespace us {

namespace {

const detail::BundleRecord& valid(const std::shared_ptr<detail::BundleRecord>& record)
{
    if (!record) {
        throw std::logic_error("The bundle is not valid.");
    }
    return *record;
}

} // namespace

Bundle::Bundle(std::shared_ptr<detail::BundleRecord> bundle) : record(std::move(bundle)) {}

long Bundle::GetBundleId() const
{
    return valid(record).id;
}

std::string Bundle::GetSymbolicName() const
{
    return valid(record).name;
}

std::string Bundle::GetLocation() const
{
    return valid(record).location;
}

Bundle::State Bundle::GetState() const
{
    return valid(record).state();
}

BundleContext* Bundle::GetBundleContext() const
{
    return valid(record).context();
}

void Bundle::Start()
{
    valid(record);
    record->start();
}

void Bundle::Stop()
{
    valid(record);
    record->stop();
}

} // namespace us

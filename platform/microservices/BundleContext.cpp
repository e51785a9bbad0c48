#include "platform/microservices/BundleContext.hpp"

#include "platform/microservices/detail/BundleLibrary.hpp"
#include "platform/microservices/detail/BundleRecord.hpp"
#include "platform/microservices/detail/FrameworkCore.hpp"
#include "platform/microservices/detail/ListenerEntry.hpp"
#include "platform/microservices/detail/ServiceRecord.hpp"

#include <utility>

namespace us {

BundleContext::BundleContext(detail::FrameworkCore& framework, detail::BundleRecord& owner)
    : core(framework), bundle(owner)
{
}

BundleContext::~BundleContext() = default;

Bundle BundleContext::GetBundle() const
{
    return Bundle(bundle.shared_from_this());
}

std::vector<ServiceReferenceBase> BundleContext::GetServiceReferences(const std::string& interfaceId,
                                                                      const std::string& filter) const
{
    std::vector<ServiceReferenceBase> references;
    for (auto& service : core.findServices(interfaceId, detail::LdapFilter(filter))) {
        references.emplace_back(std::move(service));
    }
    return references;
}

ServiceReferenceBase BundleContext::GetServiceReference(const std::string& interfaceId) const
{
    auto found = core.findServices(interfaceId, detail::LdapFilter());
    return found.empty() ? ServiceReferenceBase() : ServiceReferenceBase(std::move(found.front()));
}

InterfaceMapConstPtr BundleContext::GetService(const ServiceReferenceBase& reference) const
{
    return core.getService(bundle.shared_from_this(), reference.service());
}

ServiceRegistrationBase BundleContext::RegisterService(const InterfaceMapConstPtr& map,
                                                       const ServiceProperties& properties)
{
    return ServiceRegistrationBase(core.registerService(bundle, map, properties));
}

std::vector<Bundle> BundleContext::InstallBundles(const std::string& location)
{
    std::vector<Bundle> installed;
    for (auto& record : detail::installBundles(core, location)) {
        installed.emplace_back(std::move(record));
    }
    return installed;
}

void BundleContext::addListener(const void* receiver, std::string key, std::function<void(const ServiceEvent&)> call,
                                const std::string& filter)
{
    core.addListener(
        std::make_shared<detail::ListenerEntry>(&bundle, receiver, std::move(key), std::move(call), detail::LdapFilter(filter)));
}

void BundleContext::removeListener(const void* receiver, const std::string& key)
{
    core.removeListener(bundle, receiver, key);
}

} // namespace us

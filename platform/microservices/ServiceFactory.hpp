#pragma once
// A service whose objects are made per consuming bundle. The framework calls GetService the first
// time a bundle gets the service and keeps that one result for the bundle; when the bundle lets go
// of the last pointer it got, or when the service is unregistered while the bundle still holds it,
// the framework calls UngetService with that result. Calls for one registration never overlap.
//
// A factory is registered through MakeFactoryInterfaceMap; an exception from GetService reaches
// the consumer's get.

#include "platform/microservices/Bundle.hpp"
#include "platform/microservices/InterfaceMap.hpp"
#include "platform/microservices/ServiceRegistrationBase.hpp"

#include <memory>
#include <string>
#include <vector>

namespace us {

class ServiceFactory {
public:
    ServiceFactory();
    ServiceFactory(const ServiceFactory&) = delete;
    ServiceFactory& operator=(const ServiceFactory&) = delete;
    virtual ~ServiceFactory();

    virtual InterfaceMapConstPtr GetService(const Bundle& bundle, const ServiceRegistrationBase& registration) = 0;
    virtual void UngetService(const Bundle& bundle, const ServiceRegistrationBase& registration,
                              const InterfaceMapConstPtr& service) = 0;
};

// The key under which a factory's interface map holds the factory itself.
inline constexpr const char* serviceFactoryKey = "us.ServiceFactory";

// The interface map that registers factory for the given interface identifiers.
InterfaceMapConstPtr MakeFactoryInterfaceMap(const std::shared_ptr<ServiceFactory>& factory,
                                             const std::vector<std::string>& interfaceIds);

} // namespace us

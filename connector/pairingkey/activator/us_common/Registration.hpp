#pragma once
// Registers a fresh service factory in the framework on start, with the one property
// "classifier" = the service's name, and unregisters it on stop (which makes the framework release
// the service of every bundle still using it).

#include "platform/microservices/Any.hpp"
#include "platform/microservices/BundleContext.hpp"
#include "platform/microservices/ServiceProperties.hpp"
#include "platform/microservices/ServiceRegistrationBase.hpp"

#include <mutex>
#include <string>
#include <utility>

namespace connector::us_common {

template <class SFC, class M>
class Registration {
public:
    Registration(SFC factoryConstructor, const std::string& name)
        : constructor(std::move(factoryConstructor)), properties{{"classifier", us::Any(name)}}
    {
    }

    Registration(const Registration& other)
        : serviceRegistration(other.serviceRegistration), constructor(other.constructor), properties(other.properties)
    {
    }
    Registration& operator=(const Registration&) = delete;

    void start(us::BundleContext* context)
    {
        std::lock_guard<std::mutex> lock(registrationLock);
        auto factory = constructor.make(context);
        serviceRegistration = context->RegisterService(M::make(factory), properties);
    }

    void stop(us::BundleContext*)
    {
        std::lock_guard<std::mutex> lock(registrationLock);
        if (serviceRegistration) {
            serviceRegistration.Unregister();
        }
        serviceRegistration = us::ServiceRegistrationBase();
        constructor.clear();
    }

    const SFC& factoryConstructor() const noexcept { return constructor; }

private:
    std::mutex registrationLock;
    us::ServiceRegistrationBase serviceRegistration;
    SFC constructor;
    us::ServiceProperties properties;
};

} // namespace connector::us_common

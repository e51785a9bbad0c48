#pragma once
// The service factory of one registration: builds the provider through its own constructor SC when
// a consuming bundle first gets the service, and releases it when the bundle lets go. A standard
// exception on the way is written as one line to standard output and passed on unchanged.

#include "platform/microservices/Bundle.hpp"
#include "platform/microservices/BundleContext.hpp"
#include "platform/microservices/InterfaceMap.hpp"
#include "platform/microservices/ServiceFactory.hpp"
#include "platform/microservices/ServiceRegistrationBase.hpp"

#include <exception>
#include <iostream>
#include <string>
#include <typeinfo>

namespace connector::us_common {

template <class SC, class M>
class ServiceFactoryHelper final : public us::ServiceFactory {
public:
    ServiceFactoryHelper(us::BundleContext* bundleContext, const SC& prototype)
        : context(bundleContext), constructor(prototype)
    {
    }

    us::InterfaceMapConstPtr GetService(const us::Bundle& bundle, const us::ServiceRegistrationBase&) override
    {
        try {
            return M::make(constructor.make(context));
        } catch (const std::exception& failure) {
            report("Error while constructing service for bundle: ", bundle, failure);
            throw;
        }
    }

    void UngetService(const us::Bundle& bundle, const us::ServiceRegistrationBase&, const us::InterfaceMapConstPtr&) override
    {
        try {
            constructor.release(context);
        } catch (const std::exception& failure) {
            report("Error while destructing service for bundle: ", bundle, failure);
            throw;
        }
    }

    // How many consumers hold the built provider.
    auto uses() const { return constructor.uses(); }

private:
    static void report(const char* what, const us::Bundle& bundle, const std::exception& failure)
    {
        std::cout << what << bundle.GetSymbolicName() << ", service: " << typeid(M).name()
                  << ", error: " << failure.what() << std::endl;
    }

    us::BundleContext* context;
    SC constructor;
};

} // namespace connector::us_common

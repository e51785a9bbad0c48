#pragma once
// Makes a fresh service factory, with a fresh copy of the constructor prototype, for each start of
// a registration: a provider built under an earlier registration is never reused.

#include "connector/pairingkey/activator/us_common/ServiceFactoryHelper.hpp"
#include "platform/microservices/BundleContext.hpp"

#include <memory>
#include <utility>

namespace connector::us_common {

template <class SC, class M>
class ServiceFactoryConstructor {
public:
    using Factory = ServiceFactoryHelper<SC, M>;

    explicit ServiceFactoryConstructor(SC constructorPrototype) : prototype(std::move(constructorPrototype)) {}
    ServiceFactoryConstructor(const ServiceFactoryConstructor& other) : prototype(other.prototype) {}
    ServiceFactoryConstructor& operator=(const ServiceFactoryConstructor&) = delete;

    std::shared_ptr<Factory> make(us::BundleContext* context)
    {
        currentFactory = std::make_shared<Factory>(context, prototype);
        return currentFactory;
    }

    void clear() { currentFactory.reset(); }

    const std::shared_ptr<Factory>& factory() const noexcept { return currentFactory; }

private:
    std::shared_ptr<Factory> currentFactory;
    const SC prototype;
};

} // namespace connector::us_common

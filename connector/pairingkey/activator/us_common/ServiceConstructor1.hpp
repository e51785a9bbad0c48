#pragma once
// Builds one provider P from one argument when its first consumer gets it, shares it with every
// further consumer and tears it down when the last one lets go. The lifecycle runs after the build
// and before the teardown.
//
// A build that fails (an argument missing, P's constructor or the lifecycle's start throwing)
// leaves nothing behind: the count of consumers and the resolved argument are rolled back, so the
// next get builds anew.

#include "connector/pairingkey/activator/us_common/ArgumentSource.hpp"
#include "platform/microservices/BundleContext.hpp"

#include <cstdint>
#include <memory>
#include <mutex>

namespace connector::us_common {

template <class P, class A1, class L>
class ServiceConstructor1 {
public:
    ServiceConstructor1(A1 source, L policy) : argumentSource1(std::move(source)), lifecycle(std::move(policy)) {}

    // A copy of the set-up only: nothing built, no consumer.
    ServiceConstructor1(const ServiceConstructor1& other)
        : argumentSource1(other.argumentSource1), lifecycle(other.lifecycle)
    {
    }
    ServiceConstructor1& operator=(const ServiceConstructor1&) = delete;

    // Drops the provider without the lifecycle's stop.
    ~ServiceConstructor1()
    {
        std::lock_guard<std::mutex> lock(constructorLock);
        instance.reset();
    }

    std::shared_ptr<P> make(us::BundleContext* context)
    {
        std::lock_guard<std::mutex> lock(constructorLock);
        if (++useCount == 1) {
            try {
                argument1 = Source1::resolve(argumentSource1, context);
                instance = std::make_shared<P>(argument1);
                lifecycle.start(context, instance);
            } catch (...) {
                --useCount;
                instance.reset();
                Source1::release(argumentSource1, argument1, context);
                throw;
            }
        }
        return instance;
    }

    void release(us::BundleContext* context)
    {
        std::lock_guard<std::mutex> lock(constructorLock);
        if (useCount == 0 || --useCount != 0) {
            return;
        }
        lifecycle.stop(context, instance);
        instance.reset();
        Source1::release(argumentSource1, argument1, context);
    }

    std::int32_t uses() const
    {
        std::lock_guard<std::mutex> lock(constructorLock);
        return useCount;
    }

private:
    using Source1 = ArgumentSource<A1>;

    mutable std::mutex constructorLock;
    std::int32_t useCount = 0;
    A1 argumentSource1;
    typename Source1::Argument argument1{};
    L lifecycle;
    std::shared_ptr<P> instance;
};

} // namespace connector::us_common

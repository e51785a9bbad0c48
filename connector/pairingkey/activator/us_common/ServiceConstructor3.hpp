#pragma once
// ServiceConstructor1 for a provider whose constructor takes three arguments, resolved in order.

#include "connector/pairingkey/activator/us_common/ArgumentSource.hpp"
#include "platform/microservices/BundleContext.hpp"

#include <cstdint>
#include <memory>
#include <mutex>

namespace connector::us_common {

template <class P, class A1, class A2, class A3, class L>
class ServiceConstructor3 {
public:
    ServiceConstructor3(A1 source1, A2 source2, A3 source3, L policy)
        : argumentSource1(std::move(source1)), argumentSource2(std::move(source2)), argumentSource3(std::move(source3)),
          lifecycle(std::move(policy))
    {
    }

    ServiceConstructor3(const ServiceConstructor3& other)
        : argumentSource1(other.argumentSource1), argumentSource2(other.argumentSource2),
          argumentSource3(other.argumentSource3), lifecycle(other.lifecycle)
    {
    }
    ServiceConstructor3& operator=(const ServiceConstructor3&) = delete;

    ~ServiceConstructor3()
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
                argument2 = Source2::resolve(argumentSource2, context);
                argument3 = Source3::resolve(argumentSource3, context);
                instance = std::make_shared<P>(argument1, argument2, argument3);
                lifecycle.start(context, instance);
            } catch (...) {
                --useCount;
                instance.reset();
                releaseArguments(context);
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
        releaseArguments(context);
    }

    std::int32_t uses() const
    {
        std::lock_guard<std::mutex> lock(constructorLock);
        return useCount;
    }

private:
    using Source1 = ArgumentSource<A1>;
    using Source2 = ArgumentSource<A2>;
    using Source3 = ArgumentSource<A3>;

    void releaseArguments(us::BundleContext* context)
    {
        Source1::release(argumentSource1, argument1, context);
        Source2::release(argumentSource2, argument2, context);
        Source3::release(argumentSource3, argument3, context);
    }

    mutable std::mutex constructorLock;
    std::int32_t useCount = 0;
    A1 argumentSource1;
    A2 argumentSource2;
    A3 argumentSource3;
    typename Source1::Argument argument1{};
    typename Source2::Argument argument2{};
    typename Source3::Argument argument3{};
    L lifecycle;
    std::shared_ptr<P> instance;
};

} // namespace connector::us_common

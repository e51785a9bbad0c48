#pragma once
// How a service constructor resolves and releases an argument source: a Dependency gives its
// service (a shared pointer) and ungets it; a Value gives a copy of its value and is reset to a
// default value.

#include "connector/pairingkey/activator/us_common/Dependency.hpp"
#include "connector/pairingkey/activator/us_common/Value.hpp"
#include "platform/microservices/BundleContext.hpp"

#include <memory>

namespace connector::us_common {

template <class A>
struct ArgumentSource;

template <class X>
struct ArgumentSource<Dependency<X>> {
    using Argument = std::shared_ptr<X>;

    static Argument resolve(Dependency<X>& source, us::BundleContext* context) { return source.get(context); }
    static void release(Dependency<X>& source, Argument& argument, us::BundleContext* context)
    {
        source.unget(context);
        argument.reset();
    }
};

template <class X>
struct ArgumentSource<Value<X>> {
    using Argument = X;

    static Argument resolve(Value<X>& source, us::BundleContext*) { return source.value; }
    static void release(Value<X>&, Argument& argument, us::BundleContext*) { argument = X(); }
};

} // namespace connector::us_common

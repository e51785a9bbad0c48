#pragma once
// The lifecycle of a provider that needs nothing after its build or before its teardown.

#include "platform/microservices/BundleContext.hpp"

#include <memory>

namespace connector::us_common {

template <class P>
class NoOpLifecycle {
public:
    void start(us::BundleContext*, const std::shared_ptr<P>&) {}
    void stop(us::BundleContext*, const std::shared_ptr<P>&) {}
};

} // namespace connector::us_common

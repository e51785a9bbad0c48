#pragma once
// A framework instance: its own bundle (id 0, "system_bundle", active from the start), the bundles
// installed into it and the services they register. Destroying it stops every bundle, newest
// first, which withdraws what they registered.

#include "platform/microservices/Bundle.hpp"
#include "platform/microservices/BundleContext.hpp"

#include <memory>
#include <string>
#include <vector>

namespace us {

namespace detail {
class FrameworkCore;
}

class Framework {
public:
    Framework();
    Framework(const Framework&) = delete;
    Framework& operator=(const Framework&) = delete;
    ~Framework();

    Bundle GetBundle() const;
    BundleContext* GetBundleContext() const;
    std::vector<Bundle> GetBundles() const;

    // A bundle without a library, active at once: a consumer (or provider) of services for tests
    // and for hosts that register services themselves.
    Bundle CreateBundle(const std::string& name);

    // Stops every bundle but the framework's own, newest first.
    void StopBundles();

private:
    std::unique_ptr<detail::FrameworkCore> core;
    Bundle system;
};

} // namespace us

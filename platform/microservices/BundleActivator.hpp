#pragma once
// What a bundle library runs when the framework starts and stops the bundle. The library hands its
// one activator out through the C export "_us_bundle_activator_instance_" + its bundle name.

namespace us {

class BundleContext;

class BundleActivator {
public:
    BundleActivator();
    BundleActivator(const BundleActivator&) = delete;
    BundleActivator& operator=(const BundleActivator&) = delete;
    virtual ~BundleActivator();

    virtual void Start(BundleContext* context) = 0;
    virtual void Stop(BundleContext* context) = 0;
};

} // namespace us

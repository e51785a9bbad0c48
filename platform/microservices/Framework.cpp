/*
 * Ties a framework's lifetime to its core: construction adds and starts the system bundle, and
 * destruction stops the other bundles before it. Bundles handed out are handles over the core's
 * records.
 */
#include "platform/microservices/Framework.hpp"

#include "platform/microservices/detail/BundleRecord.hpp"
#include "platform/microservices/detail/FrameworkCore.hpp"

#include <iostream>

namespace us {

Framework::Framework() : core(std::make_unique<detail::FrameworkCore>())
{
    system = Bundle(core->addBundle("system_bundle", ""));
    system.Start();
}

Framework::~Framework()
{
    // An exception leaving a destructor would end the process, so a failed stop is reported and
    // goes no further.
    try {
        StopBundles();
        system.Stop();
    } catch (const std::exception& failure) {
        std::cerr << "Framework stop failed: " << failure.what() << std::endl;
    } catch (...) {
        std::cerr << "Framework stop failed." << std::endl;
    }
}

Bundle Framework::GetBundle() const
{
    return system;
}

BundleContext* Framework::GetBundleContext() const
{
    return system.GetBundleContext();
}

std::vector<Bundle> Framework::GetBundles() const
{
    std::vector<Bundle> bundles;
    for (auto& record : core->bundles()) {
        bundles.emplace_back(record);
    }
    return bundles;
}

Bundle Framework::CreateBundle(const std::string& name)
{
    Bundle bundle(core->addBundle(name, ""));
    bundle.Start();
    return bundle;
}

void Framework::StopBundles()
{
    // A copy of the list, so bundles added or removed while others stop do not disturb the loop.
    auto records = core->bundles();
    std::exception_ptr failure;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (it->get() == system.bundle().get()) {
            continue;
        }
        try {
            (*it)->stop();
        } catch (...) {
            // The first failure is kept and the loop goes on: if 3 throws, 2 and 1 are still
            // stopped before 3's exception is rethrown.
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace us

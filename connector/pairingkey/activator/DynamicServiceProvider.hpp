#pragma once
// Makers of connector providers offered as dynamic services: the service "connector.ServiceProvider/1.0"
// named name is registered while a Connector and the service of D are; the provider P, built from
// the service of D (or from the given argument source), is registered with that Connector under
// address while a consumer holds it.

#include "connector/pairingkey/activator/ConnectorLifecycle.hpp"
#include "connector/pairingkey/activator/us_common/Dependency.hpp"
#include "connector/pairingkey/activator/us_common/DynamicService.hpp"
#include "connector/pairingkey/activator/us_common/Watcher.hpp"
#include "platform/connector/Connector.hpp"
#include "platform/connector/ServiceProvider.hpp"
#include "platform/microservices/BundleContext.hpp"

#include <memory>
#include <string>

namespace connector {

template <class P, class D, class A1>
std::shared_ptr<us_common::Watcher> makeDynamicServiceProvider0Iface1Deps1ArgsAll(us::BundleContext* context,
                                                                                  const std::string& address,
                                                                                  const std::string& name,
                                                                                  const A1& source)
{
    const ConnectorLifecycle lifecycle(address);
    return us_common::makeDynamicService1Iface2Deps1ArgsAll<P, ServiceProvider, us_common::Dependency<Connector>, D, A1,
                                                            ConnectorLifecycle>(context, name, source, lifecycle);
}

template <class P, class D>
std::shared_ptr<us_common::Watcher> makeDynamicServiceProvider0Iface1Deps1Args(us::BundleContext* context,
                                                                               const std::string& address,
                                                                               const std::string& name)
{
    return makeDynamicServiceProvider0Iface1Deps1ArgsAll<P, D, D>(context, address, name, D());
}

} // namespace connector

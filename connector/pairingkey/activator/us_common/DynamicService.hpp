#pragma once
// Makers of dynamic services: each returns a watcher that is already watching; the service is
// offered for as long as the caller keeps it.
//   makeDynamicService1Iface2Deps1ArgsAll: offered as I, two watched dependencies, a provider P
//     built from one argument source, with lifecycle L.
//   makeDynamicService1Iface1Deps3ArgsAll: offered as I, one watched dependency, P built from
//     three argument sources.

#include "connector/pairingkey/activator/us_common/MakeInterfaceMap.hpp"
#include "connector/pairingkey/activator/us_common/Registration.hpp"
#include "connector/pairingkey/activator/us_common/ServiceConstructor1.hpp"
#include "connector/pairingkey/activator/us_common/ServiceConstructor3.hpp"
#include "connector/pairingkey/activator/us_common/ServiceFactoryConstructor.hpp"
#include "connector/pairingkey/activator/us_common/Watcher.hpp"
#include "connector/pairingkey/activator/us_common/Watcher1.hpp"
#include "connector/pairingkey/activator/us_common/Watcher2.hpp"
#include "platform/microservices/BundleContext.hpp"
#include "platform/microservices/ServiceFactory.hpp"

#include <memory>
#include <string>

namespace connector::us_common {

template <class P, class I, class D1, class D2, class A1, class L>
std::shared_ptr<Watcher> makeDynamicService1Iface2Deps1ArgsAll(us::BundleContext* context, const std::string& name,
                                                               const A1& source, const L& lifecycle)
{
    using Constructor = ServiceConstructor1<P, A1, L>;
    using FactoryConstructor = ServiceFactoryConstructor<Constructor, MakeInterfaceMap<P, I>>;
    using Registered = Registration<FactoryConstructor, MakeInterfaceMap<us::ServiceFactory, I>>;
    const Registered registration(FactoryConstructor(Constructor(source, lifecycle)), name);
    return std::make_shared<Watcher2<Registered, D1, D2>>(context, registration, D1(), D2());
}

template <class P, class I, class D1, class A1, class A2, class A3, class L>
std::shared_ptr<Watcher> makeDynamicService1Iface1Deps3ArgsAll(us::BundleContext* context, const std::string& name,
                                                               const A1& source1, const A2& source2,
                                                               const A3& source3, const L& lifecycle)
{
    using Constructor = ServiceConstructor3<P, A1, A2, A3, L>;
    using FactoryConstructor = ServiceFactoryConstructor<Constructor, MakeInterfaceMap<P, I>>;
    using Registered = Registration<FactoryConstructor, MakeInterfaceMap<us::ServiceFactory, I>>;
    const Registered registration(FactoryConstructor(Constructor(source1, source2, source3, lifecycle)), name);
    return std::make_shared<Watcher1<Registered, D1>>(context, registration, D1());
}

} // namespace connector::us_common

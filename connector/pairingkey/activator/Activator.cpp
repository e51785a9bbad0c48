#include "connector/pairingkey/activator/Activator.hpp"

#include "connector/pairingkey/BayeuxPairingKeyServiceProvider.hpp"
#include "connector/pairingkey/PairingKeyHttpRouteProvider.hpp"
#include "connector/pairingkey/activator/DynamicServiceProvider.hpp"
#include "connector/pairingkey/activator/us_common/Dependency.hpp"
#include "connector/pairingkey/activator/us_common/DynamicService.hpp"
#include "connector/pairingkey/activator/us_common/NoOpLifecycle.hpp"
#include "connector/pairingkey/activator/us_common/Value.hpp"
#include "connector/pairingkey/v1/LengthCheckServiceProvider.hpp"
#include "connector/pairingkey/v1/PairingKeyHttpServiceProvider.hpp"
#include "connector/api/configuration/Configuration.hpp"
#include "platform/connector/http/HttpRouteProvider.hpp"
#include "platform/connector/http/HttpRouter.hpp"

namespace connector::pairing_key {

namespace {

using us_common::Dependency;
using us_common::NoOpLifecycle;
using us_common::Value;
using ConfigurationDependency = Dependency<configuration::Configuration>;
using RouterDependency = Dependency<http::HttpRouter>;

const std::string httpAddress = "connector/v1/pairingKey";
const std::string lengthCheckAddress = "connector/v1/pairingKey/lengthCheck";
const std::string bayeuxAddress = "connector/v1/pairingKey/bayeux";

} // namespace

Activator::Activator() = default;

Activator::~Activator()
{
    dropWatchers();
}

Address Activator::jsonChain()
{
    return Address("connector/http/localhostFilter", "connector/v1/httpNonce", "connector/http/session", httpAddress,
                   "connector/v1/http", lengthCheckAddress, "connector/v1/clientType", "connector/v1/container");
}

Address Activator::asyncChain()
{
    return Address("connector/http/localhostFilter", "connector/v1/httpNonce", "connector/http/session", bayeuxAddress,
                   "connector/bayeux/webSocket", "connector/bayeux/service");
}

void Activator::Start(us::BundleContext* context)
{
    watchers.push_front(makeDynamicServiceProvider0Iface1Deps1Args<v1::PairingKeyHttpServiceProvider,
                                                                   ConfigurationDependency>(context, httpAddress,
                                                                                            httpAddress));
    watchers.push_front(makeDynamicServiceProvider0Iface1Deps1Args<v1::LengthCheckServiceProvider,
                                                                   ConfigurationDependency>(context, lengthCheckAddress,
                                                                                            lengthCheckAddress));
    watchers.push_front(makeDynamicServiceProvider0Iface1Deps1Args<BayeuxPairingKeyServiceProvider,
                                                                   ConfigurationDependency>(context, bayeuxAddress,
                                                                                            bayeuxAddress));
    const Address json = jsonChain();
    const Address async = asyncChain();
    watchers.push_front(
        us_common::makeDynamicService1Iface1Deps3ArgsAll<PairingKeyHttpRouteProvider, http::HttpRouteProvider,
                                                         RouterDependency, RouterDependency, Value<Address>,
                                                         Value<Address>, NoOpLifecycle<PairingKeyHttpRouteProvider>>(
            context, httpAddress, RouterDependency(), Value<Address>{json}, Value<Address>{async},
            NoOpLifecycle<PairingKeyHttpRouteProvider>()));
}

void Activator::Stop(us::BundleContext*)
{
    dropWatchers();
}

// Newest first: each watcher withdraws its service as it goes.
void Activator::dropWatchers() noexcept
{
    while (!watchers.empty()) {
        watchers.pop_front();
    }
}

} // namespace connector::pairing_key

#pragma once
// The lifecycle of a connector provider offered as a dynamic service: after the build the provider
// is registered with the framework's connector under its address, before the teardown it is
// unregistered there. The connector is held from start to stop, so stop reaches the same connector
// even when its service has left the framework meanwhile.

#include "connector/pairingkey/activator/us_common/Dependency.hpp"
#include "platform/connector/Connector.hpp"
#include "platform/connector/ServiceProvider.hpp"
#include "platform/microservices/BundleContext.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace connector {

class ConnectorLifecycle {
public:
    explicit ConnectorLifecycle(std::string providerAddress) : address(std::move(providerAddress)) {}
    ConnectorLifecycle(const ConnectorLifecycle& other)
        : address(other.address), connectorDependency(other.connectorDependency),
          connectorService(other.connectorService)
    {
    }
    ConnectorLifecycle& operator=(const ConnectorLifecycle&) = delete;

    void start(us::BundleContext* context, const std::shared_ptr<ServiceProvider>& provider)
    {
        const bool fresh = !connectorService;
        if (fresh) {
            connectorService = connectorDependency.get(context);
            if (!connectorService) {
                throw std::runtime_error("Connector pointer was null!");
            }
        }
        try {
            connectorService->registerServiceProvider(address, provider);
        } catch (...) {
            // Nothing registered: the connector is not held for a stop that will not come.
            if (fresh) {
                connectorDependency.unget(context);
                connectorService.reset();
            }
            throw;
        }
    }

    void stop(us::BundleContext* context, const std::shared_ptr<ServiceProvider>&)
    {
        if (!connectorService) {
            throw std::runtime_error("Connector pointer was null!");
        }
        connectorService->unregisterServiceProvider(address);
        connectorDependency.unget(context);
        connectorService.reset();
    }

    const std::string& providerAddress() const noexcept { return address; }

private:
    std::string address;
    us_common::Dependency<Connector> connectorDependency;
    std::shared_ptr<Connector> connectorService;
};

} // namespace connector

#pragma once
// The connector host's process-wide state, in the order in which it is made when the library loads
// (and, reversed, destroyed when it unloads): the logger, the host mutex, the micro-services
// container and its two trackers, the engine handle, the service table, the two flags and the
// connector's registration as a micro-service.

#include "buildinfo/vn_export.hpp"
#include "connector/pairingkey/BayeuxPairingKeyServiceProvider.hpp"
#include "connector/pairingkey/PairingKeyHttpRouteProvider.hpp"
#include "connector/pairingkey/v1/LengthCheckServiceProvider.hpp"
#include "connector/pairingkey/v1/PairingKeyHttpServiceProvider.hpp"
#include "platform/connector/ConnectorImpl2.hpp"
#include "platform/connector/administration/AdministrationImpl.hpp"
#include "platform/connector/configuration/ConfigurationImpl.hpp"
#include "platform/connector/configuration/ConfigurationServiceProviderImpl.hpp"
#include "platform/connector/bayeux/BayeuxStages.hpp"
#include "platform/connector/http/HttpLayer.hpp"
#include "platform/connector/http/HttpManagerServiceProviderImpl.hpp"
#include "platform/connector/services/HostServices.hpp"
#include "platform/dxruntime/logging/basic_diagnostic_logger.hpp"
#include "platform/dxruntime/services/dvm.hpp"
#include "platform/microservices/MicroServicesContainer.hpp"
#include "platform/microservices/ServiceRegistrationBase.hpp"
#include "platform/microservices/ServiceTracker.hpp"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace connhost {

// One entry per object the start steps build; empty until its step runs.
struct VN_EXPORT ServiceTable {
#define VN_SERVICE_ENTRY(Class, name) std::shared_ptr<Class> name;
#include "connector/host/ServiceTable.def"
#undef VN_SERVICE_ENTRY

    static const std::size_t entryCount;

    // Empties the entries one at a time, in table order.
    void releaseInOrder();
    // The names of the entries that hold an object, in table order.
    std::vector<std::string> filledEntries() const;
};

// "connector::connhost": the host writes fixed texts of event type 8 only.
VN_EXPORT extern fl::log::basic_diagnostic_logger<char> logger;
// Serialises the gateways (and the micro-services attachment); never taken twice by one thread.
VN_EXPORT extern std::mutex hostMutex;
VN_EXPORT extern std::shared_ptr<connector::us_container::MicroServicesContainer> container;
VN_EXPORT extern std::shared_ptr<us::ServiceTracker<connector::administration::Administration>> administrationTracker;
VN_EXPORT extern std::shared_ptr<us::ServiceTracker<connector::Connector>> connectorTracker;
VN_EXPORT extern boost::shared_ptr<dvm::DVM> engine;
VN_EXPORT extern ServiceTable services;
VN_EXPORT extern bool shutdownRegistered;
VN_EXPORT extern bool started;
VN_EXPORT extern us::ServiceRegistrationBase connectorRegistration;

// Writes one fixed text as a record of event type 8 (when the logger lets it through).
void log(const char* text) noexcept;

} // namespace connhost

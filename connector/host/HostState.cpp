#include "connector/host/HostState.hpp"

namespace connhost {

// Defined in this order on purpose: the runtime destroys them in the reverse order at unload, the
// registration first and the logger last. Destroying an entry only drops the host's reference, and
// destroying the registration unregisters nothing.
fl::log::basic_diagnostic_logger<char> logger("connector::connhost");
std::mutex hostMutex;
std::shared_ptr<connector::us_container::MicroServicesContainer> container;
std::shared_ptr<us::ServiceTracker<connector::administration::Administration>> administrationTracker;
std::shared_ptr<us::ServiceTracker<connector::Connector>> connectorTracker;
boost::shared_ptr<dvm::DVM> engine;
ServiceTable services;
bool shutdownRegistered = false;
bool started = false;
us::ServiceRegistrationBase connectorRegistration;

const std::size_t ServiceTable::entryCount = 0
#define VN_SERVICE_ENTRY(Class, name) +1
#include "connector/host/ServiceTable.def"
#undef VN_SERVICE_ENTRY
    ;

void ServiceTable::releaseInOrder()
{
#define VN_SERVICE_ENTRY(Class, name) name.reset();
#include "connector/host/ServiceTable.def"
#undef VN_SERVICE_ENTRY
}

std::vector<std::string> ServiceTable::filledEntries() const
{
    std::vector<std::string> filled;
#define VN_SERVICE_ENTRY(Class, name)                                                                                  \
    if (name) {                                                                                                        \
        filled.push_back(#Class);                                                                                      \
    }
#include "connector/host/ServiceTable.def"
#undef VN_SERVICE_ENTRY
    return filled;
}

void log(const char* text) noexcept
{
    logger.write(fl::log::information, text);
}

} // namespace connhost

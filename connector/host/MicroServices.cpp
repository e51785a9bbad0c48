// The host's attachment to the process's micro-services framework: it follows the administration and
// connector services that bundles register there, and its container starts the plug-in bundles.

#include "connector/host/HostApi.hpp"
#include "connector/host/HostState.hpp"

#include "platform/connector/common/LogSettings.hpp"
#include "platform/connector/common/TickManager.hpp"
#include "platform/dxruntime/i18n/InstallPath.hpp"
#include "platform/microservices/FrameworkInstance.hpp"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

using namespace connhost;

namespace {

// Containers whose detachment failed: kept alive, and reachable, for the rest of the process.
std::vector<std::shared_ptr<connector::us_container::MicroServicesContainer>>& keptContainers()
{
    static auto* kept = new std::vector<std::shared_ptr<connector::us_container::MicroServicesContainer>>();
    return *kept;
}

void applyLogSettingsFromEnvironment()
{
    try {
        if (const char* destination = std::getenv("CONNECTOR_LOG_DESTINATION")) {
            connector::common::setLogDestination(destination);
        }
        if (const char* channels = std::getenv("CONNECTOR_LOG_SPECIFICATION")) {
            connector::common::setLogSpecification(channels);
        }
    } catch (const std::exception& failure) {
        std::cerr << "Unable to enable logging: " << failure.what() << std::endl;
    } catch (...) {
        std::cerr << "Unable to enable logging" << std::endl;
    }
}

} // namespace

us::BundleContext* getContext()
{
    std::shared_ptr<us::Framework> framework = foundation::cppmicroservices::getFramework();
    if (!framework) {
        throw std::runtime_error("Invalid CppMicroServices framework");
    }
    return framework->GetBundleContext();
}

fl::filesystem::basic_path<char, char16_t> getBinPath()
{
    fl::filesystem::basic_path<char, char16_t> folder(fl::filesystem::get_install_path());
    folder.append(u"bin");
    folder.append(u"macx64");
    folder.append(u"connector_plugins");
    return folder;
}

void startMicroServices()
{
    // Under the host mutex: the administration gateways read the trackers under it.
    std::lock_guard<std::mutex> lock(hostMutex);
    if (container) {
        return;
    }
    us::BundleContext* context = getContext();
    administrationTracker = std::make_shared<us::ServiceTracker<connector::administration::Administration>>(
        context, connector::administration::Administration::serviceInterfaceId);
    administrationTracker->Open();
    connectorTracker =
        std::make_shared<us::ServiceTracker<connector::Connector>>(context, connector::Connector::serviceInterfaceId);
    connectorTracker->Open();
    const fl::filesystem::basic_path<char, char16_t> plugins = getBinPath();
    applyLogSettingsFromEnvironment();
    container = std::make_shared<connector::us_container::MicroServicesContainer>(
        context, plugins, std::vector<std::string>(), std::vector<std::string>());
}

void stopMicroServices()
{
    std::unique_lock<std::mutex> lock(hostMutex);
    try {
        if (connectorTracker && !connectorTracker->IsEmpty()) {
            if (std::shared_ptr<connector::Connector> tracked = connectorTracker->GetService()) {
                tracked->stop();
            }
        }
        if (administrationTracker) {
            administrationTracker->Close();
            administrationTracker.reset();
        }
        if (connectorTracker) {
            connectorTracker->Close();
            connectorTracker.reset();
        }
        container.reset();
        connector::common::TickManager::destructInstance();
    } catch (...) {
        std::shared_ptr<connector::us_container::MicroServicesContainer> held = container;
        lock.unlock();
        try {
            throw;
        } catch (const std::exception& failure) {
            std::cout << "Problem shutting down microservices: " << failure.what() << std::endl;
        } catch (...) {
            std::cout << "Problem shutting down microservices." << std::endl;
        }
        if (held) {
            keptContainers().push_back(std::move(held));
        }
    }
}

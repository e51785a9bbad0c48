#pragma once
// The connector's container of plug-in bundles: made on a bundle context with the plug-in folder, it
// installs every bundle library below that folder (none when the folder does not exist) and starts
// them in path order; when it goes it stops the bundles it started, the last started first. The two
// lists name bundles to leave out ("bundle.name" values) and extra bundle libraries to install.

#include "platform/dxruntime/filesystem/basic_path.hpp"
#include "platform/microservices/Bundle.hpp"
#include "platform/microservices/BundleContext.hpp"

#include <string>
#include <vector>

namespace connector::us_container {

class MicroServicesContainer {
public:
    // std::invalid_argument without a context; a bundle that fails to install or start leaves the
    // container unmade (the bundles already started are stopped again).
    MicroServicesContainer(us::BundleContext* context, const fl::filesystem::basic_path<char, char16_t>& pluginFolder,
                           std::vector<std::string> excludedBundles, std::vector<std::string> extraLibraries);
    MicroServicesContainer(const MicroServicesContainer&) = delete;
    MicroServicesContainer& operator=(const MicroServicesContainer&) = delete;
    ~MicroServicesContainer();

    const std::vector<us::Bundle>& bundles() const noexcept { return started; }
    const fl::filesystem::basic_path<char, char16_t>& pluginFolder() const noexcept { return folder; }

private:
    void stopAll() noexcept;

    fl::filesystem::basic_path<char, char16_t> folder;
    std::vector<us::Bundle> started;
};

} // namespace connector::us_container

/*
 * Installs the bundles of a folder and of extra libraries, then starts those not excluded and
 * records them in a list. Installing is finished before the first start. The constructor's failure
 * path and the destructor both unwind that list from its end.
 */
#include "platform/microservices/MicroServicesContainer.hpp"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace connector::us_container {

MicroServicesContainer::MicroServicesContainer(us::BundleContext* context,
                                               const fl::filesystem::basic_path<char, char16_t>& pluginFolder,
                                               std::vector<std::string> excludedBundles,
                                               std::vector<std::string> extraLibraries)
    : folder(pluginFolder)
{
    if (context == nullptr) {
        throw std::invalid_argument("A micro-services container needs a bundle context.");
    }
    try {
        std::vector<us::Bundle> installed;
        const std::string location = folder.native();
        if (!location.empty() && std::filesystem::is_directory(location)) {
            installed = context->InstallBundles(location);
        }
        for (const auto& library : extraLibraries) {
            for (auto& bundle : context->InstallBundles(library)) {
                installed.push_back(std::move(bundle));
            }
        }
        for (auto& bundle : installed) {
            const bool excluded = std::find(excludedBundles.begin(), excludedBundles.end(), bundle.GetSymbolicName()) !=
                                  excludedBundles.end();
            // Installing can return a bundle that is already there, say a folder library named
            // again among the extras; it is started and listed once.
            const bool twice = std::find(started.begin(), started.end(), bundle) != started.end();
            if (excluded || twice) {
                continue;
            }
            bundle.Start();
            // Listed after the start has succeeded, so a bundle whose own start throws is not
            // stopped by stopAll.
            started.push_back(bundle);
        }
    } catch (...) {
        // The destructor does not run when the constructor throws, so the cleanup has to happen
        // here.
        stopAll();
        throw;
    }
}

MicroServicesContainer::~MicroServicesContainer()
{
    stopAll();
}

void MicroServicesContainer::stopAll() noexcept
{
    while (!started.empty()) {
        us::Bundle bundle = std::move(started.back());
        // Removed before the stop, so the loop ends even if stops throw.
        started.pop_back();
        try {
            bundle.Stop();
        } catch (...) {
            // A bundle that cannot stop is left as it is; the others still stop.
        }
    }
}

} // namespace connector::us_container

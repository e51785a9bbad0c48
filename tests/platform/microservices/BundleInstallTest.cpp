/*
 * Builds a scratch folder with a real shared library that carries no bundle manifest and a text
 * file that only has a library's name. Installing the folder must pass over both, while naming a
 * single path that is no bundle must throw.
 */
#include "platform/microservices/Framework.hpp"
#include "tests/support/BuildFolders.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

// A folder of libraries none of which is a bundle, and files that are not libraries at all.
TEST(BundleInstall, PassesOverLibrariesWithoutManifestAndRefusesWhatIsNoBundle)
{
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("vn-bundles-" + std::to_string(::getpid()));
    fs::create_directories(folder / "nested");
    fs::copy_file(fs::path(vntest::binaryDir()) / "lib" / "libdxruntime.so", folder / "nested" / "libdxruntime.so");
    std::ofstream(folder / "libnotelf.so") << "not a library";

    us::Framework framework;
    auto* context = framework.GetBundleContext();
    EXPECT_TRUE(context->InstallBundles(folder.string()).empty());
    // The one bundle counted is the framework's own.
    EXPECT_EQ(framework.GetBundles().size(), 1u);
    EXPECT_THROW(context->InstallBundles((folder / "nested" / "libdxruntime.so").string()), std::invalid_argument);
    EXPECT_THROW(context->InstallBundles((folder / "missing").string()), std::invalid_argument);
    fs::remove_all(folder);
}

} // namespace

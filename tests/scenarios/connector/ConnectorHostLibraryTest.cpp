// The shipped host library as the desktop meets it: loaded by name beside the process's framework,
// started through its exported start, found in the framework with its addresses, attached to the
// framework so that the pairing-key plug-in comes up from the plug-in folder, and stopped clean.

#include "platform/connector/Connector.hpp"
#include "platform/connector/configuration/ConfigurationImpl.hpp"
#include "platform/connector/http/HttpRouter.hpp"
#include "platform/microservices/FrameworkInstance.hpp"
#include "platform/microservices/ServiceTracker.hpp"
#include "tests/support/BuildFolders.hpp"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Entry = void (*)();

void* hostLibrary()
{
    // Stays loaded: objects it made may outlive the test.
    static void* handle = dlopen((vntest::binaryDir() + "/lib/libconnhost.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle;
}

Entry entry(const char* symbol)
{
    void* handle = hostLibrary();
    return handle == nullptr ? nullptr : reinterpret_cast<Entry>(dlsym(handle, symbol));
}

TEST(ConnectorHostLibrary, StartsBesideTheFrameworkAttachesThePluginsAndStopsWithNoAddressLeft)
{
    ASSERT_NE(hostLibrary(), nullptr) << dlerror();
    const Entry start = entry("_Z5startv");
    const Entry stop = entry("_Z4stopv");
    const Entry startMicroServices = entry("_Z18startMicroServicesv");
    const Entry stopMicroServices = entry("_Z17stopMicroServicesv");
    ASSERT_TRUE(start && stop && startMicroServices && stopMicroServices);

    auto framework = foundation::cppmicroservices::createFramework();
    auto* context = framework->GetBundleContext();
    auto store = std::make_shared<connector::configuration::ConfigurationImpl>();
    auto router = std::make_shared<connector::http::HttpRouter>();
    context->RegisterService<connector::configuration::Configuration>(store);
    context->RegisterService<connector::http::HttpRouter>(router);

    start();
    us::ServiceTracker<connector::Connector> tracker(context, "connector.Connector/1.0");
    tracker.Open();
    std::shared_ptr<connector::Connector> hosted = tracker.GetService();
    ASSERT_NE(hosted, nullptr);
    EXPECT_EQ(hosted->serviceProviderAddresses().size(), 58u);
    EXPECT_EQ(hosted->serviceProviderAddresses().count("connector/v1/pairingKey"), 1u);

    startMicroServices();
    EXPECT_EQ(context->GetServiceReferences("connector.ServiceProvider/1.0").size(), 3u);
    EXPECT_EQ(context->GetServiceReferences("connector.http.HttpRouteProvider/1.0").size(), 1u);

    stopMicroServices();
    EXPECT_TRUE(context->GetServiceReferences("connector.ServiceProvider/1.0").empty());
    stop();
    EXPECT_TRUE(hosted->serviceProviderAddresses().empty());
    EXPECT_TRUE(tracker.IsEmpty());
    tracker.Close();
    hosted.reset();
    framework.reset();
    foundation::cppmicroservices::releaseFramework();
}

} // namespace

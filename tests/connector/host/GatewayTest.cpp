// The gateway table and the gateways by kind.

#include "tests/connector/host/HostTestSupport.hpp"

#include "connector/host/Gateways.hpp"
#include "platform/connector/common/LogSettings.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <chrono>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using connhost::Gateway;
using host_test::HostTest;

const std::string notEnabled = "CppMicroServices is not enabled so this method isn't supported.";

std::string failureOf(Gateway gateway, const dxArray_tag** inputs = nullptr)
{
    try {
        gateway(0, nullptr, inputs == nullptr ? 0 : 1, inputs);
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
    return "no failure";
}

TEST_F(HostTest, TheTableHasItsFourWordsAndTheTwentyThreeEntriesDirectlyBehind)
{
    const connhost::GatewayTable* table = QueryQXFcnTable_connhost();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(reinterpret_cast<const char*>(table->firstEntry), reinterpret_cast<const char*>(table) + 4 * 8);
    EXPECT_EQ(table->entryCount, 23u);
    EXPECT_LE(table->protocol, 0xffffffffu);
    EXPECT_GT(table->buildTime, 1600000000u);
    const std::vector<Gateway> expected = {
        connhostStart,
        connhostStop,
        connhostStartBundle,
        connhostStartAllBundles,
        connhostStopBundle,
        connhostStopAllBundles,
        connhostLoadService,
        connhostLoadAllServices,
        connhostUnloadService,
        connhostUnloadAllServices,
        connhostReload,
        connhostRestartBundle,
        connhostListBundles,
        connhostListServices,
        connhostPrintBundles,
        connhostPrintBundleProperties,
        connhostPrintBundleServices,
        connhostPrintServices,
        connhostPrintServiceProperties,
        connhostExecuteAdminCommand,
        connhostListAdminCommands,
        connectorSetLogDestination,
        connectorSetLogSpecification,
    };
    EXPECT_EQ(std::vector<Gateway>(table->firstEntry, table->firstEntry + table->entryCount), expected);
    EXPECT_EQ(QueryQXFcnTable_connhost(), table);
}

TEST_F(HostTest, StartAndStopKindsMoveTheHostOnceAndTheUnsupportedOnesStartItFirst)
{
    for (Gateway starting : {connhostStart, connhostStartAllBundles, connhostLoadAllServices}) {
        starting(0, nullptr, 0, nullptr);
        starting(0, nullptr, 0, nullptr);
        EXPECT_TRUE(connhost::started);
        EXPECT_EQ(built("connector::ConnectorImpl2").size(), 1u);
        for (Gateway stopping : {connhostStop, connhostStopAllBundles, connhostUnloadAllServices}) {
            stopping(0, nullptr, 0, nullptr);
            EXPECT_FALSE(connhost::started);
        }
        connector::standin::ConstructionLog::clear();
    }

    for (Gateway unsupported :
         {connhostReload, connhostListBundles, connhostListServices, connhostPrintBundles, connhostPrintServices}) {
        EXPECT_EQ(failureOf(unsupported), notEnabled);
        EXPECT_TRUE(connhost::started);
        connhostStop(0, nullptr, 0, nullptr);
        EXPECT_FALSE(connhost::started);
    }
    EXPECT_THROW(getContainer(), std::runtime_error);
}

TEST_F(HostTest, ByNameGatewaysReadTheNameAndSayWhenItIsNoText)
{
    dxArray* name = dxCreateString("bundle");
    dxArray* number = dxCreateDoubleScalar(7);
    for (Gateway byName :
         {connhostStartBundle, connhostStopBundle, connhostLoadService, connhostUnloadService, connhostRestartBundle,
          connhostPrintBundleProperties, connhostPrintBundleServices, connhostPrintServiceProperties}) {
        const dxArray_tag* text[] = {name};
        testing::internal::CaptureStderr();
        EXPECT_EQ(failureOf(byName, text), notEnabled);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        const dxArray_tag* notText[] = {number};
        testing::internal::CaptureStderr();
        EXPECT_EQ(failureOf(byName, notText), notEnabled);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Name must be a string.\n");
        EXPECT_TRUE(connhost::started);
    }
    const dxArray_tag* missing[] = {nullptr};
    testing::internal::CaptureStderr();
    EXPECT_EQ(getName(missing), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Name must be a string.\n");
    const dxArray_tag* text[] = {name};
    EXPECT_EQ(getName(text), "bundle");
    dxDestroyArray(name);
    dxDestroyArray(number);
}

TEST_F(HostTest, TheLogGatewaysLeaveAStoppedHostStopped)
{
    const auto file = std::filesystem::temp_directory_path() / ("connhost-gateway-" + std::to_string(::getpid()));
    dxArray* destination = dxCreateString(file.c_str());
    const dxArray_tag* inputs[] = {destination};
    connectorSetLogDestination(0, nullptr, 1, inputs);
    EXPECT_EQ(connector::common::logDestination(), file.string());
    EXPECT_FALSE(connhost::started);
    dxArray* channels = dxCreateString("connector::gateway_test=8");
    const dxArray_tag* channelInputs[] = {channels};
    connectorSetLogSpecification(0, nullptr, 1, channelInputs);
    EXPECT_EQ(fl::log::diagnostic_logger::enabledEventTypes("connector::gateway_test"), 8u);
    EXPECT_FALSE(connhost::started);

    connector::common::setLogDestination("");
    fl::log::diagnostic_logger::setEnabledEventTypes("connector::gateway_test", 0);
    std::filesystem::remove(file);
    dxDestroyArray(destination);
    dxDestroyArray(channels);
}

TEST_F(HostTest, AfterAGatewayThrowsTheNextOneDoesNotWait)
{
    EXPECT_EQ(failureOf(connhostReload), notEnabled);
    auto stopping = std::async(std::launch::async, [] { connhostStop(0, nullptr, 0, nullptr); });
    EXPECT_EQ(stopping.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(connhost::started);

    // A start that fails leaves the mutex free too.
    framework.reset();
    foundation::cppmicroservices::releaseFramework();
    EXPECT_EQ(failureOf(connhostStart), "Invalid CppMicroServices framework");
    auto again = std::async(std::launch::async, [] { connhostStop(0, nullptr, 0, nullptr); });
    EXPECT_EQ(again.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    stopManual();
}

} // namespace

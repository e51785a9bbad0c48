// The host's attachment to the micro-services framework and the two administration gateways.

#include "tests/connector/host/HostTestSupport.hpp"

#include "platform/connector/ConnectorImpl2.hpp"
#include "platform/connector/administration/AdministrationImpl.hpp"
#include "platform/connector/common/LogSettings.hpp"
#include "platform/connector/common/TickManager.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxarray/matrix.hpp"
#include "platform/dxruntime/i18n/InstallPath.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using connector::administration::AdministrationImpl;
using connector::administration::Command;

class AttachmentTest : public host_test::HostTest {
protected:
    void TearDown() override
    {
        unsetenv("CONNECTOR_LOG_DESTINATION");
        unsetenv("CONNECTOR_LOG_SPECIFICATION");
        for (dxArray* a : made) {
            dxDestroyArray(a);
        }
        HostTest::TearDown();
    }

    std::shared_ptr<AdministrationImpl> administrationInFramework()
    {
        auto administration = std::make_shared<AdministrationImpl>();
        framework->GetBundleContext()->RegisterService<connector::administration::Administration>(administration);
        return administration;
    }

    const dxArray* keep(dxArray* a)
    {
        made.push_back(a);
        return a;
    }

    std::string run(const std::string& name, dxArray* cell)
    {
        const dxArray_tag* inputs[] = {keep(dxCreateString(name.c_str())), keep(cell)};
        dxArray_tag* outputs[] = {nullptr};
        connhostExecuteAdminCommand(1, outputs, 2, inputs);
        return answer(outputs[0]);
    }

    std::string list()
    {
        dxArray_tag* outputs[] = {nullptr};
        connhostListAdminCommands(1, outputs, 0, nullptr);
        return answer(outputs[0]);
    }

    std::string answer(dxArray* output)
    {
        EXPECT_NE(output, nullptr);
        EXPECT_TRUE(dxIsChar(output));
        keep(output);
        return dxArrayToStdString(output);
    }

    std::vector<dxArray*> made;
};

dxArray* cellOf(std::size_t m, std::size_t n, const std::vector<std::u16string>& texts)
{
    dxArray* cell = dxCreateCellMatrix(m, n);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        dxSetCell(cell, i, dxCreateString_UTF16(std::u16string_view(texts[i])));
    }
    return cell;
}

TEST_F(AttachmentTest, WithoutTheAttachmentBothGatewaysStartTheHostAndAnswerEmpty)
{
    EXPECT_EQ(list(), "");
    EXPECT_TRUE(connhost::started);
    stop();
    EXPECT_EQ(run("anything", cellOf(0, 0, {})), "");
    EXPECT_TRUE(connhost::started);
}

TEST_F(AttachmentTest, TheGatewaysListAndRunTheTrackedAdministrationsCommands)
{
    auto administration = administrationInFramework();
    std::vector<std::string> given;
    administration->addCommand({"a", "A"}, [&given](const std::vector<std::string>& arguments) {
        given = arguments;
        return std::string("ran a");
    });
    administration->addCommand(
        {"b", "B"}, [](const std::vector<std::string>&) -> std::string { throw std::runtime_error("b failed"); });
    startMicroServices();

    EXPECT_EQ(list(), "a - A\nb - B\n");
    // Storage order of a 2-by-1 cell; the arguments are converted to UTF-8.
    EXPECT_EQ(run("a", cellOf(2, 1, {u"first", u"zw\u00f6lf"})), "ran a");
    EXPECT_EQ(given, (std::vector<std::string>{"first", "zw\xc3\xb6lf"}));
    EXPECT_EQ(run("a", cellOf(1, 0, {})), "ran a");
    EXPECT_TRUE(given.empty());

    const dxArray_tag* inputs[] = {keep(dxCreateString("b")), keep(cellOf(0, 0, {}))};
    dxArray_tag* outputs[] = {nullptr};
    EXPECT_THROW(connhostExecuteAdminCommand(1, outputs, 2, inputs), std::runtime_error);
    EXPECT_EQ(outputs[0], nullptr);
    // The host mutex was released on the way out.
    EXPECT_EQ(list(), "a - A\nb - B\n");

    administration->removeCommand("a");
    administration->removeCommand("b");
    EXPECT_EQ(list(), "");
}

TEST_F(AttachmentTest, StartingTwiceKeepsTheTrackersAndStoppingEndsTheAttachment)
{
    auto tracked = std::make_shared<connector::ConnectorImpl2>("tracked");
    framework->GetBundleContext()->RegisterService<connector::Connector>(tracked);
    startMicroServices();
    auto administrationTracker = connhost::administrationTracker;
    auto connectorTracker = connhost::connectorTracker;
    ASSERT_NE(connhost::container, nullptr);
    EXPECT_EQ(connhost::container->pluginFolder(), getBinPath());
    startMicroServices();
    EXPECT_EQ(connhost::administrationTracker, administrationTracker);
    EXPECT_EQ(connhost::connectorTracker, connectorTracker);
    EXPECT_FALSE(connhost::started);

    const std::size_t ticks = connector::common::TickManager::destructions();
    stopMicroServices();
    EXPECT_EQ(tracked->stopCount(), 1u);
    EXPECT_EQ(connhost::container, nullptr);
    EXPECT_EQ(connhost::administrationTracker, nullptr);
    EXPECT_EQ(connhost::connectorTracker, nullptr);
    EXPECT_EQ(connector::common::TickManager::destructions(), ticks + 1);

    // Without an attachment only the tick manager goes.
    stopMicroServices();
    EXPECT_EQ(tracked->stopCount(), 1u);
    EXPECT_EQ(connector::common::TickManager::destructions(), ticks + 2);
}

TEST_F(AttachmentTest, ThePluginFolderKeepsItsPlatformComponent)
{
    fl::filesystem::basic_path<char, char16_t> expected(fl::filesystem::get_install_path());
    EXPECT_EQ(getBinPath().ustring(), expected.ustring() + u"/bin/macx64/connector_plugins");
}

TEST_F(AttachmentTest, WithoutAFrameworkNothingIsAttached)
{
    framework.reset();
    foundation::cppmicroservices::releaseFramework();
    EXPECT_THROW(startMicroServices(), std::runtime_error);
    EXPECT_EQ(connhost::container, nullptr);
    EXPECT_EQ(connhost::administrationTracker, nullptr);
}

TEST_F(AttachmentTest, LogSettingsFromTheEnvironmentApplyEachAsSetAndAFailureDoesNotStopTheAttachment)
{
    const std::string channel = "connector::attachment_test";
    const std::string before = connector::common::logDestination();
    unsetenv("CONNECTOR_LOG_DESTINATION");
    setenv("CONNECTOR_LOG_SPECIFICATION", (channel + "=information|error").c_str(), 1);
    startMicroServices();
    EXPECT_EQ(fl::log::diagnostic_logger::enabledEventTypes(channel), 10u);
    EXPECT_EQ(connector::common::logDestination(), before);
    stopMicroServices();

    setenv("CONNECTOR_LOG_SPECIFICATION", (channel + "=loud").c_str(), 1);
    testing::internal::CaptureStderr();
    startMicroServices();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unable to enable logging: Invalid log setting: " + channel + "=loud\n");
    EXPECT_NE(connhost::container, nullptr);
    EXPECT_EQ(fl::log::diagnostic_logger::enabledEventTypes(channel), 10u);
    fl::log::diagnostic_logger::setEnabledEventTypes(channel, 0);
}

} // namespace

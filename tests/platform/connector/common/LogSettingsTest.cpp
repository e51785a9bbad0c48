/*
 * Runs the log destination and the channel list against real files and the logger's enabled event
 * types. Both settings outlive a single test, so the fixture puts them back afterwards and gives
 * the tests a scratch folder that goes with them.
 */
#include "platform/connector/common/LogSettings.hpp"

#include "platform/dxruntime/logging/basic_diagnostic_logger.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class LogSettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps test processes running at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("connector-log-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        // The destination is dropped before the folder that holds its file is removed.
        connector::common::setLogDestination("");
        fl::log::diagnostic_logger::setEnabledEventTypes(channel, 0);
        fs::remove_all(folder);
    }

    // A file that cannot be opened reads as an empty text, so a missing log shows up as a mismatch
    // in the caller.
    static std::string read(const fs::path& file)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    const std::string channel = "connector::log_settings_test";
    fs::path folder;
};

TEST_F(LogSettingsTest, TheDestinationIsAnOwnerOnlyFileThatRecordsAreAppendedTo)
{
    const fs::path file = folder / "connector.log";
    {
        // The inner block closes the stream, so this line is in the file before the logger opens
        // it.
        std::ofstream earlier(file);
        earlier << "earlier\n";
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fl::log::diagnostic_logger logger(channel);
    logger.setEnabledEventTypes(fl::log::information);
    connector::common::setLogDestination(file.string());
    EXPECT_EQ(connector::common::logDestination(), file.string());
    logger.write(fl::log::information, "first");
    logger.write(fl::log::error, "not enabled");
    fl::log::diagnostic_logger("elsewhere").write(fl::log::information, "other channel");
    connector::common::setLogDestination("");
    logger.write(fl::log::information, "after");
    // Only "first" is added to the earlier line: the error type is not enabled, the other
    // channel's record does not appear, and "after" comes when the destination is gone. A record
    // is the channel, the number of its event type (8 for information) and the text.
    EXPECT_EQ(read(file), "earlier\n" + channel + " 8 first\n");

    const fs::path fresh = folder / "fresh.log";
    connector::common::setLogDestination(fresh.string());
    struct stat info {};
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    // The mask leaves the permission bits; 0600 is read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(LogSettingsTest, ADestinationThatIsASymbolicLinkIsRefusedAndTheOldOneStays)
{
    const fs::path target = folder / "target.log";
    const fs::path link = folder / "link.log";
    {
        // The target exists, so the refusal below is due to the link and not to a missing file.
        std::ofstream create(target);
    }
    fs::create_symlink(target, link);
    const fs::path kept = folder / "kept.log";
    connector::common::setLogDestination(kept.string());
    EXPECT_THROW(connector::common::setLogDestination(link.string()), std::runtime_error);
    EXPECT_EQ(connector::common::logDestination(), kept.string());
    EXPECT_THROW(connector::common::setLogDestination((folder / "missing" / "x.log").string()), std::runtime_error);
}

TEST_F(LogSettingsTest, TheChannelListSetsEachChannelsTypesOrNothingWhenAnEntryIsBad)
{
    const std::string other = channel + "_other";
    connector::common::setLogSpecification(channel + "=information|audit_failure; " + other + "=0x3");
    // information is 8 and audit_failure 256, together 264. The second entry shows that a plain
    // number is taken as well.
    EXPECT_EQ(fl::log::diagnostic_logger::enabledEventTypes(channel), 264u);
    EXPECT_EQ(fl::log::diagnostic_logger::enabledEventTypes(other), 3u);
    connector::common::setLogSpecification(channel + "=all," + other + "=none");
    EXPECT_EQ(fl::log::diagnostic_logger::enabledEventTypes(channel), 0x1ffu);
    EXPECT_EQ(fl::log::diagnostic_logger::enabledEventTypes(other), 0u);

    // In turn: an unknown type name, no channel, no "=", no types, a bit outside 0x1ff, and
    // characters left over after the number.
    const std::vector<std::string> bads = {
        channel + "=8 " + other + "=loud", "=8", channel, channel + "=", channel + "=0x400", channel + "=8x"};
    for (const std::string& bad : bads) {
        try {
            // A good entry follows each bad one. That it has no effect shows that the list is
            // applied as a whole or not at all.
            connector::common::setLogSpecification(bad + " " + other + "=8");
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& failure) {
            EXPECT_EQ(std::string(failure.what()).rfind("Invalid log setting: ", 0), 0u) << bad;
        }
        EXPECT_EQ(fl::log::diagnostic_logger::enabledEventTypes(other), 0u) << bad;
    }
    // TearDown resets only the fixture's own channel.
    fl::log::diagnostic_logger::setEnabledEventTypes(other, 0);
}

} // namespace

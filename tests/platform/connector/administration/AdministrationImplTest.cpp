#include "platform/connector/administration/AdministrationImpl.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using connector::administration::AdministrationImpl;

TEST(AdministrationImplTest, CommandsRunByNameListInTheirOrderAndFailTheirFuture)
{
    AdministrationImpl administration;
    administration.addCommand({"echo", "Echoes its arguments"}, [](const std::vector<std::string>& arguments) {
        std::string joined;
        for (const auto& argument : arguments) {
            joined += argument + ";";
        }
        return joined;
    });
    administration.addCommand({"fail", "Fails"}, [](const std::vector<std::string>&) -> std::string {
        throw std::runtime_error("failed on purpose");
    });
    administration.addCommand({"echo", "Echoes, replaced"},
                              [](const std::vector<std::string>&) { return std::string("replaced"); });

    auto commands = administration.listCommands().get();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].name, "echo");
    EXPECT_EQ(commands[0].description, "Echoes, replaced");
    EXPECT_EQ(commands[1].name, "fail");
    EXPECT_EQ(administration.executeCommand("echo", {"a"}).get(), "replaced");
    EXPECT_THROW(administration.executeCommand("fail", {}).get(), std::runtime_error);
    try {
        administration.executeCommand("nothing", {}).get();
        FAIL() << "ran an unknown command";
    } catch (const std::invalid_argument& failure) {
        EXPECT_EQ(std::string(failure.what()), "Unknown command: nothing");
    }
}

} // namespace

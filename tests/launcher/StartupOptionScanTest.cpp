/*
 * Checks how a command line is divided into start-up options and the arguments left over, first by
 * text over a table of cases, then by pointer identity.
 */
#include "launcher/StartupOptionScan.hpp"

#include <gtest/gtest.h>

using launcher::StartupOptionScan;

TEST(StartupOptionScan, SplitsTheLastOptionAndFiltersEveryPair)
{
    struct Case {
        std::vector<const char*> argv;
        std::vector<std::string> options;
        std::vector<std::string> arguments;
    };
    // With two pairs, "x,y" and then "z", only "z" is split into options, yet both pairs leave the
    // arguments. A lone "," yields two empty options.
    const Case cases[] = {
        {{"pyhost", "a", "b"}, {}, {"pyhost", "a", "b"}},
        {{"pyhost", "a", "-qxstartup"}, {}, {"pyhost", "a", "-qxstartup"}},
        {{"pyhost", "x", "-qxstartup", "a,,b", "c"}, {"a", "", "b"}, {"pyhost", "x", "c"}},
        {{"pyhost", "-qxstartup", "x,y", "m", "-qxstartup", "z", "n"}, {"z"}, {"pyhost", "m", "n"}},
        {{"pyhost", "-qxstartup", ""}, {""}, {"pyhost"}},
        {{"pyhost", "-qxstartup", ",", "-c"}, {"", ""}, {"pyhost", "-c"}},
        // The word after the option is its value, whatever it reads.
        {{"pyhost", "-qxstartup", "-qxstartup", "x"}, {"-qxstartup"}, {"pyhost", "x"}},
        // The program name is scanned too.
        {{"-qxstartup", "v", "a"}, {"v"}, {"a"}},
        {{"pyhost", "-QXSTARTUP", "v", "--qxstartup=w"}, {}, {"pyhost", "-QXSTARTUP", "v", "--qxstartup=w"}},
        {{}, {}, {}},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const char* a : c.argv) {
            line += std::string(a) + " ";
        }
        SCOPED_TRACE(line);
        StartupOptionScan scan(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(scan.options(), c.options);
        EXPECT_EQ(scan.argumentTexts(), c.arguments);
        // Stops here on a mismatch, because the next line uses the count as an index. The array
        // must end in a null just past the last argument, even for an empty command line.
        ASSERT_EQ(scan.argumentCount(), static_cast<int>(c.arguments.size()));
        EXPECT_EQ(scan.arguments()[scan.argumentCount()], nullptr);
    }
}

TEST(StartupOptionScan, KeepsTheCallersArgumentStrings)
{
    // Has no closing null, so the count of 5 is the scan's only bound.
    const char* argv[] = {"pyhost", "-qxstartup", "o", "-c", "code"};
    StartupOptionScan scan(5, argv);
    ASSERT_EQ(scan.argumentCount(), 3);
    // Compares addresses, not text, as both sides are char pointers.
    EXPECT_EQ(scan.arguments()[0], argv[0]);
    EXPECT_EQ(scan.arguments()[1], argv[3]);
    EXPECT_EQ(scan.arguments()[2], argv[4]);
}

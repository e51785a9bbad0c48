#pragma once
// For what a program does once in its life (a table filled on the first call, an object kept once
// made): the scenario runs in a fresh start of this test program, so that the test holds however
// often and in whatever order its program runs the tests. The scenario's failures are reported with
// the test's own.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vntest {

// In the fresh program: runs the scenario with its failures collected, writes each to standard error
// and ends the program, with status 0 when there was none.
template <class Scenario>
[[noreturn]] void runScenarioAndExit(Scenario&& scenario)
{
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter collect(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        scenario();
    }
    int failures = 0;
    for (int i = 0; i < results.size(); ++i) {
        const ::testing::TestPartResult& result = results.GetTestPartResult(i);
        if (result.failed()) {
            ++failures;
            std::fprintf(stderr, "%s:%d: %s\n", result.file_name() != nullptr ? result.file_name() : "?",
                         result.line_number(), result.message());
        }
    }
    std::fflush(stderr);
    std::exit(failures == 0 ? 0 : 1);
}

} // namespace vntest

// `scenario` names a callable. The re-executing death-test style starts the program anew; the forking
// one would copy this process, with whatever an earlier test left in it.
#define VN_EXPECT_IN_A_FRESH_PROCESS(scenario)                                                             \
    do {                                                                                                   \
        const std::string vnSavedStyle = GTEST_FLAG_GET(death_test_style);                                 \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                                    \
        EXPECT_EXIT(::vntest::runScenarioAndExit(scenario), ::testing::ExitedWithCode(0), "");             \
        GTEST_FLAG_SET(death_test_style, vnSavedStyle);                                                    \
    } while (false)

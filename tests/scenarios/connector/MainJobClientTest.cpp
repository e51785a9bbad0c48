// The connector's main job as a test: the driver of examples/ against the library of this build,
// with its paired client under this build's pyhost.

#include "tests/support/BuildFolders.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

TEST(ConnectorMainJob, TheDriverPairsItsClientOverBothRoutesAndEveryStepBehaves)
{
    const std::string build = vntest::binaryDir();
    const std::string source = vntest::sourceDir();
    // The embedded interpreter's own leaks at exit are not the client's (see tests/launcher).
    const std::string command = "LSAN_OPTIONS=detect_leaks=1:suppressions=" + source +
                                "/tests/launcher/lsan-python.supp:print_suppressions=0 '" + build +
                                "/bin/connector_main_job' '" + build + "/lib' '" + build + "/bin/pyhost' '" + source +
                                "/examples/connector/connector_client.py' 2>&1";
    FILE* job = popen(command.c_str(), "r");
    ASSERT_NE(job, nullptr);
    std::string transcript;
    std::array<char, 4096> chunk{};
    std::size_t n = 0;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), job)) > 0) {
        transcript.append(chunk.data(), n);
    }
    const int status = pclose(job);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << transcript;
    EXPECT_EQ(transcript.find("FAIL"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("connector: every step behaved"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("web-socket route: the old pairing cookie gets 500"), std::string::npos) << transcript;
}

} // namespace

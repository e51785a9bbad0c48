// The stand-in application runtime: what it records, in the process and in its record file, and how
// it runs the launcher's main function.
#include "platform/dxruntime/dxl/RuntimeRecord.hpp"
#include "platform/dxruntime/dxl/dxlRuntime.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::thread::id calledOn;
int mainArgc = -1;
const char** mainArgv = nullptr;

int recordingMain(int argc, const char** argv)
{
    calledOn = std::this_thread::get_id();
    mainArgc = argc;
    mainArgv = argv;
    return 42;
}

class ApplicationRuntime : public ::testing::Test {
protected:
    void SetUp() override
    {
        dxl::RuntimeRecord::reset();
        file = fs::temp_directory_path() / ("vn-dxl-record-" + std::to_string(::getpid()));
        fs::remove(file);
        ::setenv(dxl::RuntimeRecord::kFileVariable, file.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv(dxl::RuntimeRecord::kFileVariable);
        fs::remove(file);
        dxl::setCallHook({});
        dxl::RuntimeRecord::reset();
    }
    fs::path file;
};

} // namespace

TEST_F(ApplicationRuntime, RecordsEachCallInTheProcessAndInItsFile)
{
    // Texts that the file form has to escape survive the round trip.
    const std::vector<std::u16string> options{u"a", u"", u"tab\there", u"line\nend \\ back", u"gr\u00fc\u00df \U0001D11E"};
    const char* argv[] = {"prog", "", "x\ty", "two\nlines", nullptr};

    dxlSetupRuntimeEnvironment();
    dxlSetDvmState(3, nullptr);
    EXPECT_TRUE(dxlInitializeApplicationImpl(options));
    EXPECT_EQ(dxlRunMain(&recordingMain, 4, argv), 42);

    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(mainArgc, 4);
    EXPECT_EQ(mainArgv, argv);

    const auto here = dxl::RuntimeRecord::current();
    const auto there = dxl::RuntimeRecord::read(file);
    ASSERT_TRUE(there.has_value());
    for (const auto* got : {&here, &*there}) {
        EXPECT_EQ(got->calls, (std::vector<std::string>{"dxlSetupRuntimeEnvironment", "dxlSetDvmState",
                                                        "dxlInitializeApplicationImpl", "dxlRunMain"}));
        EXPECT_EQ(got->dvmState, 3);
        EXPECT_FALSE(got->dvmConfigGiven);
        EXPECT_EQ(got->options, options);
        EXPECT_EQ(got->mainArguments, (std::vector<std::string>{"prog", "", "x\ty", "two\nlines"}));
    }

    dxlSetDvmState(1, std::make_shared<services::config::JavaVMConfig>());
    dxlInitializeApplicationImpl({});
    const auto later = dxl::RuntimeRecord::read(file);
    ASSERT_TRUE(later.has_value());
    EXPECT_EQ(later->dvmState, 1);
    EXPECT_TRUE(later->dvmConfigGiven);
    EXPECT_EQ(later->options, std::vector<std::u16string>{});
}

TEST_F(ApplicationRuntime, AHookRunsAfterEachCallIsRecordedAndCanStopIt)
{
    std::vector<std::string> seen;
    dxl::setCallHook([&](std::string_view call) {
        seen.emplace_back(call);
        if (call == "dxlRunMain") {
            throw std::runtime_error("refused");
        }
    });
    mainArgc = -1;
    const char* argv[] = {"prog", nullptr};

    dxlSetupRuntimeEnvironment();
    EXPECT_THROW(dxlRunMain(&recordingMain, 1, argv), std::runtime_error);

    EXPECT_EQ(seen, (std::vector<std::string>{"dxlSetupRuntimeEnvironment", "dxlRunMain"}));
    EXPECT_EQ(mainArgc, -1) << "the main function ran";
    EXPECT_EQ(dxl::RuntimeRecord::current().mainArguments, std::vector<std::string>{"prog"});
}

TEST_F(ApplicationRuntime, RefusesARunWithoutMainFunctionOrArguments)
{
    const char* argv[] = {"prog", nullptr};
    EXPECT_THROW(dxlRunMain(nullptr, 1, argv), std::invalid_argument);
    EXPECT_THROW(dxlRunMain(&recordingMain, 1, nullptr), std::invalid_argument);
    EXPECT_TRUE(dxl::RuntimeRecord::current().calls.empty());
}

TEST_F(ApplicationRuntime, AFileThatIsNoRecordReadsAsNone)
{
    EXPECT_FALSE(dxl::RuntimeRecord::read(file).has_value());
    std::ofstream(file) << "something else\n";
    EXPECT_FALSE(dxl::RuntimeRecord::read(file).has_value());
}

// The start-up steps in the process, with the stand-in runtime made to fail where a real one can.
#include "launcher/pyhostMain.hpp"
#include "platform/dxruntime/dxl/RuntimeRecord.hpp"
#include "platform/dxruntime/dxl/dxlRuntime.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The runtime's record and its call hook live outside the fixture, so both are cleared around a
// test; otherwise one test's calls or failure would show up in the next.
class PyhostMain : public ::testing::Test {
protected:
    void SetUp() override { dxl::RuntimeRecord::reset(); }
    void TearDown() override
    {
        dxl::setCallHook({});
        dxl::RuntimeRecord::reset();
    }

    // Runs the program's start-up, the runtime failing at `failingCall` with what `fail` throws;
    // returns the exit status and leaves standard error in `err`.
    template <class Fail>
    int start(std::vector<std::string> arguments, const std::string& failingCall, Fail fail)
    {
        // Captures by copy because the hook stays installed after this method returns, until the
        // next start replaces it or TearDown removes it.
        dxl::setCallHook([=](std::string_view call) {
            if (call == failingCall) {
                fail();
            }
        });
        // The pointers refer to the buffers of the by-value `arguments`, which stay writable and
        // alive until the return.
        std::vector<char*> argv;
        for (auto& a : arguments) {
            argv.push_back(a.data());
        }
        // The closing null is not counted: three arguments give a count of 3 and four pointers.
        argv.push_back(nullptr);
        ::testing::internal::CaptureStderr();
        const int status = launcher::pyhostMain(static_cast<int>(arguments.size()), argv.data());
        err = ::testing::internal::GetCapturedStderr();
        return status;
    }

    std::string err;
};

} // namespace

TEST_F(PyhostMain, ARuntimeThatFailsToStartEndsTheProgramWithItsReport)
{
    struct Case {
        const char* failingCall;
        bool standard;
        std::string err;
        std::vector<std::string> calls;
    };
    // Each expected list ends with the failing call itself: the runtime records a call before the
    // hook throws, and nothing after it may run.
    const Case cases[] = {
        {"dxlSetupRuntimeEnvironment", true, "no runtime here\n", {"dxlSetupRuntimeEnvironment"}},
        {"dxlSetDvmState", false, "Unknown internal errors.\n", {"dxlSetupRuntimeEnvironment", "dxlSetDvmState"}},
        {"dxlInitializeApplicationImpl",
         true,
         "no runtime here\n",
         {"dxlSetupRuntimeEnvironment", "dxlSetDvmState", "dxlInitializeApplicationImpl"}},
        {"dxlRunMain",
         false,
         "Unknown internal errors.\n",
         {"dxlSetupRuntimeEnvironment", "dxlSetDvmState", "dxlInitializeApplicationImpl", "dxlRunMain"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failingCall);
        dxl::RuntimeRecord::reset();
        const int status = start({"pyhost", "-c", "pass"}, c.failingCall, [standard = c.standard] {
            if (standard) {
                throw std::runtime_error("no runtime here");
            }
            // An int is no std::exception and carries no text, so these rows expect the general
            // message.
            throw 42;
        });
        EXPECT_EQ(status, -1);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(dxl::RuntimeRecord::current().calls, c.calls);
    }
}

TEST_F(PyhostMain, HandsTheOptionsAndTheFilteredArgumentsToTheRuntime)
{
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::u16string> options;
        std::vector<std::string> mainArguments;
    };
    // The literal is split before "e" because e is a hexadecimal digit and would otherwise be read
    // as part of the \x9f escape.
    const Case cases[] = {
        {{"pyhost", "-c", "pass"}, {}, {"pyhost", "-c", "pass"}},
        {{"pyhost", "x", "-qxstartup", "a,,b", "-c", "pass"}, {u"a", u"", u"b"}, {"pyhost", "x", "-c", "pass"}},
        {{"pyhost", "-qxstartup", "gr\xc3\xbc\xc3\x9f" "e"}, {u"gr\u00fc\u00dfe"}, {"pyhost"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        dxl::RuntimeRecord::reset();
        // Stops at the hand-over, before the interpreter would run.
        start(c.arguments, "dxlRunMain", [] { throw std::runtime_error("stop"); });
        // The status is ignored, since the forced stop makes the start fail. The arguments of
        // dxlRunMain are already in the record by then.
        const auto got = dxl::RuntimeRecord::current();
        EXPECT_EQ(got.dvmState, 3);
        EXPECT_FALSE(got.dvmConfigGiven);
        EXPECT_EQ(got.options, c.options);
        EXPECT_EQ(got.mainArguments, c.mainArguments);
    }
}

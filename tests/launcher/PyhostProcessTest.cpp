// pyhost as a program: what reaches the runtime and Python, exit statuses and start-up failures.
#include "platform/dxruntime/dxl/RuntimeRecord.hpp"
#include "platform/dxruntime/i18n/codecvt_string_to_ustring.hpp"
#include "tests/launcher/ChildProcess.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using launcher::testing::ChildProcess;
using launcher::testing::ChildResult;

namespace {

const char* const kPrintArgv = "import sys; print(ascii(sys.argv))";

std::string environmentOr(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : fallback;
}

class PyhostProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        pyhost = VN_PYHOST;
        ASSERT_TRUE(fs::exists(pyhost)) << pyhost;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("vn-pyhost-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        record = dir / "runtime-record";
    }
    void TearDown() override { fs::remove_all(dir); }

    // A run of `program` (pyhost by default) in the test's directory, in a UTF-8 locale, with the
    // runtime's record going to `record` and the interpreter's own leaks left out of the leak check.
    ChildProcess command(std::vector<std::string> arguments, const fs::path& program = {}) const
    {
        ChildProcess child;
        child.program = program.empty() ? pyhost : program;
        child.arguments = std::move(arguments);
        child.arguments.insert(child.arguments.begin(), child.program.string());
        child.workingDirectory = dir;
        child.environment["LSAN_OPTIONS"] = environmentOr("LSAN_OPTIONS", "detect_leaks=1") +
                                            ":suppressions=" VN_LSAN_PYTHON_SUPPRESSIONS ":print_suppressions=0";
        child.environment["DXL_RUNTIME_RECORD"] = record.string();
        child.environment["LC_ALL"] = "C.UTF-8";
        return child;
    }

    ChildResult run(std::vector<std::string> arguments) const { return command(std::move(arguments)).run(); }

    dxl::RuntimeRecord runtimeRecord() const
    {
        auto read = dxl::RuntimeRecord::read(record);
        EXPECT_TRUE(read.has_value()) << "no runtime record at " << record;
        return read.value_or(dxl::RuntimeRecord{});
    }

    void write(const fs::path& name, const std::string& text) const { std::ofstream(dir / name) << text; }

    fs::path pyhost;
    fs::path dir;
    fs::path record;
};

const std::vector<std::string> kRuntimeCalls{"dxlSetupRuntimeEnvironment", "dxlSetDvmState", "dxlInitializeApplicationImpl",
                                             "dxlRunMain"};

} // namespace

TEST_F(PyhostProcess, StartupOptionsGoToTheRuntimeAndTheRestToPython)
{
    // "x" is a script here, so that python3 would take this command line as it stands: it prints its
    // arguments and runs the -c text it was given.
    write("x", "import sys\nprint(ascii(sys.argv))\nexec(sys.argv[2])\n");
    const std::string code = "import sys; sys.exit(7)";

    const ChildResult result = run({"x", "-qxstartup", "a,,b", "-c", code});

    EXPECT_EQ(result.status, 7) << result.err;
    EXPECT_EQ(result.out, "['x', '-c', 'import sys; sys.exit(7)']\n");
    const auto got = runtimeRecord();
    EXPECT_EQ(got.calls, kRuntimeCalls);
    EXPECT_EQ(got.dvmState, 3);
    EXPECT_FALSE(got.dvmConfigGiven);
    EXPECT_EQ(got.options, (std::vector<std::u16string>{u"a", u"", u"b"}));
    EXPECT_EQ(got.mainArguments, (std::vector<std::string>{pyhost.string(), "x", "-c", code}));
}

TEST_F(PyhostProcess, FiltersTheOptionPairsOutOfWhatTheRuntimeAndPythonGet)
{
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::vector<std::u16string> options;
        std::vector<std::string> mainArguments; // after the program name
        std::string sysArgv;
    };
    const Case cases[] = {
        {"no option: everything unchanged", {"-c", kPrintArgv, "a", "b"}, {}, {"-c", kPrintArgv, "a", "b"}, "['-c', 'a', 'b']"},
        {"a last -qxstartup is an ordinary argument",
         {"-c", kPrintArgv, "a", "-qxstartup"},
         {},
         {"-c", kPrintArgv, "a", "-qxstartup"},
         "['-c', 'a', '-qxstartup']"},
        {"two options: the second list wins, both pairs go",
         {"-qxstartup", "one", "-c", kPrintArgv, "a", "-qxstartup", "two,three", "b"},
         {u"two", u"three"},
         {"-c", kPrintArgv, "a", "b"},
         "['-c', 'a', 'b']"},
        {"an empty value is one empty option", {"-qxstartup", "", "-c", kPrintArgv}, {u""}, {"-c", kPrintArgv}, "['-c']"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(record);
        const ChildResult result = run(c.arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.sysArgv + "\n");
        const auto got = runtimeRecord();
        EXPECT_EQ(got.calls, kRuntimeCalls);
        EXPECT_EQ(got.options, c.options);
        std::vector<std::string> mainArguments{pyhost.string()};
        mainArguments.insert(mainArguments.end(), c.mainArguments.begin(), c.mainArguments.end());
        EXPECT_EQ(got.mainArguments, mainArguments);
    }
}

// The same command lines through python3 (Debian's, the one pyhost embeds) give the same status and
// output, the program's own path aside.
TEST_F(PyhostProcess, RunsCommandsScriptsAndModulesAsPython3Does)
{
    write("script.py", "import sys\nprint(ascii(sys.argv))\nraise SystemExit(3)\n");
    write("probe.py", "import sys\nprint(__name__, ascii(sys.argv[1:]))\nsys.exit(4)\n");
    struct Case {
        std::vector<std::string> arguments;
        std::string input;
    };
    const Case cases[] = {
        {{"-c", "import sys; print(ascii(sys.argv)); sys.exit(7)", "a b", ""}, ""},
        {{"-c", "print('fine')"}, ""},
        {{"script.py", "one", "-c", "two"}, ""},
        {{"-m", "probe", "--flag", "x"}, ""},
        {{"-m", "no_such_module_here"}, ""},
        {{"-c", "raise ValueError('boom')"}, ""},
        {{"-c", "import sys; sys.exit('a message')"}, ""},
        {{"-", "a"}, "import sys\nprint(ascii(sys.argv))\n"},
        {{"-S", "-c", "import sys; print('site' in sys.modules)"}, ""},
        {{"-I", "-c", "import sys; print(sys.flags.isolated, sys.path[0] != '')"}, ""},
        {{"--version"}, ""},
        {{"--no-such-option"}, ""},
    };
    const fs::path python3 = VN_PYTHON;
    const auto normalised = [](std::string text, const std::string& program) {
        for (auto at = text.find(program); at != std::string::npos; at = text.find(program, at)) {
            text.replace(at, program.size(), "<python>");
        }
        return text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
        auto ours = command(c.arguments);
        ours.input = c.input;
        auto theirs = command(c.arguments, python3);
        theirs.input = c.input;
        const ChildResult got = ours.run();
        const ChildResult expected = theirs.run();
        EXPECT_EQ(got.status, expected.status);
        EXPECT_EQ(normalised(got.out, pyhost.string()), normalised(expected.out, python3.string()));
        EXPECT_EQ(normalised(got.err, pyhost.string()), normalised(expected.err, python3.string()));
    }
}

TEST_F(PyhostProcess, IsItsOwnInterpreterWhateverPython3ComesFirstOnPath)
{
    fs::create_directories(dir / "otherbin");
    write("otherbin/python3", "#!/bin/sh\necho another python\nexit 9\n");
    fs::permissions(dir / "otherbin" / "python3", fs::perms::owner_all);
    const std::string code = "import subprocess, sys\n"
                             "print(sys.executable)\n"
                             "print(sys.version)\n"
                             "subprocess.run([sys.executable, '-c', 'print(\"child\")'], check=True)\n";
    auto ours = command({"-c", code});
    ours.environment["PATH"] = (dir / "otherbin").string() + ":" + environmentOr("PATH", "/usr/bin:/bin");
    auto theirs = command({"-c", "import sys; print(sys.version)"}, VN_PYTHON);

    const ChildResult got = ours.run();
    const ChildResult python3 = theirs.run();

    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out, pyhost.string() + "\n" + python3.out + "child\n");
}

TEST_F(PyhostProcess, ArgumentsReachPythonInTheLocalesCharacterSet)
{
    struct Case {
        const char* locale;
        std::string argument;
        std::string sysArgv;
    };
    const Case cases[] = {
        {"C.UTF-8", "gr\xc3\xbc\xc3\x9f" "e \xf0\x9d\x84\x9e \xe2\x9c\x93", R"(['-c', 'gr\xfc\xdfe \U0001d11e \u2713'])"},
        {"de_DE.ISO-8859-1", "gr\xfc\xdf" "e", R"(['-c', 'gr\xfc\xdfe'])"},
        // Malformed bytes do not stop the program; each becomes U+FFFD.
        {"C.UTF-8", "a\xff" "b", R"(['-c', 'a\ufffdb'])"},
        {"C.UTF-8", "", R"(['-c', ''])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale + (" " + c.sysArgv));
        auto child = command({"-c", kPrintArgv, c.argument});
        child.environment["LC_ALL"] = c.locale;
        const ChildResult result = child.run();
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.sysArgv + "\n");
    }

    // In the C locale the process runs in UTF-8, and so does Python's output, as python3's does.
    auto child = command({"-c", "import sys; print(sys.argv[1])", "gr\xc3\xbc\xc3\x9f" "e"});
    child.environment["LC_ALL"] = "C";
    const ChildResult result = child.run();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "gr\xc3\xbc\xc3\x9f" "e\n");
}

TEST_F(PyhostProcess, AFailureInsideTheRuntimeCallIsReportedWithMinusOne)
{
    // A character set that cannot be converted from makes run_main fail before the interpreter starts.
    std::string expected;
    try {
        fl::i18n::codecvt_string_to_ustring("NO-SUCH-CHARSET", true);
    } catch (const std::exception& e) {
        expected = std::string(e.what()) + "\n";
    }
    ASSERT_FALSE(expected.empty());
    auto child = command({"-c", "print('not reached')"});
    child.environment["LC_ALL"] = "xx_XX.NO-SUCH-CHARSET";

    const ChildResult result = child.run();

    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, expected);
    EXPECT_EQ(runtimeRecord().calls, kRuntimeCalls);
}

TEST_F(PyhostProcess, FindsItsCatalogueFromTheInstallationItRunsFrom)
{
    // An installation of its own: bin/pyhost and lib/libdxruntime.so, at first without resources/.
    fs::create_directories(dir / "install" / "bin");
    fs::create_directories(dir / "install" / "lib");
    fs::copy_file(pyhost, dir / "install" / "bin" / "pyhost");
    fs::copy_file(VN_DXRUNTIME, dir / "install" / "lib" / "libdxruntime.so");
    const fs::path installed = dir / "install" / "bin" / "pyhost";

    const ChildResult missing = command({"-c", "print('not reached')"}, installed).run();

    EXPECT_EQ(missing.status, 255);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "Program failed to initialize.\n");
    EXPECT_FALSE(fs::exists(record)) << "the runtime was touched";

    fs::create_directories(dir / "install" / "resources");
    fs::copy(VN_CATALOGUE_DIR, dir / "install" / "resources" / "messages");

    const ChildResult found = command({"-c", "print('ran')"}, installed).run();

    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out, "ran\n");
    EXPECT_EQ(runtimeRecord().calls, kRuntimeCalls);
}

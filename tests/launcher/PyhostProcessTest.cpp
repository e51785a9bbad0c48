// pyhost as a program: what reaches the runtime and Python, exit statuses and start-up failures.
#include "platform/dxruntime/dxl/RuntimeRecord.hpp"
#include "platform/dxruntime/i18n/codecvt_string_to_ustring.hpp"
#include "tests/launcher/ChildProcess.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using launcher::testing::ChildProcess;
using launcher::testing::ChildResult;

namespace {

const char* const kPrintArgv = "import sys; print(ascii(sys.argv))";
const char* const kPrintConfiguration =
    "import sys; print(sys.getfilesystemencoding(), sys.getfilesystemencodeerrors(), sys.flags, ascii(sys.path))";

// Two hexadecimal digits per byte, as Python's bytes.fromhex reads them.
std::string hex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        out.push_back(kDigits[static_cast<unsigned char>(c) >> 4]);
        out.push_back(kDigits[static_cast<unsigned char>(c) & 0xF]);
    }
    return out;
}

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

    // An installation of its own below `root`: bin/pyhost, lib/libpyhost_launcher.so and
    // lib/libdxruntime.so, with the build's catalogues when `withCatalogue`. Returns the program.
    fs::path install(const fs::path& root, bool withCatalogue) const
    {
        fs::create_directories(root / "bin");
        fs::create_directories(root / "lib");
        fs::copy_file(pyhost, root / "bin" / "pyhost");
        fs::copy_file(VN_PYHOST_LAUNCHER, root / "lib" / "libpyhost_launcher.so");
        fs::copy_file(VN_DXRUNTIME, root / "lib" / "libdxruntime.so");
        if (withCatalogue) {
            fs::create_directories(root / "resources");
            fs::copy(VN_CATALOGUE_DIR, root / "resources" / "messages");
        }
        return root / "bin" / "pyhost";
    }

    // Compiles a locale into `locales` (the directory LOCPATH names to a child) from the C library's
    // locale source `source` and the character map `charmap` (a name of the system's maps or a file).
    void compileLocale(const std::string& name, const std::string& source, const std::string& charmap) const
    {
        fs::create_directories(locales());
        ChildProcess localedef;
        localedef.program = "/usr/bin/localedef";
        localedef.arguments = {"localedef", "-i", source, "-f", charmap, (locales() / name).string()};
        const ChildResult result = localedef.run();
        // 1: compiled, with warnings (categories the source leaves out).
        ASSERT_TRUE(result.status == 0 || result.status == 1) << result.err;
        ASSERT_TRUE(fs::exists(locales() / name / "LC_CTYPE")) << result.err;
    }
    fs::path locales() const { return dir / "locales"; }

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
        {{"-c", "raise KeyboardInterrupt"}, ""},
        {{"-", "a"}, "import sys\nprint(ascii(sys.argv))\n"},
        {{"-S", "-c", "import sys; print('site' in sys.modules)"}, ""},
        {{"-I", "-c", "import sys; print(sys.flags.isolated, sys.path[0] != '')"}, ""},
        {{"-c", kPrintConfiguration}, ""},
        {{"-I", "-X", "utf8", "-c", kPrintConfiguration}, ""},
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

// The arguments are decoded in the character set of the locale that the C library gives the process,
// as python3 decodes its own: the same text reaches sys.argv, and the file-system encoding gives back
// the bytes, also of those that do not decode.
TEST_F(PyhostProcess, ArgumentsReachPythonInTheLocalesCharacterSet)
{
    compileLocale("de_DE.ISO-8859-1", "de_DE", "ISO-8859-1");
    using Environment = std::map<std::string, std::optional<std::string>>;
    const Environment installedLatin1{{"LC_ALL", "de_DE.ISO-8859-1"}, {"LOCPATH", locales().string()}};
    // Installed nowhere: the C library leaves the C locale.
    const Environment missingLatin1{{"LC_ALL", std::nullopt}, {"LC_CTYPE", std::nullopt}, {"LANG", "xx_XX.ISO-8859-1"}};
    const std::string utf8Text = "gr\xc3\xbc\xc3\x9f" "e";
    struct Case {
        const char* what;
        Environment environment;
        std::string argument;
        std::string sysArgv;
        const char* encoding;
    };
    const Case cases[] = {
        {"UTF-8", {}, utf8Text + " \xf0\x9d\x84\x9e \xe2\x9c\x93", R"(['gr\xfc\xdfe \U0001d11e \u2713'])", "utf-8"},
        {"empty", {}, "", "['']", "utf-8"},
        {"malformed UTF-8: each byte escaped", {}, "a\xff" "b\xe2\x82", R"(['a\udcffb\udce2\udc82'])", "utf-8"},
        {"bytes that are no UTF-8 at all", {}, "\xff\xfe", R"(['\udcff\udcfe'])", "utf-8"},
        {"the C locale runs in UTF-8", {{"LC_ALL", "C"}}, utf8Text + "\xff", R"(['gr\xfc\xdfe\udcff'])", "utf-8"},
        {"an installed Latin-1 locale", installedLatin1, "gr\xfc\xdf" "e", R"(['gr\xfc\xdfe'])", "iso8859-1"},
        {"UTF-8 bytes in a Latin-1 locale", installedLatin1, utf8Text, R"(['gr\xc3\xbc\xc3\x9fe'])", "iso8859-1"},
        {"a Latin-1 locale that is not installed", missingLatin1, utf8Text, R"(['gr\xfc\xdfe'])", "utf-8"},
    };
    const std::string code = "import os, sys\n"
                             "print(ascii(sys.argv[1:-1]), sys.getfilesystemencoding(),\n"
                             "      os.fsencode(sys.argv[1]) == bytes.fromhex(sys.argv[-1]))\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto ours = command({"-c", code, c.argument, hex(c.argument)});
        auto theirs = command({"-c", code, c.argument, hex(c.argument)}, VN_PYTHON);
        for (const auto& [name, value] : c.environment) {
            ours.environment[name] = value;
            theirs.environment[name] = value;
        }
        const ChildResult got = ours.run();
        const ChildResult python3 = theirs.run();
        EXPECT_EQ(got.status, 0) << got.err;
        EXPECT_EQ(got.out, c.sysArgv + " " + c.encoding + " True\n");
        EXPECT_EQ(got.out, python3.out);
        EXPECT_EQ(got.err, python3.err);
    }

    // In the C locale Python's output is UTF-8 too, as python3's is.
    auto child = command({"-c", "import sys; print(sys.argv[1])", utf8Text});
    child.environment["LC_ALL"] = "C";
    const ChildResult result = child.run();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, utf8Text + "\n");
}

TEST_F(PyhostProcess, RunsAScriptWhoseNameDoesNotDecode)
{
    const std::string name = "s\xff\xfe.py";
    write(name, "import os, sys\nprint(os.fsencode(sys.argv[0]), os.path.basename(os.fsencode(__file__)))\n");
    const ChildResult got = run({name});
    const ChildResult python3 = command({name}, VN_PYTHON).run();
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_EQ(got.out, "b's\\xff\\xfe.py' b's\\xff\\xfe.py'\n");
    EXPECT_EQ(got.out, python3.out);
}

TEST_F(PyhostProcess, AFailureInsideTheRuntimeCallIsReportedWithMinusOne)
{
    // An installed locale whose character set the converter does not know makes run_main fail before
    // the interpreter starts.
    std::string expected;
    try {
        fl::i18n::codecvt_string_to_ustring("NO-SUCH-CHARSET", true);
    } catch (const std::exception& e) {
        expected = std::string(e.what()) + "\n";
    }
    ASSERT_FALSE(expected.empty());
    std::string charmap = "<code_set_name> NO-SUCH-CHARSET\n<comment_char> %\n<escape_char> /\n"
                          "<mb_cur_min> 1\n<mb_cur_max> 1\nCHARMAP\n";
    for (int byte = 0; byte < 0x80; ++byte) {
        char line[32];
        std::snprintf(line, sizeof line, "<U%04X> /x%02x\n", byte, byte);
        charmap += line;
    }
    write("no-such-charset.map", charmap + "END CHARMAP\n");
    compileLocale("xx_XX.NO-SUCH-CHARSET", "POSIX", (dir / "no-such-charset.map").string());

    auto child = command({"-c", "print('not reached')"});
    child.environment["LC_ALL"] = "xx_XX.NO-SUCH-CHARSET";
    child.environment["LOCPATH"] = locales().string();

    const ChildResult result = child.run();

    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, expected);
    EXPECT_EQ(runtimeRecord().calls, kRuntimeCalls);
}

TEST_F(PyhostProcess, FindsItsCatalogueFromTheInstallationItRunsFrom)
{
    // An installation of its own, at first without resources/.
    const fs::path installed = install(dir / "install", false);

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

// A ._pth file beside the program sets the module search path and the isolated, safe-path and site
// flags, for pyhost as for python3.
TEST_F(PyhostProcess, APthFileBesideTheProgramConfiguresItAsItDoesPython3)
{
    const fs::path ours = install(dir / "install", true);
    fs::create_directories(dir / "python");
    const fs::path theirs = dir / "python" / "python3";
    fs::copy_file(fs::canonical(VN_PYTHON), theirs);
    const ChildResult stdlib = command({"-c", "import os; print(os.path.dirname(os.__file__), end='')"}, VN_PYTHON).run();
    ASSERT_EQ(stdlib.status, 0) << stdlib.err;
    const std::string searchPath = stdlib.out + "\n" + stdlib.out + "/lib-dynload\n";

    for (const std::string& pth : {searchPath, searchPath + "import site\n"}) {
        SCOPED_TRACE(pth);
        std::ofstream(dir / "install" / "bin" / "pyhost._pth") << pth;
        std::ofstream(dir / "python" / "python3._pth") << pth;
        const ChildResult got = command({"-c", kPrintConfiguration}, ours).run();
        const ChildResult python3 = command({"-c", kPrintConfiguration}, theirs).run();
        EXPECT_EQ(got.status, 0) << got.err;
        EXPECT_NE(got.out.find("isolated=1"), std::string::npos) << got.out;
        EXPECT_NE(got.out.find("safe_path=True"), std::string::npos) << got.out;
        EXPECT_EQ(got.out, python3.out);
        EXPECT_EQ(got.err, python3.err);
    }
}

// A virtual environment made by pyhost is one, with its program linked or copied: its interpreter is
// pyhost, with the environment's prefix, and pip (installed from the wheel python3 bundles, without a
// network) installs into it. A copy finds its installation through the environment's pyvenv.cfg, as
// python3's copy finds its standard library, without a library path set.
TEST_F(PyhostProcess, MakesVirtualEnvironmentsAsPython3Does)
{
    fs::create_directories(dir / "project");
    write("project/setup.py", "from setuptools import setup\nsetup(name='vnprobe', version='1.0', py_modules=['vnprobe'])\n");
    write("project/vnprobe.py", "WHERE = __file__\n");
    const char* const prefixes = "import sys; print(sys.prefix, sys.executable); print(sys.base_prefix == sys.prefix)";

    for (const std::string form : {"--symlinks", "--copies"}) {
        SCOPED_TRACE(form);
        const fs::path ours = dir / ("ours" + form);
        const fs::path theirs = dir / ("theirs" + form);
        auto make = command({"-m", "venv", form, ours.string()});
        make.environment["LD_LIBRARY_PATH"] = std::nullopt;
        const ChildResult made = make.run();
        const ChildResult python3Made = command({"-m", "venv", form, theirs.string()}, VN_PYTHON).run();
        ASSERT_EQ(python3Made.status, 0) << python3Made.err;
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_EQ(made.out, python3Made.out);
        EXPECT_EQ(fs::is_symlink(ours / "bin" / "pyhost"), form == "--symlinks");
        EXPECT_EQ(fs::is_symlink(theirs / "bin" / "python3"), form == "--symlinks");

        for (const char* name : {"pyhost", "python"}) {
            auto prefix = command({"-c", prefixes}, ours / "bin" / name);
            prefix.environment["LD_LIBRARY_PATH"] = std::nullopt;
            const ChildResult got = prefix.run();
            EXPECT_EQ(got.status, 0) << got.err;
            EXPECT_EQ(got.out, ours.string() + " " + (ours / "bin" / name).string() + "\nFalse\n");
        }
        EXPECT_EQ(command({"-c", prefixes}, theirs / "bin" / "python3").run().out,
                  theirs.string() + " " + (theirs / "bin" / "python3").string() + "\nFalse\n");

        auto pip = command({"-m", "pip", "install", "--quiet", "--no-index", "--no-build-isolation", (dir / "project").string()},
                           ours / "bin" / "python");
        pip.environment["PIP_DISABLE_PIP_VERSION_CHECK"] = "1";
        pip.environment["LD_LIBRARY_PATH"] = std::nullopt;
        const ChildResult installed = pip.run();
        ASSERT_EQ(installed.status, 0) << installed.err;
        const ChildResult where = command({"-c", "import vnprobe, sys; print(vnprobe.WHERE.startswith(sys.prefix + '/lib/'))"},
                                          ours / "bin" / "python")
                                      .run();
        EXPECT_EQ(where.out, "True\n") << where.err;
    }
    EXPECT_NE(command({"-c", "import vnprobe"}, VN_PYTHON).run().status, 0) << "installed outside the environment";
}

// A virtual environment made with --copies holds a copy of the program that found its installation
// through pyvenv.cfg: its interpreter names the installation's program as its base, so that an
// environment made from the copy links to a program that runs, as one made from python3's copy does.
TEST_F(PyhostProcess, AVirtualEnvironmentMadeFromACopyRunsAsPython3s)
{
    const char* const baseProgram = "import os, sys; print(sys._base_executable); print(os.path.isfile(sys._base_executable))";
    for (const bool python3 : {false, true}) {
        SCOPED_TRACE(python3 ? "python3" : "pyhost");
        const fs::path copies = dir / (python3 ? "theirs-copies" : "ours-copies");
        const fs::path fromCopy = dir / (python3 ? "theirs-from-copy" : "ours-from-copy");
        auto make = command({"-m", "venv", "--copies", copies.string()}, python3 ? fs::path(VN_PYTHON) : pyhost);
        make.environment["LD_LIBRARY_PATH"] = std::nullopt;
        const ChildResult made = make.run();
        ASSERT_EQ(made.status, 0) << made.err;
        auto makeFromCopy = command({"-m", "venv", fromCopy.string()}, copies / "bin" / "python");
        makeFromCopy.environment["LD_LIBRARY_PATH"] = std::nullopt;
        const ChildResult madeFromCopy = makeFromCopy.run();
        ASSERT_EQ(madeFromCopy.status, 0) << madeFromCopy.err;

        for (const fs::path& environment : {copies, fromCopy}) {
            SCOPED_TRACE(environment.filename().string());
            auto base = command({"-c", baseProgram}, environment / "bin" / "python");
            base.environment["LD_LIBRARY_PATH"] = std::nullopt;
            const ChildResult got = base.run();
            EXPECT_EQ(got.status, 0) << got.err;
            if (!python3) {
                // The installation's own program, whichever way the environment reached it.
                EXPECT_EQ(got.out, fs::canonical(pyhost).string() + "\nTrue\n");
            } else {
                EXPECT_EQ(got.out.substr(got.out.find('\n')), "\nTrue\n") << got.out;
            }
            const ChildResult ran = command({"-c", "print('ran')"}, got.out.substr(0, got.out.find('\n'))).run();
            EXPECT_EQ(ran.status, 0) << ran.err;
            EXPECT_EQ(ran.out, "ran\n");

            auto pip = command({"-m", "pip", "--version"}, environment / "bin" / "python");
            pip.environment["PIP_DISABLE_PIP_VERSION_CHECK"] = "1";
            pip.environment["LD_LIBRARY_PATH"] = std::nullopt;
            const ChildResult version = pip.run();
            EXPECT_EQ(version.status, 0) << version.err;
            EXPECT_NE(version.out.find((environment / "lib").string()), std::string::npos) << version.out;
        }
    }
}

// A copy of the program alone in a folder of its own, outside any installation, starts from the
// installation it was built for, as a copy of python3 falls back to its built-in prefix: the
// interpreter then sees what python3's copy sees, with or without a pyvenv.cfg beside it.
TEST_F(PyhostProcess, ACopyOnItsOwnStartsFromTheInstallationItWasBuiltFor)
{
    fs::create_directories(dir / "ours" / "bin");
    fs::create_directories(dir / "theirs" / "bin");
    const fs::path ours = dir / "ours" / "bin" / "pyhost";
    const fs::path theirs = dir / "theirs" / "bin" / "pyhost";
    fs::copy_file(pyhost, ours);
    fs::copy_file(fs::canonical(VN_PYTHON), theirs);
    struct Case {
        const char* what;
        std::string config; // empty: no pyvenv.cfg
    };
    const Case cases[] = {
        {"no pyvenv.cfg", ""},
        {"no home key", "version = 3.11\n"},
        {"a home without a launcher", "home = " + dir.string() + "\n"},
    };
    const char* const code = "import sys; print(sys.prefix, sys.base_prefix, sys.executable, sys._base_executable)";
    const auto relative = [&](std::string text, const fs::path& root) {
        for (auto at = text.find(root.string()); at != std::string::npos; at = text.find(root.string(), at)) {
            text.replace(at, root.string().size(), "<root>");
        }
        return text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* side : {"ours", "theirs"}) {
            fs::remove(dir / side / "pyvenv.cfg");
            if (!c.config.empty()) {
                std::ofstream(dir / side / "pyvenv.cfg") << c.config;
            }
        }
        fs::remove(record);
        const ChildResult got = command({"-c", code}, ours).run();
        const ChildResult python3 = command({"-c", code}, theirs).run();
        EXPECT_EQ(got.status, 0) << got.err;
        EXPECT_EQ(python3.status, 0) << python3.err;
        EXPECT_EQ(relative(got.out, dir / "ours"), relative(python3.out, dir / "theirs"));
        EXPECT_EQ(got.err, python3.err);
        EXPECT_EQ(runtimeRecord().calls, kRuntimeCalls);
    }
}

// A copy of the program with neither a launcher beside it, nor a pyvenv.cfg naming an installation
// that holds one, nor the installation it was built for stops before anything runs, saying where it
// looked.
TEST_F(PyhostProcess, ACopyWithoutItsInstallationSaysWhatItLookedFor)
{
    const fs::path recorded = VN_RECORDED_ELSEWHERE;
    fs::remove_all(recorded);
    fs::create_directories(dir / "alone" / "bin");
    const fs::path copy = dir / "alone" / "bin" / "pyhost";
    fs::copy_file(VN_PYHOST_RECORDED_ELSEWHERE, copy);

    // While the installation it was built for is there, the copy runs from it.
    install(recorded, true);
    const ChildResult found = command({"-c", "print('ran')"}, copy).run();
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out, "ran\n");
    EXPECT_EQ(runtimeRecord().calls, kRuntimeCalls);
    fs::remove(record);
    fs::rename(recorded, dir / "moved-away");

    struct Case {
        const char* what;
        std::string config; // empty: no pyvenv.cfg
    };
    const Case cases[] = {
        {"no pyvenv.cfg", ""},
        {"no home key", "version = 3.11\n"},
        {"a home without a launcher", "home = " + dir.string() + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir / "alone" / "pyvenv.cfg");
        if (!c.config.empty()) {
            std::ofstream(dir / "alone" / "pyvenv.cfg") << c.config;
        }
        const ChildResult result = command({"-c", "print('not reached')"}, copy).run();
        EXPECT_EQ(result.status, 255);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "no libpyhost_launcher.so in " + (dir / "alone" / "lib").string() +
                                  ", in the installation a pyvenv.cfg beside the program names, or in " +
                                  (recorded / "lib").string() + "\nProgram failed to initialize.\n");
        EXPECT_FALSE(fs::exists(record)) << "the runtime was touched";
    }
}

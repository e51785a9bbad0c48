// How the program finds the installation it belongs to, and reads a virtual environment's pyvenv.cfg.
#include "launcher/LauncherEntry.hpp"
#include "launcher/program/LauncherLocation.hpp"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The cases fix these rules: the key matches in any letter case, blanks and a carriage return
// around the value are cut while inner spaces stay, and the first home line wins. A longer key, a
// line without an equals sign and an empty value all give an empty result.
TEST(PyvenvHome, ReadsTheFirstHomeKeyAsPython3Does)
{
    struct Case {
        const char* text;
        const char* home;
    };
    const Case cases[] = {
        {"home = /usr/bin\ninclude-system-site-packages = false\n", "/usr/bin"},
        {"version = 3.11\r\nHome=\t/opt/x y/bin \r\n", "/opt/x y/bin"},
        {"home = /first\nhome = /second\n", "/first"},
        {"homes = /no\nhome /no\n", ""},
        {"home =\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(launcher::pyvenvHome(c.text), c.home);
    }
}

// Gives each test a folder tree of its own, in which small files stand for programs and libraries.
class FindLauncherLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests that run at the same time apart.
        root = fs::temp_directory_path() / ("vn-launcher-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        // An earlier process with the same id may have left a folder behind if it ended before
        // TearDown.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // The content is no loadable library, so the cases can pass only if the search goes by paths
    // and does not load what it finds.
    void touch(const fs::path& file) const
    {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << "x";
    }

    fs::path root;
};

// The order python3 looks for its own files in: beside the program, the virtual environment's home,
// then the built-in place.
TEST_F(FindLauncherLibrary, TriesBesideTheProgramThenTheEnvironmentsHomeThenTheRecordedInstallation)
{
    struct Case {
        const char* what;
        std::vector<const char*> files;
        std::vector<std::pair<const char*, const char*>> configs; // file below root, "home" value below root
        const char* library;                                      // below root; empty: none found
        const char* installationProgram;                          // below root; empty: none
    };
    // In each case env/bin is the program's folder, inst the installation a home value can name,
    // and rec the recorded one. A home of inst/bin leads to the library in inst/lib, beside bin.
    // An installation program is expected only when the library came through a home and that home
    // holds pyhost; the copy on its own gets none, although rec/bin/pyhost exists.
    const Case cases[] = {
        {"its own installation wins over a pyvenv.cfg",
         {"env/lib/libpyhost_launcher.so", "inst/lib/libpyhost_launcher.so", "inst/bin/pyhost", "rec/lib/libpyhost_launcher.so"},
         {{"env/pyvenv.cfg", "inst/bin"}},
         "env/lib/libpyhost_launcher.so",
         ""},
        {"a pyvenv.cfg beside the program",
         {"inst/lib/libpyhost_launcher.so", "inst/bin/pyhost", "rec/lib/libpyhost_launcher.so"},
         {{"env/bin/pyvenv.cfg", "inst/bin"}},
         "inst/lib/libpyhost_launcher.so",
         "inst/bin/pyhost"},
        {"a pyvenv.cfg one folder up",
         {"inst/lib/libpyhost_launcher.so", "inst/bin/pyhost"},
         {{"env/pyvenv.cfg", "inst/bin"}},
         "inst/lib/libpyhost_launcher.so",
         "inst/bin/pyhost"},
        {"a home without its program: the interpreter's own answer stands",
         {"inst/lib/libpyhost_launcher.so"},
         {{"env/pyvenv.cfg", "inst/bin"}},
         "inst/lib/libpyhost_launcher.so",
         ""},
        {"only the first pyvenv.cfg is read; its home has no launcher",
         {"inst/lib/libpyhost_launcher.so", "inst/bin/pyhost", "rec/lib/libpyhost_launcher.so"},
         {{"env/bin/pyvenv.cfg", "nowhere/bin"}, {"env/pyvenv.cfg", "inst/bin"}},
         "rec/lib/libpyhost_launcher.so",
         ""},
        {"no home key", {"rec/lib/libpyhost_launcher.so"}, {{"env/pyvenv.cfg", nullptr}}, "rec/lib/libpyhost_launcher.so", ""},
        {"a copy on its own", {"rec/lib/libpyhost_launcher.so", "rec/bin/pyhost"}, {}, "rec/lib/libpyhost_launcher.so", ""},
        {"nothing anywhere", {"inst/bin/pyhost"}, {{"env/pyvenv.cfg", "inst/bin"}}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Files of the previous case would change the answer of this one. The folder env/bin is
        // made again at once because the stream that writes a pyvenv.cfg does not create folders.
        fs::remove_all(root);
        fs::create_directories(root / "env" / "bin");
        for (const char* file : c.files) {
            touch(file);
        }
        for (const auto& [file, home] : c.configs) {
            // A null home writes the version line alone, which makes the case of a file with no
            // home key.
            std::ofstream(root / file) << "version = 3.11\n" << (home != nullptr ? "home = " + (root / home).string() + "\n" : "");
        }
        const auto found = launcher::findLauncherLibrary(root / "env" / "bin", root / "rec");
        if (*c.library == '\0') {
            EXPECT_FALSE(found.has_value());
            // There is no result to look into, and the assertion below would fail on the expected
            // absence.
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->library, root / c.library);
        // The empty case needs its own branch: root joined with an empty text is root with a
        // trailing slash, not an empty path.
        EXPECT_EQ(found->installationProgram, *c.installationProgram == '\0' ? fs::path() : root / c.installationProgram);
    }
}

// A virtual environment made with --copies keeps its copy of an earlier program, which binds the
// earlier entry name.
TEST(LauncherEntry, TheLibraryAnswersTheEntriesOfThisProgramAndOfEarlierOnes)
{
    // Lazy binding leaves functions unresolved until they are called, and none is called here; the
    // test asks only whether the names are there.
    void* library = dlopen(VN_PYHOST_LAUNCHER, RTLD_LAZY | RTLD_LOCAL);
    // Must stop the test: with glibc a null handle makes dlsym search the whole program instead of
    // this library.
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_NE(dlsym(library, launcher::kLauncherEntry), nullptr);
    EXPECT_NE(dlsym(library, launcher::kEarlierLauncherEntry), nullptr);
    dlclose(library);
}

} // namespace

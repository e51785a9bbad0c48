#pragma once
// Where the program finds the launcher it runs: the library that brings the application runtime and
// the interpreter. The program itself links neither, so that a copy of it (a virtual environment made
// with --copies holds one) starts wherever it lies, as long as it can tell which installation it
// came from.

#include <filesystem>
#include <optional>
#include <string>

namespace launcher {

inline constexpr const char* kLauncherLibrary = "libpyhost_launcher.so";

// The program's name in the bin folder of its installation.
inline constexpr const char* kProgramName = "pyhost";

struct FoundLauncher {
    std::filesystem::path library;
    // The installation's own program when the running one is a copy that found it through a virtual
    // environment's pyvenv.cfg, else empty. The interpreter would otherwise take the "home" folder's
    // "python" for the environment's base program, a name the installation does not have, and a
    // virtual environment made from the copy would link to nothing.
    std::filesystem::path installationProgram;
};

// The launcher library of the installation the program in `programDir` belongs to, tried in this
// order, as python3 looks for its standard library:
// - `programDir`/../lib: the program in its installation, or reached through a link to it;
// - the lib folder beside the directory that the "home" key of the virtual environment's pyvenv.cfg
//   names (the file lies beside the program or one folder up; the first found is the one read);
// - the lib folder of `recordedInstallation`, the installation the program was built for, so that a
//   copy on its own still starts as python3's copy falls back to its built-in prefix.
// Empty when none of them holds a launcher library.
std::optional<FoundLauncher> findLauncherLibrary(const std::filesystem::path& programDir,
                                                 const std::filesystem::path& recordedInstallation);

// The value of the "home" key of a pyvenv.cfg text ("key = value" lines, the key in any case, the
// value trimmed; the first such line counts), or empty.
std::string pyvenvHome(const std::string& text);

// Finds and loads the launcher library for the running program and runs its entry point with the
// command line. Result: the exit status; when there is no launcher to run, -1 with the reason and
// "Program failed to initialize." on standard error.
int runLauncher(int argc, char** argv, const std::filesystem::path& recordedInstallation);

} // namespace launcher

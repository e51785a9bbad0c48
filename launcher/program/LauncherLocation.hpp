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

// The launcher library of the installation the program in `programDir` belongs to: `programDir`/../lib
// when it holds one (the program in its installation, or reached through a link to it), else the lib
// folder beside the directory that the "home" key of the virtual environment's pyvenv.cfg names (the
// file lies beside the program or one folder up, where python3 looks for it too). Empty when neither
// names a launcher library.
std::optional<std::filesystem::path> findLauncherLibrary(const std::filesystem::path& programDir);

// The value of the "home" key of a pyvenv.cfg text ("key = value" lines, the key in any case, the
// value trimmed; the last such line counts), or empty.
std::string pyvenvHome(const std::string& text);

// Finds and loads the launcher library for the running program and runs its entry point with the
// command line. Result: the exit status; when there is no launcher to run, -1 with the reason and
// "Program failed to initialize." on standard error.
int runLauncher(int argc, char** argv);

} // namespace launcher

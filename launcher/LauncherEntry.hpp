#pragma once
// The names the program binds in the launcher library.

namespace launcher {

// The launcher's main: the command line as the program got it, and the installation's own program
// when the running one is a copy in a virtual environment (null otherwise), for the interpreter to
// report as the environment's base program. Result: the exit status.
inline constexpr const char* kLauncherEntry = "pyhost_launcher_start";
using LauncherEntry = int (*)(int argc, char** argv, const char* installationProgram);

// The entry of earlier launchers, kept for the copies of earlier programs that bind it (a virtual
// environment made with --copies keeps its copy across a rebuild of the installation).
inline constexpr const char* kEarlierLauncherEntry = "pyhost_launcher_main";
using EarlierLauncherEntry = int (*)(int argc, char** argv);

} // namespace launcher

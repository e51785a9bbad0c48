#pragma once
// The one name the program binds in the launcher library.

namespace launcher {

inline constexpr const char* kLauncherEntry = "pyhost_launcher_main";

// The launcher's main: the command line as the program got it; result: the exit status.
using LauncherEntry = int (*)(int argc, char** argv);

} // namespace launcher

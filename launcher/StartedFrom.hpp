#pragma once
// What the program tells the launcher about where it was started from, kept for the interpreter's
// configuration: the runtime calls run_main with the command line only.

#include <string>

namespace launcher {

// The installation's own program (bytes, as the file system names it) when the running program is a
// copy in a virtual environment; empty when the interpreter's own answer stands. Set once by the
// entry point, before the runtime starts.
void setInstallationProgram(std::string path);
const std::string& installationProgram();

} // namespace launcher

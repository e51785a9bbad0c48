#pragma once
// What the program does, apart from the entry point itself (main.cpp).

namespace launcher {

// Initialises the message catalogue from the installation path, hands the "-qxstartup" options to the
// application runtime and lets the runtime run run_main on the other arguments. Result: the exit
// status; -1 with the failure on standard error when start-up fails.
int pyhostMain(int argc, char** argv);

} // namespace launcher

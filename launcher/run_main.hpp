#pragma once
// The launcher's main function inside the application runtime (dxlRunMain calls it): runs the
// embedded interpreter on the command line.

#include "buildinfo/vn_export.hpp"

// The arguments are bytes in the process locale's character set. Result: the interpreter's exit
// status, or -1 with the failure on standard error.
VN_EXPORT int run_main(int argc, const char** argv);

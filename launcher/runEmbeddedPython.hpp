#pragma once
// The embedded Python interpreter, run on a command line as python3 runs its own.

namespace launcher {

// Initialises the interpreter, runs its main function on argv (argv[0] the program name, as python3
// takes it) and finalises it. Result: the interpreter's exit status. Code that ends the interpreter
// with sys.exit may end the process there, with that status, as python3 does.
int runEmbeddedPython(int argc, wchar_t** argv);

} // namespace launcher

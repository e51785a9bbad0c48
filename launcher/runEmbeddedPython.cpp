// Python.h first: it sets feature macros that the C library headers read.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "launcher/runEmbeddedPython.hpp"

#include "launcher/StartedFrom.hpp"

namespace launcher {

int runEmbeddedPython(int argc, wchar_t** argv)
{
    // One start-up, from the command line, with python3's own configuration, as python3's main does
    // it. Initialising first and then calling Py_Main would read the command line a second time over
    // the running interpreter: the second reading loses what the first one derived (a virtual
    // environment's prefix, the flags a ._pth file sets, the codec names normalised once the codecs
    // are there). A bare Py_Initialize would settle the configuration without the command line.
    PyPreConfig preconfig;
    PyPreConfig_InitPythonConfig(&preconfig);
    PyStatus status = Py_PreInitializeFromArgs(&preconfig, argc, argv);
    if (!PyStatus_Exception(status)) {
        PyConfig config;
        PyConfig_InitPythonConfig(&config);
        status = PyConfig_SetArgv(&config, argc, argv);
        if (!PyStatus_Exception(status) && !installationProgram().empty()) {
            // Decoded as the interpreter decodes every path it is given, undecodable bytes kept.
            status = PyConfig_SetBytesString(&config, &config.base_executable, installationProgram().c_str());
        }
        if (!PyStatus_Exception(status)) {
            status = Py_InitializeFromConfig(&config);
        }
        PyConfig_Clear(&config);
    }
    if (PyStatus_IsExit(status)) {
        // --help, --version or a command line it refuses: answered as python3 answers it.
        return status.exitcode;
    }
    if (PyStatus_Exception(status)) {
        // Reports the failure and ends the process, as python3 does.
        Py_ExitStatusException(status);
    }
    // Runs what the command line asks for and finalises the interpreter.
    return Py_RunMain();
}

} // namespace launcher

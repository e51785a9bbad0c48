// Python.h first: it sets feature macros that the C library headers read.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "launcher/runEmbeddedPython.hpp"

namespace launcher {

int runEmbeddedPython(int argc, wchar_t** argv)
{
    // The interpreter is initialised from the same command line that Py_Main is given, with python3's
    // own configuration. A bare Py_Initialize would settle the configuration before Py_Main sees the
    // arguments: the program name "python3" (sys.executable then being whichever python3 comes first
    // on PATH), the legacy locale handling (no UTF-8 mode in the C locale), and -I, -E, -S and -X
    // ignored; and after Py_Main's own answer to --help, --version or a refused option, Py_Finalize
    // would crash on what Py_Main already released. Py_Main then finds the interpreter initialised as
    // it would have done it, and runs it.
    PyPreConfig preconfig;
    PyPreConfig_InitPythonConfig(&preconfig);
    PyStatus status = Py_PreInitializeFromArgs(&preconfig, argc, argv);
    if (!PyStatus_Exception(status)) {
        PyConfig config;
        PyConfig_InitPythonConfig(&config);
        status = PyConfig_SetArgv(&config, argc, argv);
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

    const int result = Py_Main(argc, argv);
    Py_Finalize();
    return result;
}

} // namespace launcher

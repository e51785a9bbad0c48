// The launcher library's entry points, which the program binds by name once it has loaded the library.
#include "buildinfo/vn_export.hpp"
#include "launcher/LauncherEntry.hpp"
#include "launcher/StartedFrom.hpp"
#include "launcher/pyhostMain.hpp"

// Named as kLauncherEntry says.
extern "C" VN_EXPORT int pyhost_launcher_start(int argc, char** argv, const char* installationProgram)
{
    launcher::setInstallationProgram(installationProgram != nullptr ? installationProgram : "");
    return launcher::pyhostMain(argc, argv);
}

// Named as kEarlierLauncherEntry says.
extern "C" VN_EXPORT int pyhost_launcher_main(int argc, char** argv)
{
    return pyhost_launcher_start(argc, argv, nullptr);
}

// The launcher library's entry point, which the program binds by name once it has loaded the library.
#include "buildinfo/vn_export.hpp"
#include "launcher/LauncherEntry.hpp"
#include "launcher/pyhostMain.hpp"

// Named as kLauncherEntry says.
extern "C" VN_EXPORT int pyhost_launcher_main(int argc, char** argv)
{
    return launcher::pyhostMain(argc, argv);
}

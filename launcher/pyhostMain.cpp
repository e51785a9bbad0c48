#include "launcher/pyhostMain.hpp"

#include "launcher/StartupOptionScan.hpp"
#include "launcher/reportFailures.hpp"
#include "launcher/run_main.hpp"
#include "launcher/to_ustring_array.hpp"
#include "platform/dxruntime/dxl/dxlRuntime.hpp"
#include "platform/dxruntime/i18n/InstallPath.hpp"
#include "platform/dxruntime/i18n/MessageCatalog.hpp"

#include <cstdio>

namespace launcher {

int pyhostMain(int argc, char** argv)
{
    // A failure anywhere in start-up (the option conversion, the runtime's set-up) ends the program
    // with its report and -1, as a failure inside run_main does.
    return reportFailures([&] {
        if (!fl::i18n::MessageCatalog::MessageCatalogInit(fl::filesystem::get_install_path())) {
            std::fputs("Program failed to initialize.\n", stderr);
            return -1;
        }

        StartupOptionScan scan(argc, argv);

        dxlSetupRuntimeEnvironment();
        dxlSetDvmState(3, nullptr);

        if (scan.options().empty()) {
            dxlInitializeApplicationImpl({});
            return dxlRunMain(&run_main, argc, const_cast<const char**>(argv));
        }
        dxlInitializeApplicationImpl(foundation::msg_svc::i18n::to_ustring_array(scan.options()));
        return dxlRunMain(&run_main, scan.argumentCount(), scan.arguments());
    });
}

} // namespace launcher

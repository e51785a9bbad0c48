// Entry point of pyhost.
#include "launcher/program/LauncherLocation.hpp"

int main(int argc, char** argv)
{
    // VN_RECORDED_INSTALLATION: the installation the program was built for, set by the build.
    return launcher::runLauncher(argc, argv, VN_RECORDED_INSTALLATION);
}

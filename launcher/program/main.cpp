// Entry point of pyhost.
#include "launcher/program/LauncherLocation.hpp"

int main(int argc, char** argv)
{
    return launcher::runLauncher(argc, argv);
}

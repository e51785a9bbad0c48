// Entry point of pyhost.
#include "launcher/pyhostMain.hpp"

int main(int argc, char** argv)
{
    return launcher::pyhostMain(argc, argv);
}

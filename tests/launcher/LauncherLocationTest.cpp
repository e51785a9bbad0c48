// How the program reads a virtual environment's pyvenv.cfg for the installation it came from.
#include "launcher/program/LauncherLocation.hpp"

#include <gtest/gtest.h>

namespace {

TEST(PyvenvHome, ReadsTheFirstHomeKeyAsPython3Does)
{
    struct Case {
        const char* text;
        const char* home;
    };
    const Case cases[] = {
        {"home = /usr/bin\ninclude-system-site-packages = false\n", "/usr/bin"},
        {"version = 3.11\r\nHome=\t/opt/x y/bin \r\n", "/opt/x y/bin"},
        {"home = /first\nhome = /second\n", "/first"},
        {"homes = /no\nhome /no\n", ""},
        {"home =\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(launcher::pyvenvHome(c.text), c.home);
    }
}

} // namespace

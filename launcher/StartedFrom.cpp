/*
 * Keeps one path for the whole process behind a setter and a getter; it is empty until set.
 */
#include "launcher/StartedFrom.hpp"

#include <utility>

namespace launcher {

namespace {

std::string& storedInstallationProgram()
{
    // Local to the function, so it is built on first use, whatever the order of static
    // initialisation.
    static std::string path;
    return path;
}

} // namespace

void setInstallationProgram(std::string path)
{
    storedInstallationProgram() = std::move(path);
}

const std::string& installationProgram()
{
    return storedInstallationProgram();
}

} // namespace launcher

#pragma once
// The connector's administration service: named commands that an administrator (or the desktop,
// through the host's gateways) lists and runs with text arguments; each answers with a text.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"

#include <string>
#include <vector>

namespace connector::administration {

struct Command {
    std::string name;
    std::string description;
};

class VN_EXPORT Administration {
public:
    // Its identifier in the micro-services framework.
    static constexpr const char* serviceInterfaceId = "connector.administration.Administration/1.0";

    Administration() = default;
    Administration(const Administration&) = delete;
    Administration& operator=(const Administration&) = delete;
    virtual ~Administration();

    // Runs the command name with arguments; the future carries its answer or its failure.
    virtual Future<std::string> executeCommand(const std::string& name, const std::vector<std::string>& arguments) = 0;
    // The commands, in the order they were added.
    virtual Future<std::vector<Command>> listCommands() = 0;
};

} // namespace connector::administration

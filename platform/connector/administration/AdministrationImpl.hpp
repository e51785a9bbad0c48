#pragma once
// The administration service of the connector: a table of commands, each a function of its text
// arguments. A command that is not in the table fails with "Unknown command: " and its name; a
// command's exception fails its future.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/administration/Administration.hpp"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace connector::administration {

class VN_EXPORT AdministrationImpl final : public Administration {
public:
    using Handler = std::function<std::string(const std::vector<std::string>&)>;

    AdministrationImpl();
    ~AdministrationImpl() override;

    Future<std::string> executeCommand(const std::string& name, const std::vector<std::string>& arguments) override;
    Future<std::vector<Command>> listCommands() override;

    // Adds a command, or replaces the one of the same name (which keeps its place).
    void addCommand(Command command, Handler handler);
    void removeCommand(const std::string& name);

private:
    struct Entry {
        Command command;
        Handler handler;
    };

    mutable std::mutex mutex;
    std::vector<Entry> commands;
};

} // namespace connector::administration

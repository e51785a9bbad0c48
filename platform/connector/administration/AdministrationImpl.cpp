/*
 * Keeps commands in a vector in the order they were added and runs them by name on the caller's
 * thread. One mutex guards the table, and the returned futures are already resolved. An unknown
 * name or an exception from a handler comes back as a failed future instead of being thrown.
 */
#include "platform/connector/administration/AdministrationImpl.hpp"

#include "platform/connector/standin/ConstructionLog.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

namespace connector::administration {

Administration::~Administration() = default;

AdministrationImpl::AdministrationImpl()
{
    standin::ConstructionLog::record({"connector::administration::AdministrationImpl", {}});
}

AdministrationImpl::~AdministrationImpl() = default;

Future<std::string> AdministrationImpl::executeCommand(const std::string& name,
                                                       const std::vector<std::string>& arguments)
{
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = std::find_if(commands.begin(), commands.end(),
                                  [&](const Entry& entry) { return entry.command.name == name; });
        if (found == commands.end()) {
            return makeFailedFuture<std::string>(std::invalid_argument("Unknown command: " + name));
        }
        // The copy keeps the handler alive if the command is removed or replaced while it runs;
        // that run finishes with the old handler.
        handler = found->handler;
    }
    // The command runs without the table's lock: it may add or remove commands.
    try {
        // The handler runs before the future is made, so its exception lands in the catch below,
        // as does the one an empty handler throws when called.
        return makeReadyFuture(handler(arguments));
    } catch (...) {
        return makeFailedFuture<std::string>(std::current_exception());
    }
}

Future<std::vector<Command>> AdministrationImpl::listCommands()
{
    std::vector<Command> listed;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& entry : commands) {
            listed.push_back(entry.command);
        }
    }
    return makeReadyFuture(std::move(listed));
}

void AdministrationImpl::addCommand(Command command, Handler handler)
{
    std::lock_guard<std::mutex> lock(mutex);
    auto found = std::find_if(commands.begin(), commands.end(),
                              [&](const Entry& entry) { return entry.command.name == command.name; });
    // Names stay unique because a match is overwritten in place: adding a, b and then a again
    // leaves a, b, with a's new handler. The search must come before the move, since it reads
    // command.name.
    if (found != commands.end()) {
        *found = {std::move(command), std::move(handler)};
    } else {
        commands.push_back({std::move(command), std::move(handler)});
    }
}

void AdministrationImpl::removeCommand(const std::string& name)
{
    std::lock_guard<std::mutex> lock(mutex);
    // The remaining commands keep their order; an unknown name gives an empty range and erases
    // nothing.
    commands.erase(std::remove_if(commands.begin(), commands.end(),
                                  [&](const Entry& entry) { return entry.command.name == name; }),
                   commands.end());
}

} // namespace connector::administration

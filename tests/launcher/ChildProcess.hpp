#pragma once
// Runs a program as a child process and collects its exit status and output.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace launcher::testing {

struct ChildResult {
    // The exit status (0..255); 1000 + the signal number when a signal ended it.
    int status = -1;
    std::string out;
    std::string err;
};

struct ChildProcess {
    std::filesystem::path program;
    // argv, the program name included.
    std::vector<std::string> arguments;
    // Changes to this process's environment: a value sets the variable, nullopt removes it.
    std::map<std::string, std::optional<std::string>> environment;
    std::filesystem::path workingDirectory;
    std::string input;

    // Throws std::runtime_error when the program cannot be started.
    ChildResult run() const;
};

} // namespace launcher::testing

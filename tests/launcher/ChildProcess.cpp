/*
 * Starts a program with its three standard streams on files in a new scratch folder, waits for it
 * to end and reads the files back. With files instead of pipes, the child can write any amount
 * while the parent only waits. The input is therefore written in full before the start, and the
 * output is read only after the wait.
 */
#include "tests/launcher/ChildProcess.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace launcher::testing {

namespace {

std::string slurp(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// With A=0 and B=2 inherited, the changes A to "1" and B to nullopt give just A=1.
std::vector<std::string> mergedEnvironment(const std::map<std::string, std::optional<std::string>>& changes)
{
    std::map<std::string, std::string> variables;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        // Splits at the first equals sign, so X=a=b keeps the value a=b. An entry without one is
        // dropped.
        const auto eq = entry.find('=');
        if (eq != std::string::npos) {
            variables[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            variables[name] = *value;
        } else {
            variables.erase(name);
        }
    }
    std::vector<std::string> out;
    for (const auto& [name, value] : variables) {
        out.push_back(name + "=" + value);
    }
    return out;
}

// The pointers lead into the strings, so texts must outlive the result and stay unchanged. The
// closing null is how posix_spawn finds the end of the array.
std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> out;
    for (auto& text : texts) {
        out.push_back(text.data());
    }
    out.push_back(nullptr);
    return out;
}

} // namespace

ChildResult ChildProcess::run() const
{
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/vn-child-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
    }
    const std::filesystem::path scratch(pattern);
    const auto inPath = scratch / "in";
    const auto outPath = scratch / "out";
    const auto errPath = scratch / "err";
    // The temporary stream closes at the end of this statement, so the input is on disk before the
    // child opens it.
    std::ofstream(inPath, std::ios::binary) << input;

    std::vector<std::string> argv = arguments;
    std::vector<std::string> envp = mergedEnvironment(environment);
    auto argvPointers = pointersTo(argv);
    auto envpPointers = pointersTo(envp);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!workingDirectory.empty()) {
        // File actions run in the order added, so the streams are already open when the folder
        // changes.
        posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    }
    pid_t pid = 0;
    // The program is taken as a path, with no search through PATH. The error is the return value,
    // not errno.
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argvPointers.data(), envpPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        std::filesystem::remove_all(scratch);
        throw std::runtime_error("cannot start " + program.string() + ": " + std::strerror(rc));
    }
    int wstatus = 0;
    // A signal to this process can interrupt the wait, which is then simply repeated.
    while (::waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }

    ChildResult result;
    // An exit with 3 gives 3 and an end by signal 9 gives 1009, so the two ranges cannot meet.
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 1000 + WTERMSIG(wstatus);
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    std::filesystem::remove_all(scratch);
    return result;
}

} // namespace launcher::testing

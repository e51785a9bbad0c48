/*
 * Finds the launcher library for the running program, loads it and passes control to its entry
 * point. runLauncher takes the program's directory from /proc/self/exe, findLauncherLibrary turns
 * it into a library path by checking which candidate exists, and dlopen and dlsym lead to the
 * entry. The file helpers report trouble as an empty result, so a candidate that cannot be read
 * just makes the search go on.
 */
#include "launcher/program/LauncherLocation.hpp"

#include "launcher/LauncherEntry.hpp"

#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace launcher {

namespace {

namespace fs = std::filesystem;

// Returns a view into the caller's text, so that text must outlive the result. The carriage return
// counts as space, which lets files with CRLF line ends parse the same way.
std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool isFile(const fs::path& path)
{
    // The error_code overload keeps a missing or inaccessible path from throwing; it is simply no
    // file.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// An existing but empty file gives an empty string, not nullopt, so findLauncherLibrary still
// takes it as the pyvenv.cfg it found.
std::optional<std::string> readFile(const fs::path& path)
{
    if (!isFile(path)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The directory of the running program itself, whatever name or link it was started by: a link to
// the program leads to its installation as the dynamic loader sees it.
fs::path programDirectory()
{
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

} // namespace

std::string pyvenvHome(const std::string& text)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Splits at the first equals sign, so a value may contain more of them: "Home = /a=b"
        // gives the key "home" and the value "/a=b".
        const auto equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        std::string key(trimmed(std::string_view(line).substr(0, equals)));
        for (char& c : key) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        // A "home" line with no value ends the search too and gives an empty result.
        if (key == "home") {
            return std::string(trimmed(std::string_view(line).substr(equals + 1)));
        }
    }
    return {};
}

std::optional<FoundLauncher> findLauncherLibrary(const fs::path& programDir, const fs::path& recordedInstallation)
{
    if (!programDir.empty()) {
        // A program in /opt/p/bin looks for /opt/p/lib/libpyhost_launcher.so. The program is then
        // the installation's own, so no other program is reported.
        if (const fs::path beside = programDir.parent_path() / "lib" / kLauncherLibrary; isFile(beside)) {
            return FoundLauncher{beside, {}};
        }
        for (const fs::path& folder : {programDir, programDir.parent_path()}) {
            const std::optional<std::string> config = readFile(folder / "pyvenv.cfg");
            if (!config) {
                continue;
            }
            // python3 reads only the first pyvenv.cfg it finds; so does the program.
            const std::string home = pyvenvHome(*config);
            if (!home.empty()) {
                // The key names the folder of the programs, so "home = /opt/p/bin" leads to the
                // installation /opt/p.
                const fs::path installation = fs::path(home).parent_path();
                if (const fs::path library = installation / "lib" / kLauncherLibrary; isFile(library)) {
                    fs::path program = installation / "bin" / kProgramName;
                    return FoundLauncher{library, isFile(program) ? std::move(program) : fs::path()};
                }
            }
            // Reached when the file that was read led to no library; the search leaves the loop
            // and goes on to the recorded installation.
            break;
        }
    }
    if (!recordedInstallation.empty()) {
        if (const fs::path library = recordedInstallation / "lib" / kLauncherLibrary; isFile(library)) {
            return FoundLauncher{library, {}};
        }
    }
    return std::nullopt;
}

int runLauncher(int argc, char** argv, const fs::path& recordedInstallation)
{
    const fs::path programDir = programDirectory();
    const std::optional<FoundLauncher> found = findLauncherLibrary(programDir, recordedInstallation);
    const char* reason = nullptr;
    // Declared outside the branch because reason points into it until the message is printed.
    std::string missing;
    void* handle = nullptr;
    if (!found) {
        missing = "no " + std::string(kLauncherLibrary) + " in " + (programDir.parent_path() / "lib").string() +
                  ", in the installation a pyvenv.cfg beside the program names, or in " +
                  (recordedInstallation / "lib").string();
        reason = missing.c_str();
    } else {
        // Global, so that the interpreter's extension modules find the interpreter's symbols as they
        // do in python3, where the program holds them.
        handle = dlopen(found->library.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (handle == nullptr) {
            reason = dlerror();
        }
    }
    if (handle != nullptr) {
        // The cast is only right while the library's function has exactly the signature of
        // LauncherEntry; dlsym checks the name alone.
        if (auto entry = reinterpret_cast<LauncherEntry>(dlsym(handle, kLauncherEntry))) {
            // The library stays loaded for the life of the process: the interpreter's exit handlers
            // run in it.
            const std::string& program = found->installationProgram.native();
            // The path belongs to found, which lives until the entry returns. Null tells the
            // launcher that the interpreter's own answer stands.
            return entry(argc, argv, program.empty() ? nullptr : program.c_str());
        }
        reason = dlerror();
    }
    std::fprintf(stderr, "%s\nProgram failed to initialize.\n", reason != nullptr ? reason : "no launcher");
    return -1;
}

} // namespace launcher

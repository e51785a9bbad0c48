/*
 * Gives a test its own directory on disk, with helpers to write and read files and to run shell
 * commands. The class owns the directory from construction to destruction, while the free
 * functions take whatever path or command they are given, so a test can join a name onto the
 * folder and pass the result on. Failing to create, write, read or start something throws
 * std::runtime_error.
 */
#pragma once
// A fresh folder for one test, removed with everything in it when the test ends.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>

namespace vntest {

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vn-test-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so pattern has to be writable and
        // names the real folder only after this call.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        mPath = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        // The error_code overload reports file system errors without throwing, since an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(mPath, ec);
    }
    // A copy would remove the same folder when it goes, taking it from the object still in use.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return mPath; }
    std::filesystem::path operator/(std::string_view name) const { return mPath / name; }

    // Every path below the folder, relative to it (folders end in "/"; links are not followed).
    std::set<std::string> listing() const
    {
        std::set<std::string> names;
        for (auto it = std::filesystem::recursive_directory_iterator(mPath);
             it != std::filesystem::recursive_directory_iterator(); ++it) {
            std::string name = std::filesystem::relative(it->path(), mPath).string();
            // is_directory follows links, so a link to a folder would get the slash without the
            // second test.
            if (it->is_directory() && !it->is_symlink()) {
                name += "/";
            }
            names.insert(name);
        }
        return names;
    }

private:
    std::filesystem::path mPath;
};

inline void writeFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open ends up here too, because writing to an unopened stream sets its error state.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

inline std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a shell command and answers its standard output (and its exit status through `status`).
inline std::string runCommand(const std::string& command, int* status = nullptr)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run " + command);
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, n);
    }
    // This is a wait status, not the bare exit code: on Linux a command that exits with 1 gives
    // 256.
    const int rc = ::pclose(pipe);
    if (status != nullptr) {
        *status = rc;
    }
    return output;
}

} // namespace vntest

// The generator refuses malformed tables with a message naming the problem.
#include "tests/support/BuildFolders.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Runs the Python message generator as a child process on small tables and judges it by its exit
// status and printed text. Each run writes a table into a temporary folder, starts the generator,
// collects its output and deletes the table again. Malformed tables come first, then one good
// table whose two output files must exist.
struct GeneratorRun {
    int status;
    std::string output;
};

GeneratorRun generate(const std::filesystem::path& dir, const std::string& fileName, const std::string& table)
{
    const auto tablePath = dir / fileName;
    // The unnamed stream is destroyed at the end of this statement, so the table is flushed and
    // closed before the generator reads it.
    std::ofstream(tablePath) << table;
    // The pipe carries only standard output, so 2>&1 is needed to catch complaints printed to
    // standard error.
    const std::string command = std::string(VN_PYTHON) + " " + (std::filesystem::path(vntest::sourceDir()) / "messages" / "generate_messages.py").string() +
                                " --headers " + (dir / "h").string() + " --catalogues " + (dir / "c").string() + " '" +
                                tablePath.string() + "' 2>&1";
    // The status stays -1 if the pipe cannot be opened, which also counts as nonzero, but the
    // empty output then fails the search for the complaint.
    GeneratorRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 256> buffer{};
    // A line longer than 255 characters arrives in several pieces, which appending joins again.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.output += buffer.data();
    }
    // Waits for the child to end, so the table is not removed while still in use. The result is a
    // wait status rather than the plain exit code, so compare it only with zero.
    run.status = pclose(pipe);
    std::filesystem::remove(tablePath);
    return run;
}

} // namespace

TEST(GenerateMessages, RefusesMalformedTables)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("vn-generate-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);

    struct Case {
        const char* fileName;
        const char* table;
        const char* complaint;
    };
    // The file name is part of the input: "catalogue Vn:b" is refused because it sits in Vn.a.def.
    // Keys must also stay distinct as class names, and K-1 and K_1 both become K_1.
    const Case cases[] = {
        {"Vn.a.def", "catalogue Vn:a\nK(int, float)\n", "unknown argument kind 'float'"},
        {"Vn.a.def", "catalogue Vn:a\nK(int) = {1} and {2}\n", "hole {2} but K has 1 argument(s)"},
        {"Vn.a.def", "catalogue Vn:b\nK\n", "does not match the file name"},
        {"Vn.a.def", "K\n", "the first line names the catalogue"},
        {"Vn.a.def", "catalogue Vn:a\nK-1\nK_1\n", "gives the class name K_1"},
        {"Vn.a.def", "catalogue Vn:a\nK = bad \\q escape\n", "unknown escape"},
        {"Vna.def", "catalogue Vna\nK\n", "<Product>.<component>.def"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const GeneratorRun run = generate(dir, c.fileName, c.table);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(c.complaint), std::string::npos) << run.output;
    }

    // Holes count from 1 and may appear in any order, here {2} before {1}.
    const GeneratorRun good = generate(dir, "Vn.a.def", "catalogue Vn:a\nK(int, u16) = {2}: {1}\n");
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "h" / "Vn" / "a.hpp"));
    EXPECT_TRUE(std::filesystem::exists(dir / "c" / "Vn.a.msgs"));
    std::filesystem::remove_all(dir);
}

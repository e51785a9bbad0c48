#pragma once
// The one argument of a seed writer: the folder its seeds go to, made when missing.

#include <cstdio>
#include <filesystem>
#include <optional>

namespace vnfuzz {

// The folder, or nothing (after the usage line) when the program was not given exactly one.
inline std::optional<std::filesystem::path> seedFolder(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return std::nullopt;
    }
    std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    return folder;
}

// A seed writer's whole run: its seeds go to the one folder it is given; 2 when it is not given one.
template <class Write>
int runSeedWriter(int argc, char** argv, Write&& write)
{
    const std::optional<std::filesystem::path> folder = seedFolder(argc, argv);
    if (!folder) {
        return 2;
    }
    write(*folder);
    return 0;
}

} // namespace vnfuzz

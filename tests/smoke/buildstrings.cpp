// Loads each named library with dlopen and prints its three build strings:
//   buildstrings [--expect N] <lib-dir> <entry>...
// An entry is a library's name (found as <lib-dir>/lib<name>.so) or its path below the root that
// holds <lib-dir> ("bin/.../lib<name>.so"); for a path, the library's relative-path string must
// be that path. Fails when a library does not load, a string is missing or empty, a version is not
// a dotted four-part number, a relative path differs, or the number of libraries differs from N.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

const char* lookup(void* lib, const std::string& name, const std::string& what, bool& ok)
{
    auto* text = static_cast<const char*>(dlsym(lib, (name + "_" + what).c_str()));
    if (text == nullptr || *text == '\0') {
        std::fprintf(stderr, "%s: no %s_%s\n", name.c_str(), name.c_str(), what.c_str());
        ok = false;
        return "";
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    int argi = 1;
    long expected = -1;
    if (argi + 1 < argc && std::strcmp(argv[argi], "--expect") == 0) {
        expected = std::strtol(argv[argi + 1], nullptr, 10);
        argi += 2;
    }
    if (argi >= argc) {
        std::fprintf(stderr, "usage: %s [--expect N] <lib-dir> <entry>...\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[argi++];
    std::filesystem::path libDir(dir);
    if (!libDir.has_filename()) {
        libDir = libDir.parent_path();
    }
    const std::filesystem::path root = libDir.has_parent_path() ? libDir.parent_path() : std::filesystem::path(".");
    const std::vector<std::string> entries(argv + argi, argv + argc);
    const std::regex version("^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$");
    const std::regex libraryFile("^(.*/)?lib([^/]+)\\.so$");

    bool ok = true;
    for (const auto& entry : entries) {
        const bool byPath = entry.find('/') != std::string::npos;
        std::smatch parts;
        if (byPath && !std::regex_match(entry, parts, libraryFile)) {
            std::fprintf(stderr, "%s: not a path to lib<name>.so\n", entry.c_str());
            ok = false;
            continue;
        }
        const std::string name = byPath ? parts[2].str() : entry;
        const std::string path = byPath ? (root / entry).string() : dir + "/lib" + name + ".so";
        void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), dlerror());
            ok = false;
            continue;
        }
        const char* v = lookup(lib, name, "version", ok);
        const char* d = lookup(lib, name, "build_date", ok);
        const char* p = lookup(lib, name, "relative_path", ok);
        if (byPath && *p != '\0' && entry != p) {
            std::fprintf(stderr, "%s: relative path \"%s\" is not where it lies: %s\n", name.c_str(), p, entry.c_str());
            ok = false;
        }
        if (*v != '\0' && !std::regex_match(v, version)) {
            std::fprintf(stderr, "%s: version \"%s\" is not a dotted four-part number\n", name.c_str(), v);
            ok = false;
        }
        std::printf("%s_version=%s\n%s_build_date=%s\n%s_relative_path=%s\n",
                    name.c_str(), v, name.c_str(), d, name.c_str(), p);
        dlclose(lib);
    }
    if (expected >= 0 && static_cast<long>(entries.size()) != expected) {
        std::fprintf(stderr, "expected %ld libraries, got %zu\n", expected, entries.size());
        ok = false;
    }
    return ok ? 0 : 1;
}

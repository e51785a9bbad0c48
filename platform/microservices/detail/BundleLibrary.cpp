/*
 * Turns library files into installed bundles. installBundles picks the files, the manifest readers
 * take JSON text from a ZIP archive embedded in an ELF section, and installLibrary loads the
 * library and stores its entry points in a bundle record. The manifest is read from the file
 * before dlopen, so a library without one is not loaded here. For the manifest readers an empty
 * optional means that no resource section could be read, while an exception means that its
 * contents are unusable.
 */
#include "platform/microservices/detail/BundleLibrary.hpp"

#include "platform/microservices/detail/BundleRecord.hpp"
#include "platform/microservices/detail/FrameworkCore.hpp"

#include <dlfcn.h>
#include <elf.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace us::detail {

namespace {

constexpr const char* resourceSection = ".us_resources";

// Succeeds when the full count was read. A short read leaves the stream in a failed state, so
// callers give up at the first false. T must be a plain type, as its bytes are overwritten
// directly.
template <class T>
bool readAt(std::ifstream& file, std::uint64_t offset, T* into, std::size_t count = 1)
{
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(sizeof(T) * count));
    return static_cast<std::size_t>(file.gcount()) == sizeof(T) * count;
}

// The bytes of the named section of a 64-bit ELF file; nothing when there is no such section.
std::optional<std::vector<char>> sectionOf(const std::string& path, const std::string& name)
{
    std::ifstream file(path, std::ios::binary);
    Elf64_Ehdr header{};
    // The entry size has to equal Elf64_Shdr because the section table is read below as one array,
    // and the name table's index must lie inside that array.
    if (!file || !readAt(file, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr) ||
        header.e_shstrndx >= header.e_shnum) {
        return std::nullopt;
    }
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!readAt(file, header.e_shoff, sections.data(), sections.size())) {
        return std::nullopt;
    }
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    // The extra zero byte ends the last name even if the table in the file does not, which keeps
    // the string comparison inside the buffer.
    std::vector<char> table(names.sh_size + 1, '\0');
    if (!readAt(file, names.sh_offset, table.data(), names.sh_size)) {
        return std::nullopt;
    }
    for (const auto& section : sections) {
        // sh_name is an offset into the name table: if the table holds a zero byte, ".text", a
        // zero byte and ".us_resources", offset 7 selects ".us_resources".
        if (section.sh_name >= names.sh_size || name != &table[section.sh_name]) {
            continue;
        }
        std::vector<char> bytes(section.sh_size);
        // A SHT_NOBITS section takes up no space in the file, so there are no bytes to return.
        if (section.sh_type == SHT_NOBITS || !readAt(file, section.sh_offset, bytes.data(), bytes.size())) {
            return std::nullopt;
        }
        return bytes;
    }
    return std::nullopt;
}

// The text of the first "<folder>/manifest.json" in the ZIP archive held by bytes.
std::string manifestText(const std::vector<char>& bytes, const std::string& path)
{
    const std::string invalid = "Invalid bundle resources in " + path;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads it in place, so bytes must stay alive
    // until zip_close.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        zip_error_fini(&error);
        throw std::runtime_error(invalid);
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (archive == nullptr) {
        // Opening takes over the source when it succeeds; after a failure it still has to be freed
        // here.
        zip_source_free(source);
        throw std::runtime_error(invalid);
    }
    std::string text;
    bool found = false;
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < entries && !found; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0 ||
            (stat.valid & ZIP_STAT_SIZE) == 0) {
            continue;
        }
        const std::string entry = stat.name;
        const auto slash = entry.find('/');
        // Exactly one folder level is accepted: "main/manifest.json" matches, "manifest.json" and
        // "a/b/manifest.json" do not.
        if (slash == std::string::npos || slash == 0 || entry.substr(slash + 1) != "manifest.json") {
            continue;
        }
        zip_file_t* member = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (member == nullptr) {
            break;
        }
        text.resize(stat.size);
        const zip_int64_t read = zip_fread(member, text.data(), stat.size);
        zip_fclose(member);
        // A short read or an error result of -1 leaves found false, and the search moves on to the
        // next entry.
        found = read == static_cast<zip_int64_t>(stat.size);
    }
    zip_close(archive);
    if (!found) {
        throw std::runtime_error("No bundle manifest in " + path);
    }
    return text;
}

void* symbol(void* library, const std::string& name)
{
    return dlsym(library, name.c_str());
}

std::shared_ptr<BundleRecord> installLibrary(FrameworkCore& core, const std::string& path, const nlohmann::json& manifest)
{
    // The path identifies a library, so installing it again returns the existing record without a
    // second load.
    if (auto existing = core.bundleAt(path)) {
        return existing;
    }
    // RTLD_NOW makes unresolved symbols fail here and not at a later call; RTLD_LOCAL keeps the
    // bundle's symbols from resolving those of other libraries.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        throw std::runtime_error("Cannot load bundle " + path + ": " + dlerror());
    }
    const std::string name = manifest.at("bundle.name").get<std::string>();
    auto bundle = core.addBundle(name, path);
    // The bundle name is part of the symbol: "demo" gives "_us_bundle_activator_instance_demo".
    // dlsym returns null for a missing symbol, so either field may end up null.
    bundle->activatorInstance =
        reinterpret_cast<BundleRecord::ActivatorInstance>(symbol(library, "_us_bundle_activator_instance_" + name));
    bundle->contextSetter =
        reinterpret_cast<BundleRecord::ContextSetter>(symbol(library, "_us_set_bundle_context_instance_" + name));
    return bundle;
}

} // namespace

std::optional<std::string> readBundleManifestText(const std::string& path)
{
    auto resources = sectionOf(path, resourceSection);
    if (!resources) {
        return std::nullopt;
    }
    return manifestText(*resources, path);
}

std::optional<nlohmann::json> readBundleManifest(const std::string& path)
{
    auto text = readBundleManifestText(path);
    if (!text) {
        return std::nullopt;
    }
    nlohmann::json manifest;
    try {
        manifest = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error("Invalid bundle manifest in " + path);
    }
    // On JSON that is not an object, find gives end(), so an array or a number is rejected below
    // too. installLibrary relies on the name being a non-empty string.
    const auto name = manifest.find("bundle.name");
    if (!manifest.is_object() || name == manifest.end() || !name->is_string() || name->get<std::string>().empty()) {
        throw std::runtime_error("Invalid bundle manifest in " + path);
    }
    return manifest;
}

std::vector<std::shared_ptr<BundleRecord>> installBundles(FrameworkCore& core, const std::string& location)
{
    namespace fs = std::filesystem;
    std::vector<std::shared_ptr<BundleRecord>> installed;
    if (fs::is_directory(location)) {
        std::vector<fs::path> libraries;
        for (const auto& entry : fs::recursive_directory_iterator(location)) {
            // The last extension decides: "libdemo.so" is taken, "libdemo.so.1" has the extension
            // ".1" and is passed over.
            if (entry.is_regular_file() && entry.path().extension() == ".so") {
                libraries.push_back(entry.path());
            }
        }
        // Directory iteration has no specified order; sorting makes the install order repeatable.
        std::sort(libraries.begin(), libraries.end());
        for (const auto& library : libraries) {
            // One spelling per path lets bundleAt recognise a library: from /opt,
            // "x/../plugins/a.so" becomes "/opt/plugins/a.so".
            const std::string path = fs::absolute(library).lexically_normal().string();
            if (auto manifest = readBundleManifest(path)) {
                installed.push_back(installLibrary(core, path, *manifest));
            }
        }
        return installed;
    }
    if (!fs::is_regular_file(location)) {
        throw std::invalid_argument("No bundle at " + location);
    }
    const std::string path = fs::absolute(location).lexically_normal().string();
    auto manifest = readBundleManifest(path);
    // A file named directly must be a bundle, whereas the folder scan above skips libraries
    // without a manifest.
    if (!manifest) {
        throw std::invalid_argument("No bundle manifest in " + path);
    }
    installed.push_back(installLibrary(core, path, *manifest));
    return installed;
}

} // namespace us::detail

/*
 * Finds the file behind a model name, takes model file names apart and reads modification times.
 * ResolveName reduces its input to the model name, asks the open diagrams where the type allows
 * it, and then walks the search path in order until a folder has a match. The search path, the
 * time source and the recorded notifications are shared by the whole process under one mutex; the
 * two counters are atomic and need no lock. The remaining functions work on their arguments alone,
 * apart from the autosave test, which asks the file system.
 */
#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"

#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramSet.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <mutex>

namespace {

// Guards the three function-local objects below. It is not recursive, so code that holds it must
// not call another function here that locks it; the functions hold it only to copy, swap or change
// the data.
std::mutex gMutex;

std::vector<std::vector<std::u16string>>& notifications()
{
    static std::vector<std::vector<std::u16string>> record;
    return record;
}

std::vector<std::filesystem::path>& searchPath()
{
    static std::vector<std::filesystem::path> folders;
    return folders;
}

vnsFileNameUtils::FileTimeSource& fileTimeSource()
{
    static vnsFileNameUtils::FileTimeSource source;
    return source;
}

std::atomic<long> gFileTimeReads{0};
std::atomic<long> gResolveCount{0};

// An empty name or a file whose time cannot be read gives a default value, not an exception. The
// ticks count from the file clock's own epoch, which the standard leaves open, so they are not
// Unix times.
vnsFileMTimeType fileSystemTime(const vnsvString& fileName)
{
    if (fileName.empty()) {
        return {};
    }
    std::error_code error;
    const auto time = std::filesystem::last_write_time(fl::i18n::to_string(fileName.ustring()), error);
    if (error) {
        return {};
    }
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
    return {static_cast<std::uint64_t>(ticks), true};
}

} // namespace

void vnsFileNameUtils::NotifyPathManager(const vnsvString& fileName)
{
    std::lock_guard lock(gMutex);
    notifications().push_back({fileName.ustring()});
}

// A batch is kept as one record, even when it is empty, whereas the overload for a single name
// adds a record with one entry. The names are converted before the lock is taken.
void vnsFileNameUtils::NotifyPathManager(const std::vector<fl::filesystem::path>& files)
{
    std::vector<std::u16string> names;
    for (const fl::filesystem::path& p : files) {
        names.push_back(p.ustring());
    }
    std::lock_guard lock(gMutex);
    notifications().push_back(std::move(names));
}

std::vector<std::vector<std::u16string>> vnsFileNameUtils::recordedNotifications()
{
    std::lock_guard lock(gMutex);
    return notifications();
}

void vnsFileNameUtils::clearRecordedNotifications()
{
    std::lock_guard lock(gMutex);
    notifications().clear();
}

void vnsFileNameUtils::setSearchPath(std::vector<std::filesystem::path> folders)
{
    std::lock_guard lock(gMutex);
    searchPath() = std::move(folders);
}

// Hands out a copy, so a search that is under way keeps its list of folders when another thread
// sets a new one.
std::vector<std::filesystem::path> vnsFileNameUtils::getSearchPath()
{
    std::lock_guard lock(gMutex);
    return searchPath();
}

namespace {

// Folds only A to Z; other letters have to match exactly.
std::u16string lowered(std::u16string text)
{
    for (char16_t& c : text) {
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    return text;
}

// The first file of the folder named "<name>.vnx" or "<name>.mdl" in any letter case, as it is
// spelt in the folder (empty: none).
vnsvString findIgnoringCase(const std::filesystem::path& folder, const std::u16string& name)
{
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return {};
    }
    for (const std::u16string* ext : {&vnsFileNameUtils::FileExt::getVNX(), &vnsFileNameUtils::FileExt::getMDL()}) {
        const std::u16string wanted = lowered(name + *ext);
        // The folder is read once per extension, so a match for the first extension wins over one
        // for the second wherever the two stand in the listing. The error code ends the loop when
        // the folder cannot be read or advanced; the throwing forms would let that escape from
        // ResolveName.
        for (std::filesystem::directory_iterator entry(folder, error); !error && entry != std::filesystem::directory_iterator();
             entry.increment(error)) {
            // Kept apart from the loop's own error code, so that an entry whose type cannot be
            // read is passed over and does not end the scan.
            std::error_code kind;
            if (entry->is_regular_file(kind) &&
                lowered(fl::i18n::to_ustring(entry->path().filename().string())) == wanted) {
                return vnsvString(fl::i18n::to_ustring(entry->path().string()));
            }
        }
    }
    return {};
}

} // namespace

namespace {

// The folder counts for more than the extension: with foo.mdl in the first folder and foo.vnx in
// the second, the answer is foo.mdl. Within one folder the exact spelling is tried with both
// extensions before letter case is ignored.
vnsvString findModelFile(const std::u16string& name)
{
    for (const std::filesystem::path& folder : vnsFileNameUtils::getSearchPath()) {
        for (const std::u16string* ext : {&vnsFileNameUtils::FileExt::getVNX(), &vnsFileNameUtils::FileExt::getMDL()}) {
            const std::filesystem::path file = folder / fl::i18n::to_string(name + *ext);
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error)) {
                return vnsvString(fl::i18n::to_ustring(file.string()));
            }
        }
        // Model files live on a file system that ignores letter case (as the open diagrams'
        // names do): a file whose name differs only in case is the model's, under its own spelling.
        if (vnsvString found = findIgnoringCase(folder, name); !found.empty()) {
            return found;
        }
    }
    return {};
}

// Goes through folders and extensions in the same order as findModelFile, but tries only the
// spelling given.
vnsvString findProtectedModel(const std::u16string& name)
{
    for (const std::filesystem::path& folder : vnsFileNameUtils::getSearchPath()) {
        for (const std::u16string* ext : {&vnsFileNameUtils::FileExt::getVNXP(), &vnsFileNameUtils::FileExt::getMDLP()}) {
            const std::filesystem::path file = folder / fl::i18n::to_string(name + *ext);
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error)) {
                return vnsvString(fl::i18n::to_ustring(file.string()));
            }
        }
    }
    return {};
}

} // namespace

vnsvString vnsFileNameUtils::ResolveName(const std::u16string& nameOrPath, int type)
{
    // Counted before the early returns, so calls that find nothing are included.
    ++gResolveCount;
    // Only the model-name element is looked up, so that no name reaches outside the folders of the
    // search path.
    const std::u16string name = VNBlockPath(nameOrPath).getModelName();
    if (name.empty()) {
        return {};
    }
    // A model that is open answers with the file it was loaded from: it shadows the search path.
    if (type == RESOLVE_MODEL_FILE || type == RESOLVE_MODEL_OR_PROTECTED) {
        // A diagram without a file name does not end the lookup; the search path is tried next.
        // Requests for protected models alone skip this step, since an open diagram does not
        // answer them.
        if (const VNRootBD* diagram = vnBlockDiagramSet::nameToBlockDiagram(name);
            diagram != nullptr && !diagram->getFileName().empty()) {
            return vnsvString(diagram->getFileName());
        }
    }
    switch (type) {
    case RESOLVE_MODEL_FILE:
        return findModelFile(name);
    case RESOLVE_MODEL_OR_PROTECTED:
        // A protected file is used only when no folder of the search path holds an ordinary one,
        // so a model file in the last folder still wins over a protected file in the first.
        if (vnsvString file = findModelFile(name); !file.empty()) {
            return file;
        }
        return findProtectedModel(name);
    case RESOLVE_PROTECTED_MODEL:
        return findProtectedModel(name);
    default:
        return {};
    }
}

long vnsFileNameUtils::resolveCount() noexcept
{
    return gResolveCount.load();
}

void vnsFileNameUtils::resetResolveCount() noexcept
{
    gResolveCount.store(0);
}

vnsvString vnsFileNameUtils::GetFullModelName(const VNBlockPath& path)
{
    // A path without a model name is answered here and does not add to the resolve count.
    return path.hasModelName() ? ResolveName(path.getModelName(), 0) : vnsvString();
}

vnsFileMTimeType vnsFileNameUtils::GetLastModifiedTime(const vnsvString& fileName)
{
    ++gFileTimeReads;
    FileTimeSource source;
    {
        // The source is copied under the lock and called after its release. A source may thus call
        // setFileTimeSource without blocking itself, and replacing it during a call does not
        // destroy the function that is running.
        std::lock_guard lock(gMutex);
        source = fileTimeSource();
    }
    return source ? source(fileName) : fileSystemTime(fileName);
}

vnsFileNameUtils::FileTimeSource vnsFileNameUtils::setFileTimeSource(FileTimeSource source)
{
    std::lock_guard lock(gMutex);
    // After the swap the parameter holds the previous source, which the caller can pass in again
    // to restore it. An empty source brings back the file system's times.
    std::swap(fileTimeSource(), source);
    return source;
}

long vnsFileNameUtils::fileTimeReads() noexcept
{
    return gFileTimeReads.load();
}

void vnsFileNameUtils::resetFileTimeReads() noexcept
{
    gFileTimeReads.store(0);
}

// Like the other three, returns a reference to a static string; the loops in this code take its
// address, which a returned temporary would not allow.
const std::u16string& vnsFileNameUtils::FileExt::getVNX()
{
    static const std::u16string ext = u".vnx";
    return ext;
}

const std::u16string& vnsFileNameUtils::FileExt::getMDL()
{
    static const std::u16string ext = u".mdl";
    return ext;
}

const std::u16string& vnsFileNameUtils::FileExt::getVNXP()
{
    static const std::u16string ext = u".vnxp";
    return ext;
}

const std::u16string& vnsFileNameUtils::FileExt::getMDLP()
{
    static const std::u16string ext = u".mdlp";
    return ext;
}

bool vnsFileNameUtils::HasExtension(const std::u16string& fileName, const std::u16string& extension)
{
    // The name must be longer than the extension, so ".vnx" alone has none. This also keeps the
    // subtraction below from wrapping.
    if (extension.empty() || fileName.size() <= extension.size()) {
        return false;
    }
    const std::u16string_view tail = std::u16string_view(fileName).substr(fileName.size() - extension.size());
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    return std::equal(tail.begin(), tail.end(), extension.begin(), extension.end(),
                      [&](char16_t a, char16_t b) { return lower(a) == lower(b); });
}

bool vnsFileNameUtils::HasVantricExtension(const std::u16string& fileName, bool includeProtected)
{
    if (HasExtension(fileName, FileExt::getVNX()) || HasExtension(fileName, FileExt::getMDL())) {
        return true;
    }
    return includeProtected && (HasExtension(fileName, FileExt::getVNXP()) || HasExtension(fileName, FileExt::getMDLP()));
}

std::u16string vnsFileNameUtils::RemoveVantricExtensionIfPresent(const std::u16string& fileName)
{
    // Removes at most one extension: "a.mdl.vnx" becomes "a.mdl". None of the four is the ending
    // of another, so their order does not affect the result.
    for (const std::u16string* ext : {&FileExt::getVNX(), &FileExt::getMDL(), &FileExt::getVNXP(), &FileExt::getMDLP()}) {
        if (HasExtension(fileName, *ext)) {
            return fileName.substr(0, fileName.size() - ext->size());
        }
    }
    return fileName;
}

// --- model graphical interface

std::u16string vnsFileNameUtils::GetBlockDiagramName(const std::u16string& fileName, bool stripFolder, bool stripExtension,
                                                     bool onlyValidNames)
{
    std::u16string name = fileName;
    if (stripFolder) {
        const std::size_t slash = name.find_last_of(u"/\\");
        if (slash != std::u16string::npos) {
            name.erase(0, slash + 1);
        }
    }
    if (stripExtension) {
        name = RemoveVantricExtensionIfPresent(name);
    }
    // Checks what the earlier steps have left, so the flags work together: "/m/tank_1.vnx" gives
    // "tank_1" with both strips on, but an empty name when the extension is kept, because of the
    // dot. "2tank" gives an empty name too, as the first character must be a letter.
    if (onlyValidNames) {
        const auto letter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
        const bool valid = !name.empty() && letter(name.front()) &&
                           std::all_of(name.begin(), name.end(), [&](char16_t c) {
                               return letter(c) || (c >= u'0' && c <= u'9') || c == u'_';
                           });
        if (!valid) {
            name.clear();
        }
    }
    return name;
}

// The extension keeps its dot and the folder loses its final slash: "/m/foo.tar.vnx" gives "/m",
// "foo.tar" and ".vnx". The folder argument must not be the same string as path, which is read
// again after folder has been written.
void mpSeparatePathName(const std::u16string& path, std::u16string& folder, std::u16string& name,
                        std::u16string& extension)
{
    const std::size_t slash = path.find_last_of(u"/\\");
    folder = slash == std::u16string::npos ? std::u16string() : path.substr(0, slash);
    const std::u16string file = slash == std::u16string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.find_last_of(u'.');
    // A dot in first place belongs to the name, so ".vnx" is a name without an extension.
    if (dot == std::u16string::npos || dot == 0) {
        name = file;
        extension.clear();
    } else {
        name = file.substr(0, dot);
        extension = file.substr(dot);
    }
}

// --- graphical interface loaders

bool vnsFileNameUtils::IsAutosavePresent(const std::u16string& fileName)
{
    // Without this test an empty name would ask for a file called ".autosave" in the current
    // folder.
    if (fileName.empty()) {
        return false;
    }
    std::u16string autosave = fileName;
    // Appended to the full name, extension included: "m.vnx" looks for "m.vnx.autosave".
    autosave += u".autosave";
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(autosave), error);
}

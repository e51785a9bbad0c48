#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"

#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <atomic>
#include <chrono>
#include <mutex>

namespace {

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

std::vector<std::filesystem::path> vnsFileNameUtils::getSearchPath()
{
    std::lock_guard lock(gMutex);
    return searchPath();
}

vnsvString vnsFileNameUtils::ResolveName(const std::u16string& nameOrPath, int)
{
    const std::u16string name = VNBlockPath(nameOrPath).getModelName();
    if (name.empty()) {
        return {};
    }
    for (const std::filesystem::path& folder : getSearchPath()) {
        for (const char* ext : {".vnx", ".mdl"}) {
            const std::filesystem::path file = folder / (fl::i18n::to_string(name) + ext);
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error)) {
                return vnsvString(fl::i18n::to_ustring(file.string()));
            }
        }
    }
    return {};
}

vnsvString vnsFileNameUtils::GetFullModelName(const VNBlockPath& path)
{
    return path.hasModelName() ? ResolveName(path.getModelName(), 0) : vnsvString();
}

vnsFileMTimeType vnsFileNameUtils::GetLastModifiedTime(const vnsvString& fileName)
{
    ++gFileTimeReads;
    FileTimeSource source;
    {
        std::lock_guard lock(gMutex);
        source = fileTimeSource();
    }
    return source ? source(fileName) : fileSystemTime(fileName);
}

vnsFileNameUtils::FileTimeSource vnsFileNameUtils::setFileTimeSource(FileTimeSource source)
{
    std::lock_guard lock(gMutex);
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

#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"

#include <mutex>

namespace {

std::mutex gMutex;

std::vector<std::vector<std::u16string>>& notifications()
{
    static std::vector<std::vector<std::u16string>> record;
    return record;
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

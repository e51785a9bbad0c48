/*
 * Keeps the broadcast events in one process-wide list, with the mutex held for each access.
 * Readers get a copy made under the lock, so a later broadcast or clear leaves it unchanged.
 */
#include "platform/blockdiagram/links/UISEventDispatcher.hpp"

#include "messages/FileStatics.hpp"

#include <mutex>

namespace {

std::mutex gMutex;

std::vector<std::string>& events()
{
    static std::vector<std::string> list;
    return list;
}

} // namespace

void UISEventDispatcher::broadcastEvent(const std::string& event)
{
    std::lock_guard lock(gMutex);
    events().push_back(event);
}

std::vector<std::string> UISEventDispatcher::broadcastEvents()
{
    std::lock_guard lock(gMutex);
    return events();
}

void UISEventDispatcher::clearBroadcastEvents()
{
    std::lock_guard lock(gMutex);
    events().clear();
}

VN_FILE_STATICS();

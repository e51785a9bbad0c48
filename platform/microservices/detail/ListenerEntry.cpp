/*
 * Runs a listener's callback and lets its removal wait for it. invoke notes its thread in running
 * for the length of the call; retire sets removed, then sleeps until only its own thread's entries
 * are left.
 */
#include "platform/microservices/detail/ListenerEntry.hpp"

#include <algorithm>
#include <utility>

namespace us::detail {

ListenerEntry::ListenerEntry(const BundleRecord* bundle, const void* target, std::string key,
                             std::function<void(const ServiceEvent&)> callback, LdapFilter matching)
    : owner(bundle), receiver(target), memberKey(std::move(key)), filter(std::move(matching)), call(std::move(callback))
{
}

void ListenerEntry::invoke(const ServiceEvent& event)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (removed) {
            return;
        }
        running.push_back(std::this_thread::get_id());
    }
    // Done in a destructor so that a throwing callback is taken out too, or retire would wait
    // forever. One entry goes per call, so nested calls on a thread stay counted.
    struct Returned {
        ListenerEntry& entry;
        ~Returned()
        {
            {
                std::lock_guard<std::mutex> lock(entry.mutex);
                entry.running.erase(std::find(entry.running.begin(), entry.running.end(), std::this_thread::get_id()));
            }
            entry.callsReturned.notify_all();
        }
    } returned{*this};
    call(event);
}

void ListenerEntry::retire()
{
    std::unique_lock<std::mutex> lock(mutex);
    removed = true;
    const std::thread::id self = std::this_thread::get_id();
    callsReturned.wait(lock, [&] {
        return std::all_of(running.begin(), running.end(), [&](std::thread::id id) { return id == self; });
    });
}

} // namespace us::detail

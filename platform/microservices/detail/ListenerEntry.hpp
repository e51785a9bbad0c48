#pragma once
// One service listener. A listener that is removed is never called again once its removal has
// returned: removal waits for the calls already running on other threads (a listener that removes
// itself from inside its call does not wait for that call).

#include "platform/microservices/ServiceEvent.hpp"
#include "platform/microservices/detail/LdapFilter.hpp"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace us::detail {

class BundleRecord;

class ListenerEntry {
public:
    ListenerEntry(const BundleRecord* owner, const void* receiver, std::string memberKey,
                  std::function<void(const ServiceEvent&)> call, LdapFilter filter);

    const BundleRecord* const owner;
    const void* const receiver;
    const std::string memberKey;
    const LdapFilter filter;

    // Calls the listener unless it has been removed.
    void invoke(const ServiceEvent& event);
    // Marks it removed and waits for the calls running elsewhere.
    void retire();

private:
    const std::function<void(const ServiceEvent&)> call;
    std::mutex mutex;
    std::condition_variable callsReturned;
    std::vector<std::thread::id> running;
    bool removed = false;
};

} // namespace us::detail

#pragma once
// Keeps a service registered in the framework exactly while all of its dependencies are: the base
// of the watchers, which are owned through shared pointers; dropping the last one withdraws the
// service.

#include <mutex>

namespace connector::us_common {

class Watcher {
public:
    Watcher() = default;
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;
    virtual ~Watcher() = default;

protected:
    // Held by the decision, so across the registration's start and stop.
    std::recursive_mutex watcherLock;
};

} // namespace connector::us_common

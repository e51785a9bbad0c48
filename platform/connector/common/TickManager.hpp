#pragma once
// The connector's process-wide timer of periodic work. Its instance is made on first use and
// destroyed on request; a later use makes a new one.

#include <cstddef>

namespace connector::common {

class TickManager {
public:
    // The process's instance (made when there is none).
    static TickManager& getInstance();
    // Destroys the instance, if any; harmless when there is none.
    static void destructInstance();

    // How often destructInstance was called, and whether an instance exists (tests).
    static std::size_t destructions();
    static bool hasInstance();

private:
    TickManager() = default;
};

} // namespace connector::common

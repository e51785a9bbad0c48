#pragma once
// Start/stop interface of connector services. The framework calls the two hooks and keeps the running
// flag; a provider answers messages only while the flag is set. The flag starts clear.

#include <atomic>

namespace connector::common {

class Lifecycle {
public:
    Lifecycle() = default;
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;
    virtual ~Lifecycle();

    // Hooks the framework calls when the service starts and stops; nothing to do by default.
    virtual void start() {}
    virtual void stop() {}

    bool isRunning() const noexcept { return running.load(); }

    // Set by the framework around the service's running period (and by tests).
    void setRunning(bool value) noexcept { running.store(value); }

private:
    // Read on delivery threads while the framework changes it.
    std::atomic<bool> running{false};
};

} // namespace connector::common

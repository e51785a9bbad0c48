#pragma once
// A bundle of the framework: the framework's own (id 0), one installed from a library, or one made
// for a consumer that has no library. A bundle has one context for its whole life in the framework.
//
// Starting a library bundle hands its context to the library and runs its activator's Start;
// stopping runs Stop, then unregisters what the bundle left registered and removes its listeners.

#include <memory>
#include <string>

namespace us {

class BundleContext;

namespace detail {
class BundleRecord;
}

class Bundle {
public:
    enum State : int { STATE_INSTALLED = 2, STATE_ACTIVE = 32 };

    Bundle() = default;
    explicit Bundle(std::shared_ptr<detail::BundleRecord> bundle);

    explicit operator bool() const noexcept { return record != nullptr; }

    long GetBundleId() const;
    // The manifest's "bundle.name" (the framework's own is "system_bundle").
    std::string GetSymbolicName() const;
    // The library the bundle was installed from; empty for the others.
    std::string GetLocation() const;
    State GetState() const;
    BundleContext* GetBundleContext() const;

    void Start();
    void Stop();

    friend bool operator==(const Bundle& a, const Bundle& b) noexcept { return a.record == b.record; }

    const std::shared_ptr<detail::BundleRecord>& bundle() const noexcept { return record; }

private:
    std::shared_ptr<detail::BundleRecord> record;
};

} // namespace us

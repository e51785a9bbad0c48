#pragma once
// A bundle as the framework keeps it. Its context lives as long as the record.

#include "platform/microservices/Bundle.hpp"

#include <memory>
#include <mutex>
#include <string>

namespace us {

class BundleActivator;
class BundleContext;

namespace detail {

class FrameworkCore;

class BundleRecord : public std::enable_shared_from_this<BundleRecord> {
public:
    // The library's exports, looked up by the bundle's name; empty for a bundle without library.
    using ActivatorInstance = BundleActivator* (*)();
    using ContextSetter = void (*)(BundleContext*);

    BundleRecord(FrameworkCore& core, long id, std::string name, std::string location);
    BundleRecord(const BundleRecord&) = delete;
    BundleRecord& operator=(const BundleRecord&) = delete;
    ~BundleRecord();

    const long id;
    const std::string name;
    const std::string location;
    FrameworkCore& core;

    ActivatorInstance activatorInstance = nullptr;
    ContextSetter contextSetter = nullptr;

    BundleContext* context() const noexcept { return ownContext.get(); }

    Bundle::State state() const;
    void start();
    void stop();

private:
    std::unique_ptr<BundleContext> ownContext;
    // Serialises start and stop of this bundle.
    mutable std::recursive_mutex lifecycleMutex;
    Bundle::State current = Bundle::STATE_INSTALLED;
};

} // namespace detail
} // namespace us

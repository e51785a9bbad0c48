/*
 * Supplies small services and recorders that keep what happened, in order, for tests to compare
 * afterwards. Listener notes each event as it is delivered, and GreeterFactory logs each get and
 * release as text. Both write under a mutex because calls may come from several threads.
 */
#pragma once
// Interfaces with identifiers, a recording listener and a recording service factory for the tests
// of the framework stand-in.

#include "platform/microservices/BundleContext.hpp"
#include "platform/microservices/ServiceEvent.hpp"
#include "platform/microservices/ServiceFactory.hpp"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace us_test {

struct Greeter {
    // The typed calls file the service under this identifier, which is also what an objectclass
    // filter has to name.
    static constexpr const char* serviceInterfaceId = "test.Greeter/1.0";
    explicit Greeter(std::string text = "hello") : text(std::move(text)) {}
    virtual ~Greeter() = default;
    std::string text;
};

struct Counter {
    static constexpr const char* serviceInterfaceId = "test.Counter/1.0";
    virtual ~Counter() = default;
    int count = 0;
};

// One object offered under both interfaces: each interface's pointer must be its own.
struct Both : Counter, Greeter {
    Both() : Greeter("both") {}
};

// Keeps plain values copied from the event, so a record can be read after its service is gone.
struct RecordedEvent {
    int type;
    long service;
    std::thread::id thread;
};

class Listener {
public:
    void changed(const us::ServiceEvent& event)
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back({event.GetType(), event.GetServiceReference().GetServiceId(), std::this_thread::get_id()});
    }

    std::vector<int> types()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<int> seen;
        for (const auto& event : events) {
            seen.push_back(event.type);
        }
        return seen;
    }

    std::mutex mutex;
    // Tests may read this directly only while no event can arrive; otherwise types() takes a copy
    // under the lock.
    std::vector<RecordedEvent> events;
};

// Makes one Greeter per consuming bundle, named after it, and records every call.
class GreeterFactory : public us::ServiceFactory {
public:
    us::InterfaceMapConstPtr GetService(const us::Bundle& bundle, const us::ServiceRegistrationBase&) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Logged before the failure check, so a get that throws is in the record too.
        calls.push_back("get " + bundle.GetSymbolicName());
        if (!failWith.empty()) {
            throw std::runtime_error(failWith);
        }
        auto map = std::make_shared<us::InterfaceMap>();
        (*map)[Greeter::serviceInterfaceId] = std::make_shared<Greeter>("for " + bundle.GetSymbolicName());
        return map;
    }

    void UngetService(const us::Bundle& bundle, const us::ServiceRegistrationBase&,
                      const us::InterfaceMapConstPtr& service) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The cast back is valid because GetService stored a Greeter pointer under this same
        // identifier.
        auto greeter = std::static_pointer_cast<Greeter>(service->at(Greeter::serviceInterfaceId));
        calls.push_back("unget " + bundle.GetSymbolicName() + " " + greeter->text);
    }

    std::vector<std::string> recorded()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }

    // Non-empty makes the next gets throw with this text. It is written without the lock, so
    // change it only while no other thread is getting the service.
    std::string failWith;

private:
    std::mutex mutex;
    std::vector<std::string> calls;
};

} // namespace us_test

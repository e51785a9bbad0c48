/*
 * Checks what a returned listener removal promises about calls to that listener. In the first test
 * one thread is held inside a delivery while another removes the listener, and the removal must
 * block until the delivery has ended. In the second the listener removes itself from within its
 * own call, where waiting for that call would never end.
 */
#include "platform/microservices/Framework.hpp"
#include "tests/platform/microservices/MicroservicesTestSupport.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using us_test::Greeter;

// A listener whose owner goes right after removing it must not be called once the removal returned.
class SlowListener {
public:
    void changed(const us::ServiceEvent&)
    {
        entered = true;
        while (!release) {
            std::this_thread::yield();
        }
        // Set as the last act of the call, so a removal that returns and finds it false came back
        // too early.
        returned = true;
    }

    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    std::atomic<bool> returned{false};
};

TEST(ServiceListener, RemovalWaitsForAnEventBeingDeliveredElsewhere)
{
    us::Framework framework;
    auto* context = framework.GetBundleContext();
    SlowListener listener;
    context->AddServiceListener(&listener, &SlowListener::changed);
    std::thread registering([&] { context->RegisterService<Greeter>(std::make_shared<Greeter>()); });
    while (!listener.entered) {
        std::this_thread::yield();
    }
    std::atomic<bool> removed{false};
    // A plain bool is enough: the removing thread writes it and the test reads it only after
    // joining that thread.
    bool returnedFirst = false;
    std::thread removing([&] {
        context->RemoveServiceListener(&listener, &SlowListener::changed);
        returnedFirst = listener.returned;
        removed = true;
    });
    // Long enough for a removal that does not wait to return while the call still runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(removed);
    // Must come before the joins, because both threads are waiting, directly or not, for this
    // flag.
    listener.release = true;
    removing.join();
    registering.join();
    EXPECT_TRUE(returnedFirst);
}

class SelfRemoving {
public:
    void changed(const us::ServiceEvent&)
    {
        ++calls;
        context->RemoveServiceListener(this, &SelfRemoving::changed);
    }

    us::BundleContext* context = nullptr;
    int calls = 0;
};

TEST(ServiceListener, ListenerMayRemoveItselfFromItsCall)
{
    us::Framework framework;
    SelfRemoving listener;
    listener.context = framework.GetBundleContext();
    listener.context->AddServiceListener(&listener, &SelfRemoving::changed);
    listener.context->RegisterService<Greeter>(std::make_shared<Greeter>());
    listener.context->RegisterService<Greeter>(std::make_shared<Greeter>());
    // The second registration finds no listener any more; two calls would mean the removal was
    // lost.
    EXPECT_EQ(listener.calls, 1);
}

} // namespace

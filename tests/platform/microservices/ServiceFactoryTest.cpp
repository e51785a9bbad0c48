/*
 * Registers a service factory and reads the factory's log to see when the framework asks it for an
 * object and when it hands one back. The fixture gives two consumer bundles access to one
 * registration, and get() fetches the service as one of them. The shared pointer it returns stands
 * for that bundle's use, so dropping or keeping it is how the tests steer the release.
 */
#include "platform/microservices/Framework.hpp"
#include "platform/microservices/ServiceFactory.hpp"
#include "tests/platform/microservices/MicroservicesTestSupport.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using us_test::Greeter;
using us_test::GreeterFactory;

class FactoryService : public testing::Test {
protected:
    // The body runs after all member initializers, so the framework and the factory declared below
    // already exist when it uses them.
    FactoryService()
    {
        registration = framework.GetBundleContext()->RegisterService(
            us::MakeFactoryInterfaceMap(factory, {Greeter::serviceInterfaceId}), {{"classifier", "greeter"}});
    }

    // Looks the reference up anew on each call, so it follows whatever registration is current and
    // returns null when there is none.
    std::shared_ptr<Greeter> get(us::Bundle& bundle)
    {
        auto* context = bundle.GetBundleContext();
        return context->GetService(context->GetServiceReference<Greeter>());
    }

    // Declared first because the bundles are created from it; being destroyed last, it also
    // outlives them.
    us::Framework framework;
    std::shared_ptr<GreeterFactory> factory = std::make_shared<GreeterFactory>();
    us::ServiceRegistrationBase registration;
    us::Bundle first = framework.CreateBundle("first");
    us::Bundle second = framework.CreateBundle("second");
};

TEST_F(FactoryService, EachConsumingBundleGetsOneResultUntilItLetsGoOfIt)
{
    auto a = get(first);
    auto again = get(first);
    auto b = get(second);
    EXPECT_EQ(a, again);
    EXPECT_EQ(a->text, "for first");
    EXPECT_EQ(b->text, "for second");
    EXPECT_EQ(factory->recorded(), (std::vector<std::string>{"get first", "get second"}));

    // Released when the bundle's last pointer goes, not before.
    a.reset();
    // Still the two gets: "again" keeps the first bundle's use alive.
    EXPECT_EQ(factory->recorded().size(), 2u);
    again.reset();
    EXPECT_EQ(factory->recorded().back(), "unget first for first");
    // The next get asks the factory again.
    auto renewed = get(first);
    EXPECT_EQ(factory->recorded().back(), "get first");

    // Unregistering releases every bundle still using it; their pointers stay usable.
    registration.Unregister();
    auto calls = factory->recorded();
    // Get first, get second, unget first, get first, and then the two releases caused by
    // unregistering, which start at index 4.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 4, calls.end()),
              (std::vector<std::string>{"unget first for first", "unget second for second"}));
    EXPECT_EQ(renewed->text, "for first");
    renewed.reset();
    b.reset();
    // Unregistering already released both uses, so dropping the pointers afterwards must not
    // release them a second time.
    EXPECT_EQ(factory->recorded().size(), 6u);
    EXPECT_EQ(get(first), nullptr);
}

TEST_F(FactoryService, AFailingFactoryFailsTheGetAndRecordsNoUse)
{
    factory->failWith = "cannot make it";
    auto* context = first.GetBundleContext();
    auto reference = context->GetServiceReference<Greeter>();
    // The inner handler checks the message and rethrows, so that the outer macro can still check
    // the type.
    EXPECT_THROW(
        {
            try {
                context->GetService(reference);
            } catch (const std::runtime_error& failure) {
                EXPECT_STREQ(failure.what(), "cannot make it");
                throw;
            }
        },
        std::runtime_error);
    // Lets the next get succeed, which shows that the failure has not spoiled the registration.
    factory->failWith.clear();
    auto greeter = get(first);
    registration.Unregister();
    // Two gets but one release: the failed get left no use behind to be released.
    EXPECT_EQ(factory->recorded(),
              (std::vector<std::string>{"get first", "get first", "unget first for first"}));
}

// Consumers get and drop the service on their threads while its registration comes and goes: every
// get the factory answered is matched by exactly one release.
TEST_F(FactoryService, GetsAndReleasesRaceRegistrations)
{
    // Takes the fixture's registration away, so that during the race the service comes only from
    // the loop below.
    registration.Unregister();
    std::atomic<bool> stop{false};
    std::vector<us::Bundle> consumers;
    for (int i = 0; i < 3; ++i) {
        consumers.push_back(framework.CreateBundle("consumer" + std::to_string(i)));
    }
    std::vector<std::thread> threads;
    for (auto& consumer : consumers) {
        // The bundle is captured by value, so each thread has its own handle; mutable is needed
        // because get() takes a non-const reference.
        threads.emplace_back([&, consumer]() mutable {
            while (!stop) {
                // Null is normal here, between two registrations. Otherwise the pointer goes at
                // the end of the if, so each pass releases what it got.
                if (auto greeter = get(consumer)) {
                    EXPECT_EQ(greeter->text, "for " + consumer.GetSymbolicName());
                }
            }
        });
    }
    for (int round = 0; round < 400; ++round) {
        auto again = framework.GetBundleContext()->RegisterService(
            us::MakeFactoryInterfaceMap(factory, {Greeter::serviceInterfaceId}));
        std::this_thread::yield();
        again.Unregister();
    }
    stop = true;
    for (auto& thread : threads) {
        thread.join();
    }
    // Counted only after the joins, when no consumer holds a pointer any more and the log can no
    // longer grow.
    int gets = 0;
    int ungets = 0;
    // A find anchored at position 0 tells the two kinds apart, since "unget first" contains "get "
    // but does not begin with it.
    for (const auto& call : factory->recorded()) {
        (call.rfind("get ", 0) == 0 ? gets : ungets) += 1;
    }
    EXPECT_EQ(gets, ungets);
}

} // namespace

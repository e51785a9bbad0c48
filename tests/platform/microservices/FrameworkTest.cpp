/*
 * Exercises the service registry of an in-process framework: filtered listeners, ranked lookup,
 * services with several interfaces, stopping a bundle, trackers and the process-wide instance. The
 * fixture builds a new framework for each test, so each starts with none of the test services
 * registered. Events arrive on the thread that makes the change, before the changing call returns,
 * so the tests compare recorded events straight after it without waiting.
 */
#include "platform/microservices/Framework.hpp"
#include "platform/microservices/FrameworkInstance.hpp"
#include "platform/microservices/ServiceTracker.hpp"
#include "tests/platform/microservices/MicroservicesTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using us_test::Both;
using us_test::Counter;
using us_test::Greeter;
using us_test::Listener;

class Microservices : public testing::Test {
protected:
    us::Framework framework;
    // Must stay below framework: members are initialized in declaration order and this one calls
    // into it.
    us::BundleContext* context = framework.GetBundleContext();
};

TEST_F(Microservices, ListenersHearTheEventsOfTheServicesTheirFilterMatches)
{
    Listener greeters;
    Listener all;
    Listener classified;
    context->AddServiceListener(&greeters, &Listener::changed, "(objectclass=test.Greeter/1.0)");
    context->AddServiceListener(&all, &Listener::changed);
    // The key is written with a capital here and in lower case at registration; the match still
    // has to succeed, so letter case in property names does not count.
    context->AddServiceListener(&classified, &Listener::changed, "(Classifier=connector/v1/pairingKey)");

    auto greeting = context->RegisterService<Greeter>(std::make_shared<Greeter>(), {{"classifier", "connector/v1/pairingKey"}});
    auto counting = context->RegisterService<Counter>(std::make_shared<Counter>());
    // The property no longer matches the classified listener: it hears the end of its match.
    greeting.SetProperties({{"classifier", "other"}});
    // Coming back into the match is reported to the classified listener as a modification, not as
    // a second registration.
    greeting.SetProperties({{"classifier", "connector/v1/pairingKey"}});
    greeting.Unregister();

    using E = us::ServiceEvent;
    EXPECT_EQ(greeters.types(), (std::vector<int>{E::SERVICE_REGISTERED, E::SERVICE_MODIFIED, E::SERVICE_MODIFIED,
                                                  E::SERVICE_UNREGISTERING}));
    // In order: greeter registered, counter registered, two property changes, greeter
    // unregistering.
    EXPECT_EQ(all.types(), (std::vector<int>{1, 1, 2, 2, 4}));
    // 1 for the registration with the matching property, 8 when the change to "other" ends the
    // match, 2 when the value returns, 4 at the end. The counter has no classifier, so it never
    // shows up here.
    EXPECT_EQ(classified.types(), (std::vector<int>{1, 8, 2, 4}));
    for (const auto& event : all.events) {
        EXPECT_EQ(event.thread, std::this_thread::get_id());
    }
    EXPECT_FALSE(greeting);
    // A registration is used up by its first Unregister; a second one throws, just as on a
    // registration that never stood for a service.
    EXPECT_THROW(greeting.Unregister(), std::logic_error);
    EXPECT_THROW(us::ServiceRegistrationBase().Unregister(), std::logic_error);

    // Removed by the same receiver and callback: nothing more.
    context->RemoveServiceListener(&all, &Listener::changed);
    counting.Unregister();
    // The counter's withdrawal would have been a sixth event had the removal not taken effect.
    EXPECT_EQ(all.types().size(), 5u);
    // This listener is still attached, but its filter names the greeter interface, so the
    // counter's withdrawal leaves it at four.
    EXPECT_EQ(greeters.types().size(), 4u);

    // An AND of two terms is refused with an exception instead of being taken as a filter that
    // matches nothing; so is the lookup expression without parentheses below.
    EXPECT_THROW(context->AddServiceListener(&all, &Listener::changed, "(&(a=b)(c=d))"), std::invalid_argument);
    EXPECT_THROW(context->GetServiceReferences("", "objectclass=x"), std::invalid_argument);
}

TEST_F(Microservices, LooksUpTheBestRankedServiceAndGetsEachInterfaceItsOwnPointer)
{
    EXPECT_FALSE(context->GetServiceReference<Greeter>());
    // An empty reference may be passed on without a check: it yields a null service, not an
    // exception.
    EXPECT_EQ(context->GetService(context->GetServiceReference<Greeter>()), nullptr);

    auto first = context->RegisterService<Greeter>(std::make_shared<Greeter>("first"));
    auto ranked = context->RegisterService<Greeter>(std::make_shared<Greeter>("ranked"), {{"service.ranking", 5}});
    auto third = context->RegisterService<Greeter>(std::make_shared<Greeter>("third"));
    EXPECT_EQ(context->GetService(context->GetServiceReference<Greeter>())->text, "ranked");
    std::vector<std::string> order;
    for (const auto& reference : context->GetServiceReferences<Greeter>()) {
        order.push_back(context->GetService(reference)->text);
    }
    // Ranking 5 goes first; the two without a ranking follow in the order they were registered.
    EXPECT_EQ(order, (std::vector<std::string>{"ranked", "first", "third"}));
    ranked.Unregister();
    EXPECT_EQ(context->GetService(context->GetServiceReference<Greeter>())->text, "first");

    // Greeter is the second base of Both, so its part lies at another address than Counter's. Each
    // map entry is therefore cast to its own interface before it is stored; one shared address
    // would be wrong for one of them.
    auto both = std::make_shared<Both>();
    auto map = std::make_shared<us::InterfaceMap>();
    (*map)[Greeter::serviceInterfaceId] = std::static_pointer_cast<Greeter>(both);
    (*map)[Counter::serviceInterfaceId] = std::static_pointer_cast<Counter>(both);
    auto registration = context->RegisterService(map, {{"classifier", "both"}});
    auto reference = us::ServiceReference<Counter>(registration.GetReference());
    EXPECT_EQ(context->GetService(reference).get(), static_cast<Counter*>(both.get()));
    EXPECT_EQ(reference.GetProperty("classifier").ToString(), "both");
    // Counter comes first although Greeter was entered first, so the order does not follow
    // insertion.
    EXPECT_EQ(reference.GetInterfaceIds(), (std::vector<std::string>{"test.Counter/1.0", "test.Greeter/1.0"}));
    auto found = context->GetServiceReferences(Greeter::serviceInterfaceId, "(classifier=both)");
    // Stops the test here on a miss, since front() on an empty vector is undefined.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(context->GetService(us::ServiceReference<Greeter>(found.front()))->text, "both");
    EXPECT_EQ(reference.GetBundle(), framework.GetBundle());

    // A reference outlives its service but no longer gets it.
    registration.Unregister();
    EXPECT_EQ(context->GetService(reference), nullptr);
    EXPECT_FALSE(reference.IsRegistered());

    // A service must offer at least one interface; an empty map is refused.
    EXPECT_THROW(context->RegisterService(std::make_shared<us::InterfaceMap>()), std::invalid_argument);
}

TEST_F(Microservices, StoppingABundleTakesItsServicesAndListenersWithIt)
{
    us::Bundle consumer = framework.CreateBundle("consumer");
    EXPECT_EQ(consumer.GetState(), us::Bundle::STATE_ACTIVE);
    EXPECT_NE(consumer.GetBundleId(), framework.GetBundle().GetBundleId());
    Listener listener;
    consumer.GetBundleContext()->AddServiceListener(&listener, &Listener::changed);
    consumer.GetBundleContext()->RegisterService<Greeter>(std::make_shared<Greeter>());
    EXPECT_TRUE(context->GetServiceReference<Greeter>());

    consumer.Stop();
    // Stopping leaves the bundle installed, so only its state and what it had registered change.
    EXPECT_EQ(consumer.GetState(), us::Bundle::STATE_INSTALLED);
    EXPECT_FALSE(context->GetServiceReference<Greeter>());
    // Its listeners went first: it heard nothing of the withdrawal, nor of anything later.
    EXPECT_EQ(listener.types(), std::vector<int>{us::ServiceEvent::SERVICE_REGISTERED});
    context->RegisterService<Greeter>(std::make_shared<Greeter>());
    EXPECT_EQ(listener.types().size(), 1u);
}

TEST_F(Microservices, TrackerFollowsItsInterfaceFromOpenToClose)
{
    auto early = context->RegisterService<Greeter>(std::make_shared<Greeter>("early"));
    us::ServiceTracker<Greeter> tracker(context, Greeter::serviceInterfaceId);
    EXPECT_TRUE(tracker.IsEmpty());
    // Opening also collects services registered earlier; a tracker that only listened from now on
    // would miss "early".
    tracker.Open();
    EXPECT_EQ(tracker.GetService()->text, "early");
    auto better = context->RegisterService<Greeter>(std::make_shared<Greeter>("better"), {{"service.ranking", 1}});
    EXPECT_EQ(tracker.Size(), 2u);
    // The tracker hands out the higher ranking, 1, over the older service that has none.
    EXPECT_EQ(tracker.GetService()->text, "better");
    better.Unregister();
    early.Unregister();
    EXPECT_TRUE(tracker.IsEmpty());
    EXPECT_EQ(tracker.GetService(), nullptr);

    // The returned registration is dropped at once, yet the service stays: letting go of the
    // handle does not unregister it.
    context->RegisterService<Greeter>(std::make_shared<Greeter>("late"));
    EXPECT_FALSE(tracker.IsEmpty());
    tracker.Close();
    // "late" is still registered; closing empties the tracker's own view and ends its following.
    EXPECT_TRUE(tracker.IsEmpty());
    context->RegisterService<Greeter>(std::make_shared<Greeter>("unseen"));
    EXPECT_TRUE(tracker.IsEmpty());
}

// The instance is shared by the whole process, so this test relies on no other having left one
// behind, and releases its own at the end.
TEST(FrameworkInstance, TheProcessHasNoneUntilOneIsCreated)
{
    EXPECT_EQ(foundation::cppmicroservices::getFramework(), nullptr);
    auto created = foundation::cppmicroservices::createFramework();
    EXPECT_EQ(foundation::cppmicroservices::getFramework(), created);
    EXPECT_EQ(created->GetBundle().GetSymbolicName(), "system_bundle");
    EXPECT_EQ(created->GetBundleContext()->GetBundle(), created->GetBundle());
    foundation::cppmicroservices::releaseFramework();
    EXPECT_EQ(foundation::cppmicroservices::getFramework(), nullptr);
}

} // namespace

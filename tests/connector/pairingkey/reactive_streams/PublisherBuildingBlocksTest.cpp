#include "connector/pairingkey/reactive_streams/OneShotPublisher.hpp"
#include "connector/pairingkey/reactive_streams/TransformProcessor.hpp"
#include "connector/pairingkey/reactive_streams/WeakTypedCanceller.hpp"

#include "platform/connector/reactive_streams/RecordingSubscriber.hpp"
#include "platform/connector/reactive_streams/ScriptedPublisher.hpp"
#include "tests/connector/pairingkey/PairingKeyTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using connector::reactive_streams::makeWeakCanceller;
using connector::reactive_streams::OneShotPublisher;
using connector::reactive_streams::ScriptedPublisher;
using connector::reactive_streams::Subscription;
using Recorder = connector::reactive_streams::RecordingSubscriber<std::string>;
using Event = Recorder::Event;
using Transformer = connector::reactive_streams::TransformProcessor<int, std::string>;

constexpr std::uint64_t unbounded = Subscription::unbounded;

std::shared_ptr<Transformer> quoting()
{
    return std::make_shared<Transformer>([](int&& value) { return "<" + std::to_string(value) + ">"; });
}

TEST(OneShotPublisher, DeliversOnceWhenAskedAndNothingAfterACancel)
{
    OneShotPublisher<std::string> publisher("value");
    auto waiting = std::make_shared<Recorder>(0);
    publisher.subscribe(waiting);
    EXPECT_TRUE(waiting->items().empty());
    waiting->request(1);
    waiting->request(1);
    EXPECT_EQ(waiting->items(), std::vector<std::string>{"value"});
    EXPECT_EQ(waiting->history(), (std::vector<Event>{Event::Subscribed, Event::Next, Event::Complete}));
    EXPECT_TRUE(publisher.getFuture().get());

    try {
        publisher.subscribe(std::make_shared<Recorder>());
        FAIL() << "second subscription taken";
    } catch (const std::invalid_argument& failure) {
        EXPECT_STREQ(failure.what(), "Only one subscription allowed.");
    }

    OneShotPublisher<std::string> cancelled("value");
    auto leaving = std::make_shared<Recorder>(0);
    cancelled.subscribe(leaving);
    leaving->cancel();
    leaving->request(1);
    EXPECT_EQ(leaving->history(), std::vector<Event>{Event::Subscribed});
}

// A publisher held by a shared pointer (as bodies are) keeps its subscription in its own allocation:
// the subscriber's hold on it keeps the value reachable after the owner lets the publisher go.
TEST(OneShotPublisher, ASharedPublisherLivesWhileItsSubscriptionIsHeld)
{
    // Keeps what it is given, asks for nothing by itself.
    struct Holding final : connector::reactive_streams::SubscriberAPI<std::string> {
        std::weak_ptr<Subscription> link;
        std::vector<std::string> items;
        bool complete = false;
        void onSubscription(std::weak_ptr<Subscription> subscription) override { link = subscription; }
        void onNext(std::string&& item) override { items.push_back(std::move(item)); }
        void onComplete() override { complete = true; }
        void onError(std::exception_ptr&&) override {}
        connector::Future<bool> getFuture() override { return connector::makeReadyFuture(complete); }
    };
    auto publisher = std::make_shared<OneShotPublisher<std::string>>("value");
    auto subscriber = std::make_shared<Holding>();
    publisher->subscribe(subscriber);
    EXPECT_THROW(publisher->subscribe(std::make_shared<Recorder>()), std::invalid_argument);
    std::weak_ptr<Subscription> link = subscriber->link;

    std::shared_ptr<Subscription> held = link.lock();
    ASSERT_NE(held, nullptr);
    std::weak_ptr<OneShotPublisher<std::string>> gone = publisher;
    publisher.reset();
    EXPECT_FALSE(gone.expired());
    held->request(1);
    held->request(1);
    EXPECT_EQ(subscriber->items, std::vector<std::string>{"value"});
    EXPECT_TRUE(subscriber->complete);
    held.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(link.expired());
}

TEST(OneShotPublisher, DeliversAtMostOnceWhenRequestsComeFromOtherThreads)
{
    for (int round = 0; round < 200; ++round) {
        auto publisher = std::make_shared<OneShotPublisher<std::string>>(std::string(64, 'v'));
        auto subscriber = std::make_shared<Recorder>(1);
        std::atomic<bool> go{false};
        std::thread other([&] {
            while (!go.load()) {
            }
            for (int i = 0; i < 3; ++i) {
                subscriber->request(1);
            }
        });
        go.store(true);
        publisher->subscribe(subscriber);
        other.join();
        ASSERT_EQ(subscriber->items(), std::vector<std::string>{std::string(64, 'v')});
        ASSERT_EQ(subscriber->history().back(), Event::Complete);
    }
}

// A request for no items asks for nothing; the first request for any delivers.
TEST(OneShotPublisher, ARequestForNothingDeliversNothing)
{
    OneShotPublisher<std::string> publisher("value");
    auto subscriber = std::make_shared<Recorder>(0);
    publisher.subscribe(subscriber);
    subscriber->request(0);
    EXPECT_EQ(subscriber->history(), std::vector<Event>{Event::Subscribed});
    subscriber->request(unbounded);
    subscriber->request(unbounded);
    EXPECT_EQ(subscriber->history(), (std::vector<Event>{Event::Subscribed, Event::Next, Event::Complete}));
}

// Two threads that subscribe at once: one is taken and gets the value, the other is refused. A cancel
// that races a request leaves the value delivered whole or not at all.
TEST(OneShotPublisher, RacingSubscribersAndCancelsLeaveOneWholeDeliveryOrNone)
{
    for (int round = 0; round < 200; ++round) {
        auto publisher = std::make_shared<OneShotPublisher<std::string>>(std::string(64, 'v'));
        auto first = std::make_shared<Recorder>(1);
        auto second = std::make_shared<Recorder>(1);
        std::atomic<int> refused{0};
        std::atomic<bool> go{false};
        auto subscribing = [&](const std::shared_ptr<Recorder>& subscriber) {
            while (!go.load()) {
            }
            try {
                publisher->subscribe(subscriber);
            } catch (const std::invalid_argument&) {
                ++refused;
            }
        };
        std::thread one(subscribing, first);
        std::thread two(subscribing, second);
        go.store(true);
        one.join();
        two.join();
        ASSERT_EQ(refused.load(), 1);
        const auto& taken = first->history().empty() ? second : first;
        const auto& left = first->history().empty() ? first : second;
        ASSERT_EQ(taken->items(), std::vector<std::string>{std::string(64, 'v')});
        ASSERT_EQ(taken->history().back(), Event::Complete);
        ASSERT_TRUE(left->history().empty());

        auto racing = std::make_shared<OneShotPublisher<std::string>>(std::string(64, 'w'));
        auto subscriber = std::make_shared<Recorder>(0);
        racing->subscribe(subscriber);
        std::atomic<bool> start{false};
        std::thread asking([&] {
            while (!start.load()) {
            }
            subscriber->request(1);
        });
        start.store(true);
        subscriber->cancel();
        asking.join();
        const auto history = subscriber->history();
        if (history.size() == 1) {
            ASSERT_EQ(history, std::vector<Event>{Event::Subscribed});
        } else {
            ASSERT_EQ(history, (std::vector<Event>{Event::Subscribed, Event::Next, Event::Complete}));
            ASSERT_EQ(subscriber->items(), std::vector<std::string>{std::string(64, 'w')});
        }
    }
}

TEST(TransformProcessor, TransformsInOrderAndForwardsTheWholeDemand)
{
    auto upstream = std::make_shared<ScriptedPublisher<int>>();
    auto transformer = quoting();
    upstream->subscribe(transformer);
    EXPECT_EQ(upstream->requests(), std::vector<std::uint64_t>{0});

    auto downstream = std::make_shared<Recorder>(0);
    transformer->subscribe(downstream);
    downstream->request(5);
    downstream->request(3);
    EXPECT_EQ(upstream->requests(), (std::vector<std::uint64_t>{0, 5, 8}));

    for (int value : {1, 2, 3}) {
        upstream->push(int(value));
    }
    upstream->complete();
    EXPECT_EQ(downstream->items(), (std::vector<std::string>{"<1>", "<2>", "<3>"}));
    EXPECT_EQ(downstream->history().back(), Event::Complete);
    EXPECT_TRUE(transformer->getFuture().get());
}

TEST(TransformProcessor, CancelEndsBothSidesAlsoForAnUpstreamThatComesLater)
{
    auto transformer = quoting();
    auto downstream = std::make_shared<Recorder>();
    transformer->subscribe(downstream);
    makeWeakCanceller(transformer)->cancel();
    EXPECT_EQ(downstream->history(), (std::vector<Event>{Event::Subscribed, Event::Complete}));
    EXPECT_FALSE(transformer->getFuture().get());

    auto upstream = std::make_shared<ScriptedPublisher<int>>();
    upstream->subscribe(transformer);
    EXPECT_TRUE(upstream->cancelled());

    // A processor that is gone is left alone.
    auto canceller = makeWeakCanceller(quoting());
    EXPECT_TRUE(canceller->expired());
    canceller->cancel();
}

TEST(TransformProcessor, EndsThatComeBeforeTheDownstreamAreReplayedToIt)
{
    auto completed = quoting();
    completed->onComplete();
    auto late = std::make_shared<Recorder>();
    completed->subscribe(late);
    EXPECT_EQ(late->history(), (std::vector<Event>{Event::Subscribed, Event::Complete}));

    auto failed = quoting();
    failed->onError(std::make_exception_ptr(std::runtime_error("broken")));
    auto told = std::make_shared<Recorder>();
    failed->subscribe(told);
    EXPECT_EQ(told->history(), (std::vector<Event>{Event::Subscribed, Event::Error}));
    EXPECT_EQ(pairing_key_test::failureOf(told->getFuture()), "broken");

    try {
        failed->subscribe(std::make_shared<Recorder>());
        FAIL() << "second subscription taken";
    } catch (const std::invalid_argument& failure) {
        EXPECT_STREQ(failure.what(), "Only one subscription is supported");
    }
}

TEST(TransformProcessor, FailingTransformsLeaveTheStreamAsItWas)
{
    auto picky = std::make_shared<Transformer>([](int&& value) {
        if (value < 0) {
            throw std::domain_error("negative");
        }
        return std::to_string(value);
    });
    auto downstream = std::make_shared<Recorder>();
    picky->onNext(7); // no downstream yet: dropped
    picky->subscribe(downstream);
    EXPECT_THROW(picky->onNext(-1), std::domain_error);
    picky->onNext(2);
    EXPECT_EQ(downstream->items(), std::vector<std::string>{"2"});
    EXPECT_EQ(picky->currentStatus(), Transformer::Active);

    auto empty = std::make_shared<Transformer>(std::function<std::string(int&&)>());
    EXPECT_THROW(empty->onNext(1), std::bad_function_call);
}

TEST(TransformProcessor, DemandIsNotLostWhenSubscribeAndTheUpstreamRace)
{
    for (int round = 0; round < 200; ++round) {
        auto upstream = std::make_shared<ScriptedPublisher<int>>();
        auto transformer = quoting();
        auto downstream = std::make_shared<Recorder>();
        std::thread other([&] { transformer->subscribe(downstream); });
        upstream->subscribe(transformer);
        other.join();
        // The two requests may reach the upstream in either order; the unbounded one must be there.
        const auto requests = upstream->requests();
        ASSERT_NE(std::find(requests.begin(), requests.end(), unbounded), requests.end());
    }
}

} // namespace

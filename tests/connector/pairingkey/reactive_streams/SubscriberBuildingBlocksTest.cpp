#include "connector/pairingkey/reactive_streams/CallbackSubscriber.hpp"
#include "connector/pairingkey/reactive_streams/ReducingSubscriber.hpp"
#include "connector/pairingkey/reactive_streams/TypedCanceller.hpp"

#include "platform/connector/reactive_streams/ScriptedPublisher.hpp"
#include "tests/connector/pairingkey/PairingKeyTestSupport.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using connector::common::DataBuffer;
using connector::reactive_streams::makeCallbackSubscriber;
using connector::reactive_streams::makeCanceller;
using connector::reactive_streams::makeReducingSubscriber;
using connector::reactive_streams::PublisherAPI;
using connector::reactive_streams::reducePublisher;
using connector::reactive_streams::ScriptedPublisher;
using pairing_key_test::buffer;
using pairing_key_test::failureOf;
using pairing_key_test::text;

DataBuffer append(DataBuffer&& chunk, DataBuffer&& accumulated)
{
    accumulated.append(std::move(chunk));
    return std::move(accumulated);
}

TEST(CallbackSubscriber, CallsBackInOrderUntilCancelled)
{
    auto publisher = std::make_shared<ScriptedPublisher<int>>();
    std::vector<int> seen;
    auto subscriber = makeCallbackSubscriber<int>(publisher, [&](int&& value) { seen.push_back(value); });
    auto done = subscriber->getFuture();
    for (int value : {1, 2, 3}) {
        publisher->push(int(value));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(publisher->requests(), std::vector<std::uint64_t>{connector::reactive_streams::Subscription::unbounded});

    subscriber->cancel();
    EXPECT_TRUE(publisher->cancelled());
    EXPECT_FALSE(done.get());
    subscriber->onNext(4);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(CallbackSubscriber, EndsWithTheStreamAndTheLastCancellerCancelsIt)
{
    auto completing = std::make_shared<ScriptedPublisher<int>>(std::vector<int>{5});
    auto subscriber = makeCallbackSubscriber<int>(completing, [](int&&) {});
    EXPECT_TRUE(subscriber->getFuture().get());

    auto failing = std::make_shared<ScriptedPublisher<int>>(std::vector<int>{},
                                                            std::make_exception_ptr(std::runtime_error("gone")));
    EXPECT_EQ(failureOf(makeCallbackSubscriber<int>(failing, [](int&&) {})->getFuture()), "gone");

    auto open = std::make_shared<ScriptedPublisher<int>>();
    auto canceller = makeCanceller(makeCallbackSubscriber<int>(open, [](int&&) {}));
    EXPECT_FALSE(open->cancelled());
    canceller.reset();
    EXPECT_TRUE(open->cancelled());
}

TEST(CallbackSubscriber, CancelReturnsOnlyOnceACallRunningElsewhereHasReturned)
{
    auto publisher = std::make_shared<ScriptedPublisher<int>>();
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    std::atomic<bool> returned{false};
    auto subscriber = makeCallbackSubscriber<int>(publisher, [&](int&&) {
        entered = true;
        while (!release) {
            std::this_thread::yield();
        }
        returned = true;
    });

    std::thread delivering([&] { publisher->push(1); });
    while (!entered) {
        std::this_thread::yield();
    }
    std::atomic<bool> cancelReturned{false};
    bool callReturnedFirst = false;
    std::thread cancelling([&] {
        subscriber->cancel();
        callReturnedFirst = returned;
        cancelReturned = true;
    });
    // Long enough for a cancel that does not wait to return while the call is still running.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(cancelReturned);
    release = true;
    cancelling.join();
    delivering.join();
    EXPECT_TRUE(callReturnedFirst);

    // Once cancelled, nothing is called any more, and a second cancel returns at once.
    subscriber->onNext(2);
    subscriber->cancel();
}

TEST(CallbackSubscriber, CallbackThatCancelsItsOwnSubscriberDoesNotWaitForItself)
{
    auto publisher = std::make_shared<ScriptedPublisher<int>>();
    std::shared_ptr<connector::reactive_streams::CallbackSubscriber<int>> subscriber;
    std::vector<int> seen;
    subscriber = makeCallbackSubscriber<int>(publisher, [&](int&& value) {
        seen.push_back(value);
        subscriber->cancel();
    });
    auto done = subscriber->getFuture();
    publisher->push(1);
    publisher->push(2);
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_FALSE(done.get());
    EXPECT_TRUE(publisher->cancelled());

    // A callback that throws still counts as returned: a later cancel does not wait for it.
    auto throwing = std::make_shared<ScriptedPublisher<int>>();
    auto refusing = makeCallbackSubscriber<int>(throwing, [](int&&) { throw std::runtime_error("refused"); });
    EXPECT_THROW(refusing->onNext(1), std::runtime_error);
    std::thread other([&] { refusing->cancel(); });
    other.join();
}

TEST(ReducingSubscriber, FoldsChunksInArrivalOrder)
{
    auto chunks = pairing_key_test::body({"ab", "cd", "ef"});
    EXPECT_EQ(text(reducePublisher<DataBuffer>(chunks, append, DataBuffer()).get()), "abcdef");

    // The final value asked for before the stream has delivered anything.
    auto open = std::make_shared<ScriptedPublisher<DataBuffer>>();
    auto reducer = makeReducingSubscriber<DataBuffer>(open, append, buffer(">"));
    auto finalValue = reducer->getFinalValue();
    auto ended = reducer->getFuture();
    open->push(buffer("12"));
    open->push(buffer("34"));
    open->complete();
    EXPECT_EQ(text(finalValue.get()), ">1234");
    EXPECT_TRUE(ended.get());
}

TEST(ReducingSubscriber, EndsWithTheInitialValueTheAccumulatedValueOrTheError)
{
    const std::shared_ptr<PublisherAPI<DataBuffer>> none;
    EXPECT_EQ(text(reducePublisher(none, append, buffer("initial")).get()), "initial");

    // A reducer that throws cancels the fold: the value is what was accumulated before.
    auto open = std::make_shared<ScriptedPublisher<DataBuffer>>();
    auto refusing = [](DataBuffer&& chunk, DataBuffer&& accumulated) {
        if (text(chunk) == "bad") {
            throw std::runtime_error("refused");
        }
        return append(std::move(chunk), std::move(accumulated));
    };
    auto value = reducePublisher<DataBuffer>(open, refusing, DataBuffer());
    open->push(buffer("good"));
    open->push(buffer("bad"));
    open->push(buffer("late"));
    EXPECT_EQ(text(value.get()), "good");
    EXPECT_TRUE(open->cancelled());

    auto failing = std::make_shared<ScriptedPublisher<DataBuffer>>(std::vector<DataBuffer>{},
                                                                   std::make_exception_ptr(std::runtime_error("lost")));
    EXPECT_EQ(failureOf(reducePublisher<DataBuffer>(failing, append, DataBuffer())), "lost");
}

TEST(ReducingSubscriber, AskingAgainReplacesTheEarlierPromise)
{
    auto open = std::make_shared<ScriptedPublisher<DataBuffer>>();
    auto reducer = makeReducingSubscriber<DataBuffer>(open, append, DataBuffer());
    auto first = reducer->getFinalValue();
    auto second = reducer->getFinalValue();
    EXPECT_EQ(failureOf(std::move(first)), "Promise destroyed before it provided a value.");
    open->push(buffer("x"));
    open->complete();
    EXPECT_EQ(text(second.get()), "x");
}

TEST(ReducingSubscriber, RefusesASubscriptionThatIsAlreadyGone)
{
    auto reducer = makeReducingSubscriber<DataBuffer>(std::shared_ptr<PublisherAPI<DataBuffer>>(), append, DataBuffer());
    try {
        reducer->onSubscription({});
        FAIL() << "no failure";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "Subscription went away!");
    }
}

} // namespace

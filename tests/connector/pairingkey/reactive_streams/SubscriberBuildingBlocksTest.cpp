#include "connector/pairingkey/reactive_streams/CallbackSubscriber.hpp"
#include "connector/pairingkey/reactive_streams/ReducingSubscriber.hpp"
#include "connector/pairingkey/reactive_streams/TypedCanceller.hpp"

#include "platform/connector/reactive_streams/ScriptedPublisher.hpp"
#include "tests/connector/pairingkey/PairingKeyTestSupport.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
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
using connector::reactive_streams::Subscription;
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

// A stream that is whole before the fold (a body read at once) and the same stream arriving after
// the subscription (the subscriber's own path) fold alike and leave their publishers alike.
TEST(ReducingSubscriber, AWholeStreamFoldsAndEndsAsOneThatArrivesLater)
{
    auto refusing = [](DataBuffer&& chunk, DataBuffer&& accumulated) {
        if (text(chunk) == "bad") {
            throw std::runtime_error("refused");
        }
        return append(std::move(chunk), std::move(accumulated));
    };
    struct Case {
        std::vector<std::string> chunks;
        std::string folded;
        bool cancelled;
    };
    const std::vector<Case> cases = {
        {{"ab", "cd", "ef"}, ">abcdef", false},
        {{}, ">", false},
        {{"good", "bad", "late"}, ">good", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folded);
        auto whole = pairing_key_test::body(c.chunks);
        auto ended = whole->getFuture();
        auto later = std::make_shared<ScriptedPublisher<DataBuffer>>();
        auto value = reducePublisher<DataBuffer>(later, refusing, buffer(">"));
        for (const auto& chunk : c.chunks) {
            later->push(buffer(chunk));
        }
        later->complete();

        EXPECT_EQ(text(reducePublisher<DataBuffer>(whole, refusing, buffer(">")).get()), c.folded);
        EXPECT_EQ(text(value.get()), c.folded);
        for (const auto* publisher : {whole.get(), later.get()}) {
            EXPECT_EQ(publisher->requests(), std::vector<std::uint64_t>{Subscription::unbounded});
            EXPECT_EQ(publisher->cancelled(), c.cancelled);
        }
        EXPECT_TRUE(ended.get());
        EXPECT_TRUE(whole->getFuture().get());
        EXPECT_EQ(whole->hasSubscriber(), later->hasSubscriber());
        if (!c.cancelled) {
            EXPECT_TRUE(whole->hasSubscriber());
            EXPECT_THROW(reducePublisher<DataBuffer>(whole, append, DataBuffer()), std::invalid_argument);
        }
    }

    // Anything else is served by a subscription as before: an open stream, one that fails, one that
    // has its subscriber already.
    auto open = std::make_shared<ScriptedPublisher<DataBuffer>>();
    EXPECT_FALSE(open->serveWhole([](DataBuffer&&) { return true; }));
    EXPECT_TRUE(open->requests().empty());
    EXPECT_FALSE(open->hasSubscriber());
    std::vector<DataBuffer> beforeTheFailure;
    beforeTheFailure.push_back(buffer("x"));
    auto failing = std::make_shared<ScriptedPublisher<DataBuffer>>(std::move(beforeTheFailure),
                                                                   std::make_exception_ptr(std::runtime_error("lost")));
    EXPECT_FALSE(failing->serveWhole([](DataBuffer&&) { return true; }));
    EXPECT_EQ(failureOf(reducePublisher<DataBuffer>(failing, append, DataBuffer())), "lost");
    auto taken = pairing_key_test::body({"y"});
    auto first = makeReducingSubscriber<DataBuffer>(taken, append, DataBuffer());
    EXPECT_FALSE(taken->serveWhole([](DataBuffer&&) { return true; }));
    EXPECT_EQ(text(first->getFinalValue().get()), "y");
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

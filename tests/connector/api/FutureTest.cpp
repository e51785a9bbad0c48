/*
 * Checks the one-shot contract between promises, futures and the state they share: a result is set
 * once, then taken once, either by a blocking read or by one attached continuation. Most tests
 * build a future, ready, failed or pending, use it up, and then compare the text of the exception
 * that a second use throws. The texts differ by the object that refuses and by the operation
 * tried, so they also show which check came first. Later tests work on the shared state directly
 * to cover cancellation and ownership, and a final stress test races resolution against
 * attachment.
 */
#include "connector/api/Future.hpp"
#include "connector/api/Promise.hpp"
#include "platform/connector/Message.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using connector::Future;
using connector::Promise;
using connector::makeFailedFuture;
using connector::makeReadyFuture;
using connector::detail::SharedFutureState;

// Expected texts are compared character by character, so their spelling must match the thrown ones
// exactly. This one answers a second read; the next one answers an attempt to attach a
// continuation to a result already taken.
const char* const alreadyReturned = "Future already returned it's value or has an associated continuation.";
const char* const alreadyHasReturned = "Future already has returned it's value or has an associated continuation.";
const char* const futureNotValid = "Future state isn't valid!";
const char* const promiseNotValid = "Promise state isn't valid!";
const char* const brokenPromise = "Promise destroyed before it provided a value.";

// Runs f and returns the text of the E it throws ("" when it throws nothing, "<other>" for another type).
template <class E, class F>
std::string thrownText(F&& f)
{
    // Whatever f returns is discarded. Classes derived from E are caught as E too, so a test that
    // cares about the exact class has to name that class as E.
    try {
        f();
    } catch (const E& e) {
        // The text is copied into the returned string before the exception object goes away.
        return e.what();
    } catch (...) {
        return "<other>";
    }
    return "";
}

// A message that reports its destruction.
class Tracked : public connector::Message {
public:
    // The counter is held by reference and must outlive the message. The tests therefore declare
    // it before the scope that owns the future.
    explicit Tracked(std::atomic<int>& destroyed) : destroyed(destroyed) {}
    ~Tracked() override { ++destroyed; }

private:
    std::atomic<int>& destroyed;
};

TEST(Future, FailedFutureRethrowsItsExceptionOnceThenRefusesASecondRead)
{
    auto failed = makeFailedFuture<int>(std::runtime_error("x"));
    EXPECT_EQ(thrownText<std::runtime_error>([&] { failed.get(); }), "x");
    // Reading does not detach the future from its state. That is why the second read reports a
    // result already returned and not an invalid future.
    EXPECT_TRUE(failed.valid());
    EXPECT_EQ(thrownText<std::runtime_error>([&] { failed.get(); }), alreadyReturned);

    // The exception keeps its class.
    auto wrongArgument = makeFailedFuture<std::string>(std::invalid_argument("bad"));
    EXPECT_EQ(thrownText<std::invalid_argument>([&] { wrongArgument.get(); }), "bad");
}

TEST(Future, FailedFutureFromAnExceptionPointerRethrowsWhatItPointsTo)
{
    auto failed = makeFailedFuture<int>(std::make_exception_ptr(std::out_of_range("far")));
    EXPECT_EQ(thrownText<std::out_of_range>([&] { failed.get(); }), "far");

    // An empty exception pointer is refused when the future is made, so no failed future exists
    // that has nothing to rethrow.
    EXPECT_THROW(makeFailedFuture<int>(std::exception_ptr()), std::invalid_argument);
}

TEST(Future, ReadyFutureHandsItsValueOverOnce)
{
    // A move-only value shows that get moves the result out; a copy would not compile.
    auto ready = makeReadyFuture<std::unique_ptr<int>>(std::make_unique<int>(7));
    std::unique_ptr<int> value = ready.get();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, 7);
    EXPECT_EQ(thrownText<std::runtime_error>([&] { ready.get(); }), alreadyReturned);

    std::string text = "copied";
    // Passing an lvalue copies it into the future, so the caller's string is unchanged after the
    // read.
    EXPECT_EQ(makeReadyFuture(text).get(), "copied");
    EXPECT_EQ(text, "copied");
}

// A future made ready carries its value through moves, hands it to one reader or one continuation,
// and frees it with itself when no one reads it.
TEST(Future, AReadyValueMovesWithItsFutureAndIsTakenOnce)
{
    std::atomic<int> destroyed{0};
    {
        auto unread = makeReadyFuture<std::unique_ptr<connector::Message>>(std::make_unique<Tracked>(destroyed));
        Future<std::unique_ptr<connector::Message>> moved(std::move(unread));
        Future<std::unique_ptr<connector::Message>> assigned;
        assigned = std::move(moved);
        EXPECT_FALSE(moved.valid());
        EXPECT_TRUE(assigned.valid());
        // Two moves have passed the message on without destroying it, and only the last future
        // still holds the state.
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);

    // Read first, then a continuation; attached first, then a read.
    auto read = makeReadyFuture(std::string("r"));
    EXPECT_EQ(read.get(), "r");
    // A read future is still valid, so the attach gets as far as the check for a taken result. In
    // the opposite order, below, attaching has already emptied the future and the read fails on
    // validity instead.
    EXPECT_EQ(thrownText<std::runtime_error>([&] {
                  read.attachContinuation([](Future<std::string>&& f) { return f.get(); });
              }),
              alreadyHasReturned);
    auto attached = makeReadyFuture(std::string("a"));
    auto next = attached.attachContinuation([](Future<std::string>&& f) {
        std::string value = f.get();
        // The future handed to the continuation follows the same rule: its first get takes the
        // value and a second one is refused.
        EXPECT_EQ(thrownText<std::runtime_error>([&] { f.get(); }), alreadyReturned);
        return value + "!";
    });
    EXPECT_EQ(next.get(), "a!");
    EXPECT_EQ(thrownText<std::runtime_error>([&] { attached.get(); }), futureNotValid);

    // Two readers at once: one has the value, the other is told it was taken.
    for (int round = 0; round < 100; ++round) {
        auto shared = makeReadyFuture(round);
        // The latch holds both readers until each has arrived, which makes their reads overlap as
        // closely as possible.
        std::latch start(2);
        std::atomic<int> values{0};
        std::atomic<int> refused{0};
        auto reader = [&] {
            start.arrive_and_wait();
            const std::string text = thrownText<std::runtime_error>([&] {
                // A wrong value raises neither counter, so it shows up below as a missing success.
                if (shared.get() == round) {
                    ++values;
                }
            });
            if (text == alreadyReturned) {
                ++refused;
            }
        };
        std::thread other(reader);
        reader();
        // The reader captures this round's locals by reference, so the thread has to end before
        // they go out of scope and before the counters are read.
        other.join();
        ASSERT_EQ(values, 1);
        ASSERT_EQ(refused, 1);
    }
}

TEST(Future, InvalidFuturesRefuseEveryUse)
{
    // A default-constructed future has no state. Reading and attaching both throw at once; neither
    // blocks.
    Future<int> none;
    EXPECT_FALSE(none.valid());
    EXPECT_EQ(thrownText<std::runtime_error>([&] { none.get(); }), futureNotValid);
    EXPECT_EQ(thrownText<std::runtime_error>([&] { none.attachContinuation([](Future<int>&& f) { return f.get(); }); }),
              futureNotValid);

    auto ready = makeReadyFuture(1);
    Future<int> moved = std::move(ready);
    EXPECT_FALSE(ready.valid());
    EXPECT_EQ(thrownText<std::runtime_error>([&] { ready.get(); }), futureNotValid);
    EXPECT_EQ(moved.get(), 1);
}

TEST(Future, AttachingConsumesTheFuture)
{
    auto ready = makeReadyFuture(2);
    // Attaching empties the future even though it is called on a named object. The value 2 moves
    // on to the continuation, and 2 * 10 arrives in the new future.
    auto next = ready.attachContinuation([](Future<int>&& f) { return f.get() * 10; });
    EXPECT_FALSE(ready.valid());
    EXPECT_EQ(thrownText<std::runtime_error>([&] { ready.get(); }), futureNotValid);
    EXPECT_EQ(thrownText<std::runtime_error>([&] { ready.attachContinuation([](Future<int>&& f) { return f.get(); }); }),
              futureNotValid);
    EXPECT_EQ(next.get(), 20);
}

TEST(Future, ContinuationOnAResolvedFutureRunsAtOnceOnTheCallingThread)
{
    auto ready = makeReadyFuture(std::string("a"));
    // Plain variables are enough here because the continuation runs inside attachContinuation, on
    // this same thread.
    std::thread::id ranOn;
    bool ran = false;
    auto next = ready.attachContinuation([&](Future<std::string>&& f) {
        ranOn = std::this_thread::get_id();
        ran = true;
        return f.get() + "b";
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(next.get(), "ab");
}

TEST(Future, ContinuationOnAPendingFutureRunsOnTheResolvingThread)
{
    Promise<int> promise;
    // The flag is atomic because it is written on the resolving thread. The thread id is a plain
    // variable, read only after the join below.
    std::atomic<bool> ran{false};
    std::thread::id ranOn;
    auto next = promise.getFuture().attachContinuation([&](Future<int>&& f) {
        ranOn = std::this_thread::get_id();
        ran = true;
        return f.get() + 1;
    });
    EXPECT_FALSE(ran);

    std::thread::id resolver;
    std::thread([&] {
        resolver = std::this_thread::get_id();
        // The continuation runs inside setValue, so a slow one delays the resolving thread, and
        // whatever it captures by reference must still exist then.
        promise.setValue(41);
        // Already run when the resolution returns.
        EXPECT_TRUE(ran);
    }).join();
    EXPECT_EQ(ranOn, resolver);
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(next.get(), 42);
}

TEST(Future, ContinuationResultCarriesExceptionsOnAndThroughChains)
{
    // The first exception passes through a continuation that reads the result.
    auto passed = makeFailedFuture<int>(std::runtime_error("first"))
                      .attachContinuation([](Future<int>&& f) { return f.get(); })
                      .attachContinuation([](Future<int>&& f) { return f.get() + 1; });
    EXPECT_EQ(thrownText<std::runtime_error>([&] { passed.get(); }), "first");

    // A throwing continuation fails the future it returned.
    auto thrown = makeReadyFuture(1).attachContinuation([](Future<int>&&) -> int { throw std::logic_error("own"); });
    EXPECT_EQ(thrownText<std::logic_error>([&] { thrown.get(); }), "own");

    // A continuation may change the value type.
    auto text = makeReadyFuture(5).attachContinuation([](Future<int>&& f) { return std::to_string(f.get()); });
    EXPECT_EQ(text.get(), "5");
}

TEST(Future, ReaderBlocksUntilAnotherThreadResolves)
{
    Promise<std::string> promise;
    auto future = promise.getFuture();
    std::thread producer([&] {
        // The pause makes it likely that the reader is already blocked when the value comes. The
        // expected result is the same if it is not.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        promise.setValue("late");
    });
    EXPECT_EQ(future.get(), "late");
    producer.join();
}

TEST(Promise, ResolvesOnceAndHandsOutOneFuture)
{
    Promise<int> promise;
    auto future = promise.getFuture();
    // The limit of one future per promise applies before resolution too, so two readers can't be
    // created from one promise.
    EXPECT_EQ(thrownText<std::runtime_error>([&] { promise.getFuture(); }), "Promise already returned a future.");

    // The first resolution wins. Later values and exceptions are refused with an error and leave
    // the 3 in place.
    promise.setValue(3);
    EXPECT_EQ(thrownText<std::runtime_error>([&] { promise.setValue(4); }), "Promise already resolved.");
    EXPECT_EQ(thrownText<std::runtime_error>([&] {
                  promise.setException(std::make_exception_ptr(std::runtime_error("late")));
              }),
              "Promise already resolved.");
    // The state keeps what it held.
    EXPECT_EQ(future.get(), 3);
}

TEST(Promise, RefusesAnEmptyExceptionAndStaysPending)
{
    Promise<int> promise;
    auto future = promise.getFuture();
    // The refused call must not count as a resolution, or the real exception set next would be
    // rejected as a second one.
    EXPECT_THROW(promise.setException(std::exception_ptr()), std::invalid_argument);
    promise.setException(std::make_exception_ptr(std::runtime_error("real")));
    EXPECT_EQ(thrownText<std::runtime_error>([&] { future.get(); }), "real");
}

TEST(Promise, DestroyedBeforeAValueFailsTheReaderAndRunsTheContinuation)
{
    // Declared outside the block so that the future outlives its promise.
    Future<int> read;
    {
        Promise<int> promise;
        read = promise.getFuture();
    }
    EXPECT_EQ(thrownText<std::runtime_error>([&] { read.get(); }), brokenPromise);

    // A waiting reader is woken by the destruction.
    auto promise = std::make_unique<Promise<int>>();
    auto waited = promise->getFuture();
    std::thread dropper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        promise.reset();
    });
    EXPECT_EQ(thrownText<std::runtime_error>([&] { waited.get(); }), brokenPromise);
    dropper.join();

    std::string seen;
    Future<int> chained;
    {
        Promise<int> dropped;
        // The promise is still pending when the block ends, so its destructor runs this
        // continuation and fills the captured string before the block is left.
        chained = dropped.getFuture().attachContinuation([&](Future<int>&& f) {
            seen = thrownText<std::runtime_error>([&] { f.get(); });
            // The continuation has dealt with the failure itself, so its own future succeeds with
            // 0.
            return 0;
        });
    }
    EXPECT_EQ(seen, brokenPromise);
    EXPECT_EQ(chained.get(), 0);
}

TEST(Promise, MovedFromPromiseIsNoLongerValidAndDoesNotBreakTheState)
{
    Promise<int> first;
    auto future = first.getFuture();
    Promise<int> second = std::move(first);
    // A moved-from promise fails on validity first: getFuture reports that too, although the
    // future was already handed out.
    EXPECT_EQ(thrownText<std::runtime_error>([&] { first.setValue(1); }), promiseNotValid);
    EXPECT_EQ(thrownText<std::runtime_error>([&] { first.getFuture(); }), promiseNotValid);
    EXPECT_EQ(thrownText<std::runtime_error>([&] {
                  first.setException(std::make_exception_ptr(std::runtime_error("x")));
              }),
              promiseNotValid);
    // The state now belongs to the second promise alone, so the resolution reaches the future
    // taken before the move.
    second.setValue(9);
    EXPECT_EQ(future.get(), 9);
}

TEST(SharedFutureState, ReadAndAttachExcludeEachOther)
{
    auto read = SharedFutureState<int>::create();
    read->setValue(1);
    EXPECT_EQ(read->getResult(), 1);
    EXPECT_EQ(thrownText<std::runtime_error>([&] { read->setContinuation([](Future<int>&& f) { return f.get(); }); }),
              alreadyHasReturned);

    auto attached = SharedFutureState<int>::create();
    auto next = attached->setContinuation([](Future<int>&& f) { return f.get(); });
    // Unlike a future, the state itself does not become invalid when a continuation is attached,
    // so the read is refused because the result is spoken for.
    EXPECT_EQ(thrownText<std::runtime_error>([&] { attached->getResult(); }), alreadyReturned);
    EXPECT_EQ(thrownText<std::runtime_error>([&] {
                  attached->setContinuation([](Future<int>&& f) { return f.get(); });
              }),
              alreadyHasReturned);
    // The refused second attach has not replaced the first continuation, which now runs and passes
    // on 6.
    attached->setValue(6);
    EXPECT_EQ(next.get(), 6);
}

TEST(SharedFutureState, CancelledStateDropsResolutionsAndFailsTheReader)
{
    auto state = SharedFutureState<int>::create();
    auto future = state->retrieveFuture();
    state->cancel();
    // After a cancel, both kinds of resolution are dropped without throwing, even one after the
    // other, whereas a second resolution through a promise throws.
    state->setValue(1);
    state->setException(std::make_exception_ptr(std::runtime_error("dropped")));
    EXPECT_EQ(thrownText<std::runtime_error>([&] { future.get(); }), "Future has been cancelled.");

    // A continuation on a cancelled state never runs.
    auto withContinuation = SharedFutureState<int>::create();
    bool ran = false;
    auto next = withContinuation->setContinuation([&](Future<int>&& f) {
        ran = true;
        return f.get();
    });
    // Cancelling differs from destroying a pending promise, which does run the continuation and
    // lets it see the failure.
    withContinuation->cancel();
    EXPECT_FALSE(ran);
}

TEST(SharedFutureState, CancellingFailsTheFutureOfAnAttachedContinuation)
{
    const char* const cancelled = "Future has been cancelled.";

    // A reader already blocked on the continuation's future is woken by the cancel.
    auto state = SharedFutureState<int>::create();
    bool ran = false;
    auto next = state->retrieveFuture().attachContinuation([&](Future<int>&& f) {
        ran = true;
        return f.get();
    });
    std::string readerSaw;
    // The latch opens just before the reader calls get. The cancel may thus come slightly before
    // or after the reader blocks, and the same text is expected either way.
    std::latch reading(1);
    std::thread reader([&] {
        reading.count_down();
        readerSaw = thrownText<std::runtime_error>([&] { next.get(); });
    });
    reading.wait();
    state->cancel();
    // The join makes the reader's string and everything written before it visible here.
    reader.join();
    EXPECT_EQ(readerSaw, cancelled);
    EXPECT_FALSE(ran);
    // Resolutions after the cancel are still dropped, and they run nothing.
    state->setValue(3);
    EXPECT_FALSE(ran);

    // Attached after the cancel: fails at once. A chain fails link by link.
    auto early = SharedFutureState<std::string>::create();
    early->cancel();
    auto chained = early->futureOnState()
                       .attachContinuation([&](Future<std::string>&& f) {
                           // The flag watches only the first link, which is attached to the
                           // cancelled state and is skipped. The second link is attached to an
                           // ordinary failed future, so it does run and its get rethrows.
                           ran = true;
                           return f.get();
                       })
                       .attachContinuation([](Future<std::string>&& f) {
                           // Sees the failure of the link before it and passes it on.
                           return f.get() + "!";
                       });
    EXPECT_EQ(thrownText<std::runtime_error>([&] { chained.get(); }), cancelled);
    EXPECT_FALSE(ran);
}

TEST(SharedFutureState, UnreadValueGoesWithTheLastShare)
{
    std::atomic<int> destroyed{0};
    {
        auto unread = makeReadyFuture<std::unique_ptr<connector::Message>>(std::make_unique<Tracked>(destroyed));
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);

    {
        // Promise and future share one state, and the unread message is freed once both are gone.
        Promise<std::unique_ptr<connector::Message>> promise;
        auto future = promise.getFuture();
        promise.setValue(std::make_unique<Tracked>(destroyed));
    }
    EXPECT_EQ(destroyed, 2);

    // A value read by the reader belongs to it.
    auto read = makeReadyFuture<std::unique_ptr<connector::Message>>(std::make_unique<Tracked>(destroyed)).get();
    EXPECT_EQ(destroyed, 2);
    read.reset();
    EXPECT_EQ(destroyed, 3);
}

// 10,000 futures over 8 threads: four resolve, four attach, each pair walking the same indices in the
// same order so that resolution and attachment race on every future. Each continuation must run
// exactly once, on one of the two threads, and its future must carry the value it computed.
TEST(FutureStress, EveryContinuationRunsExactlyOnce)
{
    // Pair p handles indices p, p + 4, p + 8 and so on: 2,500 futures for each resolving or
    // attaching thread, with no index shared between pairs.
    constexpr int count = 10000;
    constexpr int pairs = 4;

    std::vector<Promise<int>> promises(count);
    std::vector<Future<int>> futures;
    futures.reserve(count);
    for (auto& promise : promises) {
        futures.push_back(promise.getFuture());
    }
    // Created at full size because atomics can't be moved, which rules out growing the vector. The
    // counters start at zero.
    std::vector<std::atomic<int>> runs(count);
    std::vector<std::thread::id> ranOn(count);
    std::vector<Future<int>> results(count);
    std::vector<std::thread::id> resolverOf(pairs);
    std::vector<std::thread::id> attacherOf(pairs);

    // Eight arrivals are needed, one for each thread, so no thread starts work before the last one
    // has been created.
    std::latch start(2 * pairs);
    std::vector<std::thread> threads;
    for (int p = 0; p < pairs; ++p) {
        // The pair number is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&, p] {
            resolverOf[p] = std::this_thread::get_id();
            start.arrive_and_wait();
            for (int i = p; i < count; i += pairs) {
                promises[i].setValue(int(i));
            }
        });
        threads.emplace_back([&, p] {
            attacherOf[p] = std::this_thread::get_id();
            start.arrive_and_wait();
            for (int i = p; i < count; i += pairs) {
                // The index is captured by value since the continuation may run later on the
                // resolving thread, after this loop has moved on. The vectors are captured by
                // reference and outlive all the threads.
                results[i] = futures[i].attachContinuation([&runs, &ranOn, i](Future<int>&& f) {
                    ++runs[i];
                    ranOn[i] = std::this_thread::get_id();
                    return f.get() + 1;
                });
            }
        });
    }
    // Thread ids and results are plain data, so they may be read only after every thread has been
    // joined.
    for (auto& thread : threads) {
        thread.join();
    }

    int wrong = 0;
    for (int i = 0; i < count; ++i) {
        const int p = i % pairs;
        // Index 6, for example, belongs to pair 2 and must yield 7. The run count is tested first,
        // so get is not called on a future whose continuation never ran.
        if (runs[i] != 1 || (ranOn[i] != resolverOf[p] && ranOn[i] != attacherOf[p]) || results[i].get() != i + 1) {
            ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace

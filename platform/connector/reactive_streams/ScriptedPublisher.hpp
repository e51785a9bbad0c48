#pragma once
// A publisher of a scripted list of items, for one subscriber: it delivers the items in order as
// the subscriber asks for them and then ends the stream, normally or with a scripted error. An open
// publisher (made without an end) waits for more items until complete or fail is called, so a test
// can play an upstream that has not delivered yet. Every request and cancel is recorded.
//
// The HTTP layer's ready answers use it for their bodies too: a body is a list of chunks.
//
// Items never reach the subscriber while the publisher's lock is held, and a subscriber that asks
// for more from inside onNext is served by the loop already running, not by a nested call.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/Promise.hpp"
#include "platform/connector/reactive_streams/PublisherAPI.hpp"
#include "platform/connector/reactive_streams/SubscriberAPI.hpp"
#include "platform/connector/reactive_streams/Subscription.hpp"

#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace connector::reactive_streams {

template <class T>
class VN_EXPORT ScriptedPublisher final : public PublisherAPI<T>,
                                          public std::enable_shared_from_this<ScriptedPublisher<T>> {
public:
    // An open publisher: no items yet, no end.
    ScriptedPublisher() = default;

    // Delivers items, then completes.
    explicit ScriptedPublisher(std::vector<T>&& items) : ending(End::Complete)
    {
        for (auto& item : items) {
            queue.push_back(std::move(item));
        }
    }

    // Delivers items, then fails with error.
    ScriptedPublisher(std::vector<T>&& items, std::exception_ptr error)
        : ScriptedPublisher(std::move(items))
    {
        ending = End::Fail;
        failure = std::move(error);
    }

    Future<bool> getFuture() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (ended) {
            return makeReadyFuture(true);
        }
        endPromises.emplace_back();
        return endPromises.back().getFuture();
    }

    void subscribe(std::shared_ptr<SubscriberAPI<T>> subscriber) override
    {
        if (!subscriber) {
            throw std::invalid_argument("Cannot subscribe an empty subscriber.");
        }
        auto subscription = std::make_shared<Link>(this->weak_from_this());
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (target || (servedWhole && !wasCancelled)) {
                throw std::invalid_argument("Only one subscription allowed.");
            }
            target = subscriber;
            link = subscription;
        }
        subscriber->onSubscription(subscription);
        {
            std::lock_guard<std::mutex> lock(mutex);
            started = true;
        }
        drain();
    }

    // A reader that would subscribe, ask for every item at once and keep them all (one that folds a
    // whole body), served without a subscriber and a subscription: for a publisher made with its
    // whole script and a normal end that no one has subscribed to, each item goes to each(item) in
    // order on this thread, and the publisher is left as such a subscriber leaves it (one unbounded
    // request, the subscription taken, the stream ended and its futures resolved). each returns
    // false to cancel, as that subscriber would: the rest is not delivered and the subscription is
    // given up. Returns false, having done nothing, for any other publisher: subscribe instead.
    template <class Each>
    bool serveWhole(Each&& each)
    {
        std::size_t count = 0;
        std::vector<Promise<bool>> promises;
        // The first item (a body read at once has no other) leaves with the first look.
        std::optional<T> first;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (ending != End::Complete || target || servedWhole || started || ended) {
                return false;
            }
            servedWhole = true;
            started = true;
            requested.push_back(Subscription::unbounded);
            demand = Subscription::unbounded;
            ended = true;
            promises = std::exchange(endPromises, {});
            count = queue.size();
            if (count > 0) {
                first.emplace(std::move(queue.front()));
                queue.pop_front();
            }
        }
        bool going = !first || each(std::move(*first));
        for (; going && count > 1; --count) {
            std::unique_lock<std::mutex> lock(mutex);
            T item = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            going = each(std::move(item));
        }
        if (!going) {
            std::lock_guard<std::mutex> lock(mutex);
            wasCancelled = true;
        }
        for (auto& promise : promises) {
            promise.setValue(true);
        }
        return true;
    }

    // Adds an item to an open publisher.
    void push(T&& item)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            queue.push_back(std::move(item));
        }
        drain();
    }

    // Ends an open publisher once the queued items are delivered.
    void complete()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ending = End::Complete;
        }
        drain();
    }

    void fail(std::exception_ptr error)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ending = End::Fail;
            failure = std::move(error);
        }
        drain();
    }

    // The counts the subscriber requested, in order.
    std::vector<std::uint64_t> requests() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return requested;
    }

    bool cancelled() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return wasCancelled;
    }

    bool hasSubscriber() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return target != nullptr || (servedWhole && !wasCancelled);
    }

private:
    enum class End { Open, Complete, Fail };

    class Link final : public Subscription {
    public:
        explicit Link(std::weak_ptr<ScriptedPublisher> owner) : publisher(std::move(owner)) {}

        void request(std::uint64_t count) override
        {
            if (auto owner = publisher.lock()) {
                owner->onRequest(count);
            }
        }

        void cancel() override
        {
            if (auto owner = publisher.lock()) {
                owner->onCancel();
            }
        }

    private:
        std::weak_ptr<ScriptedPublisher> publisher;
    };

    void onRequest(std::uint64_t count)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            requested.push_back(count);
            demand = count > Subscription::unbounded - demand ? Subscription::unbounded : demand + count;
        }
        drain();
    }

    void onCancel()
    {
        std::shared_ptr<SubscriberAPI<T>> released;
        std::vector<Promise<bool>> promises;
        {
            std::lock_guard<std::mutex> lock(mutex);
            wasCancelled = true;
            if (!ended) {
                ended = true;
                promises = std::exchange(endPromises, {});
            }
            released = std::move(target);
        }
        for (auto& promise : promises) {
            promise.setValue(true);
        }
    }

    void drain()
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (draining || !started) {
            return;
        }
        draining = true;
        try {
            deliverDue(lock);
        } catch (...) {
            // A subscriber that throws from onNext gets the next items on the next call.
            if (!lock.owns_lock()) {
                lock.lock();
            }
            draining = false;
            throw;
        }
        draining = false;
    }

    // Called with the lock held; returns with it held.
    void deliverDue(std::unique_lock<std::mutex>& lock)
    {
        while (target && !ended) {
            auto subscriber = target;
            if (!queue.empty() && demand > 0) {
                T item = std::move(queue.front());
                queue.pop_front();
                if (demand != Subscription::unbounded) {
                    --demand;
                }
                lock.unlock();
                subscriber->onNext(std::move(item));
                lock.lock();
                continue;
            }
            if (queue.empty() && ending != End::Open) {
                ended = true;
                auto promises = std::exchange(endPromises, {});
                const bool failed = ending == End::Fail;
                auto error = failure;
                lock.unlock();
                if (failed) {
                    subscriber->onError(std::move(error));
                } else {
                    subscriber->onComplete();
                }
                for (auto& promise : promises) {
                    promise.setValue(true);
                }
                lock.lock();
            }
            break;
        }
    }

    mutable std::mutex mutex;
    std::deque<T> queue;
    End ending = End::Open;
    std::exception_ptr failure;
    std::shared_ptr<SubscriberAPI<T>> target;
    std::shared_ptr<Link> link;
    std::vector<std::uint64_t> requested;
    std::vector<Promise<bool>> endPromises;
    std::uint64_t demand = 0;
    bool started = false;
    bool draining = false;
    bool ended = false;
    bool wasCancelled = false;
    bool servedWhole = false;
};

} // namespace connector::reactive_streams

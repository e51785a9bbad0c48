#pragma once
// A subscriber that folds a stream into one value: every item is combined with the value so far by
// the reducer, starting from an initial value. The final value is ready when the stream completes or
// the subscriber is cancelled (then it is what was accumulated so far); a stream that fails gives its
// error instead. A reducer that throws cancels the subscriber.
//
// The subscriber cancels itself when it goes, so one that no publisher holds (for an empty publisher)
// yields the initial value.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/Promise.hpp"
#include "platform/connector/reactive_streams/PublisherAPI.hpp"
#include "platform/connector/reactive_streams/ScriptedPublisher.hpp"
#include "platform/connector/reactive_streams/SubscriberAPI.hpp"
#include "platform/connector/reactive_streams/Subscription.hpp"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace connector::reactive_streams {

template <class T, class R>
class VN_EXPORT ReducingSubscriber final : public SubscriberAPI<T> {
public:
    using Reducer = std::function<R(T&&, R&&)>;

    enum Status : std::int32_t { Active = 0, Complete = 1, Cancelled = 2, Failed = 3 };

    ReducingSubscriber(Reducer function, R&& initial) : reducer(std::move(function)), accumulated(std::move(initial)) {}

    ~ReducingSubscriber() override
    {
        try {
            cancel();
        } catch (...) {
            // A subscription that fails to cancel while its subscriber goes has no one to tell.
        }
    }

    void onSubscription(std::weak_ptr<Subscription> link) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        subscription = link;
        auto live = link.lock();
        if (!live) {
            throw std::runtime_error("Subscription went away!");
        }
        lock.unlock();
        live->request(Subscription::unbounded);
    }

    void onComplete() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (status != Active) {
            return;
        }
        status = Complete;
        if (finalPromise) {
            finalPromise->setValue(std::move(accumulated));
        }
        if (completionPromise) {
            completionPromise->setValue(true);
        }
    }

    Future<bool> getFuture() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        switch (status) {
        case Complete:
            return makeReadyFuture(true);
        case Cancelled:
            return makeReadyFuture(false);
        case Failed:
            return makeFailedFuture<bool>(error);
        default:
            completionPromise = std::make_unique<Promise<bool>>();
            return completionPromise->getFuture();
        }
    }

    void onNext(T&& item) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (status != Active) {
            return;
        }
        try {
            accumulated = reducer(std::move(item), std::move(accumulated));
        } catch (...) {
            cancelHeld(lock);
        }
    }

    void onError(std::exception_ptr&& failure) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (status != Active) {
            return;
        }
        status = Failed;
        error = failure;
        if (finalPromise) {
            finalPromise->setException(std::exception_ptr(error));
        }
        if (completionPromise) {
            completionPromise->setException(std::exception_ptr(error));
        }
    }

    virtual void cancel()
    {
        std::unique_lock<std::mutex> lock(mutex);
        cancelHeld(lock);
    }

    // The folded value: ready once the stream has ended, else resolved when it ends.
    Future<R> getFinalValue()
    {
        std::lock_guard<std::mutex> lock(mutex);
        switch (status) {
        case Complete:
        case Cancelled:
            return makeReadyFuture(std::move(accumulated));
        case Failed:
            return makeFailedFuture<R>(error);
        default:
            finalPromise = std::make_unique<Promise<R>>();
            return finalPromise->getFuture();
        }
    }

private:
    // Called with the lock held through lock. The promises are resolved before the subscription is
    // cancelled, so the value cannot be taken twice.
    void cancelHeld(std::unique_lock<std::mutex>& lock)
    {
        if (status != Active) {
            return;
        }
        status = Cancelled;
        if (finalPromise) {
            finalPromise->setValue(std::move(accumulated));
        }
        if (completionPromise) {
            completionPromise->setValue(false);
        }
        auto live = subscription.lock();
        lock.unlock();
        if (live) {
            live->cancel();
        }
    }

    std::mutex mutex;
    std::unique_ptr<Promise<R>> finalPromise;
    std::unique_ptr<Promise<bool>> completionPromise;
    Reducer reducer;
    R accumulated;
    std::exception_ptr error;
    std::weak_ptr<Subscription> subscription;
    std::int32_t status = Active;
};

// A reducing subscriber of reducer and initial, subscribed to publisher unless publisher is empty.
template <class T, class F, class R>
std::shared_ptr<ReducingSubscriber<T, R>> makeReducingSubscriber(const std::shared_ptr<PublisherAPI<T>>& publisher,
                                                                 F&& reducer, R initial)
{
    auto subscriber = std::make_shared<ReducingSubscriber<T, R>>(
        typename ReducingSubscriber<T, R>::Reducer(std::forward<F>(reducer)), std::move(initial));
    if (publisher) {
        publisher->subscribe(subscriber);
    }
    return subscriber;
}

// The value publisher's stream folds into (the initial value for an empty publisher).
//
// A publisher that holds its whole stream already (a body the HTTP layer has read, a ready answer's
// body) is folded without a subscriber: the reducer is called as the subscriber would call it, a
// reducer that throws ends the fold with what was accumulated, and the publisher is left as the
// subscriber leaves it. A subscriber and its subscription would cost each body two allocations and
// a dozen locks.
template <class T, class F, class R>
Future<R> reducePublisher(const std::shared_ptr<PublisherAPI<T>>& publisher, F&& reducer, R initial)
{
    // The reducer's own copy, as the subscriber would keep it.
    std::decay_t<F> function(std::forward<F>(reducer));
    R accumulated(std::move(initial));
    // The class is final: its type alone tells it, without the search of a cast.
    if (publisher && typeid(*publisher) == typeid(ScriptedPublisher<T>)) {
        auto* whole = static_cast<ScriptedPublisher<T>*>(publisher.get());
        const bool served = whole->serveWhole([&](T&& item) {
            try {
                accumulated = function(std::move(item), std::move(accumulated));
                return true;
            } catch (...) {
                return false;
            }
        });
        if (served) {
            return makeReadyFuture(std::move(accumulated));
        }
    }
    auto subscriber = makeReducingSubscriber(publisher, std::move(function), std::move(accumulated));
    Future<R> value = subscriber->getFinalValue();
    subscriber.reset();
    return value;
}

} // namespace connector::reactive_streams

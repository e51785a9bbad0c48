#pragma once
// A subscriber that calls a function for every value it receives, asking for values without limit.
// It is done after its first onComplete, onError or cancel: later values are ignored, and its future
// tells how the stream ended for it (true: completed, false: cancelled, or the stream's error).

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/Promise.hpp"
#include "platform/connector/reactive_streams/PublisherAPI.hpp"
#include "platform/connector/reactive_streams/SubscriberAPI.hpp"
#include "platform/connector/reactive_streams/Subscription.hpp"

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace connector::reactive_streams {

template <class T>
class VN_EXPORT CallbackSubscriber final : public SubscriberAPI<T> {
public:
    explicit CallbackSubscriber(std::function<void(T&&)> function) : callback(std::move(function)) {}

    ~CallbackSubscriber() override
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
        if (done) {
            return;
        }
        auto live = link.lock();
        lock.unlock();
        if (live) {
            live->request(Subscription::unbounded);
        }
    }

    void onComplete() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!done) {
            done = true;
            promise.setValue(true);
        }
    }

    Future<bool> getFuture() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        return promise.getFuture();
    }

    // A callback that throws leaves the exception to the publisher; the subscriber stays subscribed.
    void onNext(T&& value) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (done) {
                return;
            }
        }
        callback(std::move(value));
    }

    void onError(std::exception_ptr&& error) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!done) {
            done = true;
            promise.setException(std::move(error));
        }
    }

    void cancel()
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (done) {
            return;
        }
        done = true;
        promise.setValue(false);
        auto live = subscription.lock();
        lock.unlock();
        if (live) {
            live->cancel();
        }
    }

private:
    std::mutex mutex;
    Promise<bool> promise;
    const std::function<void(T&&)> callback;
    bool done = false;
    std::weak_ptr<Subscription> subscription;
};

// Subscribes a new callback subscriber to publisher and returns it.
template <class T, class F>
std::shared_ptr<CallbackSubscriber<T>> makeCallbackSubscriber(const std::shared_ptr<PublisherAPI<T>>& publisher,
                                                              F&& callback)
{
    auto subscriber = std::make_shared<CallbackSubscriber<T>>(std::function<void(T&&)>(std::forward<F>(callback)));
    publisher->subscribe(subscriber);
    return subscriber;
}

} // namespace connector::reactive_streams

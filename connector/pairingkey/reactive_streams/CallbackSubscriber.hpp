#pragma once
// A subscriber that calls a function for every value it receives, asking for values without limit.
// It is done after its first onComplete, onError or cancel: later values are ignored, and its future
// tells how the stream ended for it (true: completed, false: cancelled, or the stream's error).
//
// The function usually works on an object that cancels the subscriber from its destructor, and it is
// called without the subscriber's lock, on the publisher's thread. So cancel waits until the calls
// already running on other threads have returned: once cancel (or the destructor) returns, the
// function is never called again and whatever it refers to may go. A call running on the cancelling
// thread itself (the function cancelling its own subscriber) is not waited for.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/Promise.hpp"
#include "platform/connector/reactive_streams/PublisherAPI.hpp"
#include "platform/connector/reactive_streams/SubscriberAPI.hpp"
#include "platform/connector/reactive_streams/Subscription.hpp"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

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
            running.push_back(std::this_thread::get_id());
        }
        RunningCall call(*this);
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

    // Ends the subscription and returns once no call of the function is running on another thread.
    void cancel()
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!done) {
            done = true;
            promise.setValue(false);
            auto live = subscription.lock();
            lock.unlock();
            if (live) {
                live->cancel();
            }
            lock.lock();
        }
        // Also when already done: a call that began before the stream ended may still be running.
        const std::thread::id self = std::this_thread::get_id();
        callsReturned.wait(lock, [&] {
            return std::all_of(running.begin(), running.end(), [&](std::thread::id id) { return id == self; });
        });
    }

private:
    // Marks one call of the function as returned (also when it throws).
    class RunningCall {
    public:
        explicit RunningCall(CallbackSubscriber& owner) : subscriber(owner) {}
        RunningCall(const RunningCall&) = delete;
        RunningCall& operator=(const RunningCall&) = delete;
        ~RunningCall()
        {
            {
                std::lock_guard<std::mutex> lock(subscriber.mutex);
                auto mine = std::find(subscriber.running.begin(), subscriber.running.end(), std::this_thread::get_id());
                subscriber.running.erase(mine);
            }
            subscriber.callsReturned.notify_all();
        }

    private:
        CallbackSubscriber& subscriber;
    };

    std::mutex mutex;
    std::condition_variable callsReturned;
    // The threads on which the function is running (a thread twice when the function re-enters).
    std::vector<std::thread::id> running;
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

#pragma once
// A subscriber for tests: records what its publisher does to it, in order, and asks for a scripted
// number of items when it is subscribed (all of them unless told otherwise). A test can ask for more,
// cancel, make the next items fail in onNext, or run a step of its own after each item. Items that
// cannot be copied (buffers, frames) are read with takeItems.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/Promise.hpp"
#include "platform/connector/reactive_streams/SubscriberAPI.hpp"
#include "platform/connector/reactive_streams/Subscription.hpp"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace connector::reactive_streams {

template <class T>
class VN_EXPORT RecordingSubscriber final : public SubscriberAPI<T> {
public:
    enum class Event { Subscribed, Next, Complete, Error };

    explicit RecordingSubscriber(std::uint64_t initialRequest = Subscription::unbounded) : initial(initialRequest) {}

    void onSubscription(std::weak_ptr<Subscription> subscription) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            events.push_back(Event::Subscribed);
            link = subscription;
        }
        if (initial != 0) {
            if (auto live = subscription.lock()) {
                live->request(initial);
            }
        }
    }

    void onComplete() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(Event::Complete);
        if (!ended) {
            ended = true;
            promise.setValue(true);
        }
    }

    Future<bool> getFuture() override { return promise.getFuture(); }

    void onNext(T&& item) override
    {
        std::function<void(const T&)> step;
        std::unique_ptr<T> seen;
        {
            std::lock_guard<std::mutex> lock(mutex);
            events.push_back(Event::Next);
            if (refusals > 0) {
                --refusals;
                throw std::runtime_error("Item refused.");
            }
            step = afterNext;
            if (!step || std::is_copy_constructible_v<T>) {
                received.push_back(std::move(item));
            }
            if constexpr (std::is_copy_constructible_v<T>) {
                if (step) {
                    seen = std::make_unique<T>(received.back());
                }
            }
        }
        if (!step) {
            return;
        }
        // Without the lock: the step may call back into the publisher. Items that cannot be copied
        // are shown to the step first and kept afterwards.
        if constexpr (std::is_copy_constructible_v<T>) {
            step(*seen);
        } else {
            step(item);
            std::lock_guard<std::mutex> lock(mutex);
            received.push_back(std::move(item));
        }
    }

    void onError(std::exception_ptr&& error) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(Event::Error);
        failure = error;
        if (!ended) {
            ended = true;
            promise.setException(std::move(error));
        }
    }

    // Asks for count more items (nothing when the subscription is gone).
    void request(std::uint64_t count)
    {
        if (auto live = subscription().lock()) {
            live->request(count);
        }
    }

    void cancel()
    {
        if (auto live = subscription().lock()) {
            live->cancel();
        }
    }

    // The next count items make onNext throw (they are recorded as events, not as items).
    void refuseNext(std::size_t count)
    {
        std::lock_guard<std::mutex> lock(mutex);
        refusals = count;
    }

    // Runs after each recorded item, with that item.
    void whenNext(std::function<void(const T&)> step)
    {
        std::lock_guard<std::mutex> lock(mutex);
        afterNext = std::move(step);
    }

    std::vector<T> items() const
        requires std::is_copy_constructible_v<T>
    {
        std::lock_guard<std::mutex> lock(mutex);
        return received;
    }

    // The items received so far, handed over (for items that cannot be copied).
    std::vector<T> takeItems()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(received, {});
    }

    std::vector<Event> history() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }

    std::weak_ptr<Subscription> subscription() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return link;
    }

    std::exception_ptr error() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return failure;
    }

private:
    mutable std::mutex mutex;
    std::uint64_t initial;
    std::weak_ptr<Subscription> link;
    std::vector<Event> events;
    std::vector<T> received;
    std::size_t refusals = 0;
    std::function<void(const T&)> afterNext;
    std::exception_ptr failure;
    bool ended = false;
    Promise<bool> promise;
};

} // namespace connector::reactive_streams

#pragma once
// A processor that passes every item through a function on its way from the upstream publisher to the
// one downstream subscriber. It forwards the downstream's demand to the upstream and ends with the
// upstream; cancelling it cancels the upstream and ends the downstream normally.
//
// One item is transformed at a time (under the processor's lock); calls to the upstream and to the
// downstream are made without the lock. A transform that throws leaves the exception to the caller of
// onNext and changes nothing. Items that arrive while no downstream is subscribed, or after the end,
// are dropped. Must be owned by a shared pointer (std::make_shared): the downstream's subscription
// reaches the processor through it.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/Promise.hpp"
#include "platform/connector/reactive_streams/ProcessorAPI.hpp"
#include "platform/connector/reactive_streams/SubscriberAPI.hpp"
#include "platform/connector/reactive_streams/Subscription.hpp"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace connector::reactive_streams {

template <class In, class Out>
class VN_EXPORT TransformProcessor final : public ProcessorAPI<In, Out>,
                                           public std::enable_shared_from_this<TransformProcessor<In, Out>> {
public:
    enum Status : std::int32_t { Active = 0, Complete = 1, Cancelled = 2, Failed = 3 };

    explicit TransformProcessor(std::function<Out(In&&)> function) : transform(std::move(function)) {}

    ~TransformProcessor() override
    {
        std::shared_ptr<SubscriberAPI<Out>> target;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (status != Active) {
                return;
            }
            status = Complete;
            promise.setValue(true);
            target = downstream;
        }
        if (target) {
            try {
                target->onComplete();
            } catch (...) {
                // The processor is going: the downstream's failure has no one to go to.
            }
        }
    }

    void onSubscription(std::weak_ptr<Subscription> link) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        subscription = link;
        const std::int32_t now = status;
        const std::uint64_t wanted = demand;
        lock.unlock();
        auto live = link.lock();
        if (!live) {
            return;
        }
        if (now == Active) {
            live->request(wanted);
        } else if (now == Cancelled) {
            live->cancel();
        }
    }

    void onComplete() override
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (status != Active) {
            return;
        }
        status = Complete;
        promise.setValue(true);
        auto target = downstream;
        lock.unlock();
        if (target) {
            target->onComplete();
        }
    }

    Future<bool> getFuture() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        return promise.getFuture();
    }

    void onNext(In&& item) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!transform) {
            throw std::bad_function_call();
        }
        if (status != Active || !downstream) {
            return;
        }
        Out out = transform(std::move(item));
        if (demand != 0 && demand != Subscription::unbounded) {
            --demand;
        }
        auto target = downstream;
        lock.unlock();
        target->onNext(std::move(out));
    }

    void onError(std::exception_ptr&& failure) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (status != Active) {
            return;
        }
        status = Failed;
        auto target = downstream;
        if (!target) {
            // Kept for a subscriber that comes later.
            error = failure;
        }
        promise.setException(std::exception_ptr(failure));
        lock.unlock();
        if (target) {
            target->onError(std::move(failure));
        }
    }

    void subscribe(std::shared_ptr<SubscriberAPI<Out>> subscriber) override
    {
        if (!subscriber) {
            throw std::invalid_argument("Cannot subscribe an empty subscriber.");
        }
        std::unique_lock<std::mutex> lock(mutex);
        if (downstream) {
            throw std::invalid_argument("Only one subscription is supported");
        }
        downstream = subscriber;
        ownSubscription = std::make_shared<TransformSubscription>(this->weak_from_this());
        const std::int32_t now = status;
        std::exception_ptr kept = error;
        auto link = ownSubscription;
        lock.unlock();

        subscriber->onSubscription(link);
        if (now == Failed && kept) {
            subscriber->onError(std::move(kept));
        } else if (now != Active) {
            // Also after a cancel: a subscriber that comes late still learns that nothing follows.
            subscriber->onComplete();
        }
    }

    // The downstream's demand: added up (held at the unbounded count) and asked of the upstream whole.
    virtual void request(std::uint64_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        demand = count > Subscription::unbounded - demand ? Subscription::unbounded : demand + count;
        if (status != Active) {
            return;
        }
        auto live = subscription.lock();
        const std::uint64_t wanted = demand;
        lock.unlock();
        if (live) {
            live->request(wanted);
        }
    }

    void cancel()
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (status != Active) {
            return;
        }
        status = Cancelled;
        promise.setValue(false);
        auto live = subscription.lock();
        auto target = downstream;
        lock.unlock();
        if (live) {
            live->cancel();
        }
        if (target) {
            target->onComplete();
        }
    }

    std::int32_t currentStatus() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return status;
    }

private:
    class TransformSubscription final : public Subscription {
    public:
        explicit TransformSubscription(std::weak_ptr<TransformProcessor> owner) : processor(std::move(owner)) {}

        void request(std::uint64_t count) override
        {
            if (auto live = processor.lock()) {
                live->request(count);
            }
        }

        void cancel() override
        {
            if (auto live = processor.lock()) {
                live->cancel();
            }
        }

    private:
        std::weak_ptr<TransformProcessor> processor;
    };

    mutable std::mutex mutex;
    std::shared_ptr<SubscriberAPI<Out>> downstream;
    std::function<Out(In&&)> transform;
    Promise<bool> promise;
    std::shared_ptr<TransformSubscription> ownSubscription;
    std::weak_ptr<Subscription> subscription;
    std::exception_ptr error;
    std::uint64_t demand = 0;
    std::int32_t status = Active;
};

} // namespace connector::reactive_streams

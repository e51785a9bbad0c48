#pragma once
// The publisher of one configuration key's values, as the configuration store hands it out. It is
// hot: a subscriber receives the values written after it subscribed and, when replay is on, first
// the value that applied when it subscribed. A value waits in its subscription until the subscriber
// has asked for one; a newer value replaces one still waiting (a configuration follower only needs
// the latest). Values reach one subscriber in the order they were written and never while a lock of
// the store or of the publisher is held, so a subscriber may call back into the store.
//
// A subscriber that throws from onNext keeps its subscription; the failure stays with it and neither
// the writer nor the other subscribers see it. When the store goes, every subscriber gets onComplete
// and the publisher's futures resolve with true.
//
// Header-only: the store lives with the configuration interface it implements (link
// connapi_configuration).

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/Promise.hpp"
#include "connector/api/configuration/OptionValue.hpp"
#include "platform/connector/reactive_streams/PublisherAPI.hpp"
#include "platform/connector/reactive_streams/SubscriberAPI.hpp"
#include "platform/connector/reactive_streams/Subscription.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace connector::configuration {

class VN_EXPORT OptionPublisher final : public reactive_streams::PublisherAPI<OptionValue>,
                                        public std::enable_shared_from_this<OptionPublisher> {
public:
    using Subscriber = reactive_streams::SubscriberAPI<OptionValue>;

    explicit OptionPublisher(bool replayCurrentValue) : replay(replayCurrentValue) {}

    ~OptionPublisher() override { complete(); }

    // Resolves with true when the stream ends (the store went); every call gets its own future.
    Future<bool> getFuture() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (completed) {
            return makeReadyFuture(true);
        }
        endPromises.emplace_back();
        return endPromises.back().getFuture();
    }

    void subscribe(std::shared_ptr<Subscriber> subscriber) override
    {
        if (!subscriber) {
            throw std::invalid_argument("Cannot subscribe an empty subscriber.");
        }
        auto subscription = std::make_shared<OptionSubscription>(weak_from_this(), subscriber);
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (replay && current) {
                subscription->offer(*current);
            }
            if (completed) {
                subscription->finish();
            } else {
                subscriptions.push_back(subscription);
            }
        }
        subscriber->onSubscription(subscription);
        // Nothing reaches the subscriber before onSubscription has returned.
        subscription->start();
    }

    // Store side. offer records a value as the current one and hands it to every subscription; the
    // subscribers receive it on the next deliver. The store offers under its own lock (which keeps
    // the order of writes) and delivers after releasing it.
    void offer(const OptionValue& value)
    {
        std::lock_guard<std::mutex> lock(mutex);
        current = value;
        for (auto& subscription : subscriptions) {
            subscription->offer(value);
        }
    }

    // The key lost its value: a new subscriber gets nothing replayed until the next write.
    void forget()
    {
        std::lock_guard<std::mutex> lock(mutex);
        current.reset();
    }

    void deliver()
    {
        for (auto& subscription : snapshot()) {
            subscription->drain();
        }
    }

    // Ends the stream: every subscriber gets onComplete, later subscribers get it at once.
    void complete()
    {
        std::vector<Promise<bool>> promises;
        std::vector<std::shared_ptr<OptionSubscription>> ending;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (completed) {
                return;
            }
            completed = true;
            promises = std::exchange(endPromises, {});
            ending = std::exchange(subscriptions, {});
        }
        for (auto& subscription : ending) {
            subscription->finish();
            subscription->drain();
        }
        for (auto& promise : promises) {
            promise.setValue(true);
        }
    }

    void setReplay(bool replayCurrentValue)
    {
        std::lock_guard<std::mutex> lock(mutex);
        replay = replayCurrentValue;
    }

    std::size_t subscriberCount() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return subscriptions.size();
    }

private:
    class OptionSubscription final : public reactive_streams::Subscription,
                                     public std::enable_shared_from_this<OptionSubscription> {
    public:
        OptionSubscription(std::weak_ptr<OptionPublisher> owner, std::shared_ptr<Subscriber> target)
            : publisher(std::move(owner)), subscriber(std::move(target))
        {
        }

        void request(std::uint64_t count) override
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                demand = (count > unbounded - demand) ? unbounded : demand + count;
            }
            drain();
        }

        void cancel() override
        {
            auto self = weak_from_this().lock();
            std::shared_ptr<Subscriber> released;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (cancelled) {
                    return;
                }
                cancelled = true;
                pending.reset();
                // The subscriber may be destroyed with this share: not under the lock.
                released = std::move(subscriber);
            }
            if (auto owner = publisher.lock()) {
                owner->remove(this);
            }
        }

        void offer(const OptionValue& value)
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!cancelled) {
                pending = value;
            }
        }

        void finish()
        {
            std::lock_guard<std::mutex> lock(mutex);
            ending = true;
        }

        void start()
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                started = true;
            }
            drain();
        }

        // Delivers what is due. One thread delivers at a time; one that finds another at work leaves
        // the new state to it.
        void drain()
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (draining || !started) {
                return;
            }
            draining = true;
            while (!cancelled && subscriber) {
                if (pending && demand > 0) {
                    OptionValue value = std::move(*pending);
                    pending.reset();
                    if (demand != unbounded) {
                        --demand;
                    }
                    auto target = subscriber;
                    lock.unlock();
                    try {
                        target->onNext(std::move(value));
                    } catch (...) {
                        // The subscriber refused the value; it stays subscribed.
                    }
                    lock.lock();
                    continue;
                }
                if (ending) {
                    auto target = std::move(subscriber);
                    lock.unlock();
                    try {
                        target->onComplete();
                    } catch (...) {
                        // Nothing follows the end: a failure there has no one to go to.
                    }
                    lock.lock();
                }
                break;
            }
            draining = false;
        }

    private:
        static constexpr std::uint64_t unbounded = reactive_streams::Subscription::unbounded;

        std::mutex mutex;
        std::weak_ptr<OptionPublisher> publisher;
        std::shared_ptr<Subscriber> subscriber;
        std::optional<OptionValue> pending;
        std::uint64_t demand = 0;
        bool started = false;
        bool draining = false;
        bool ending = false;
        bool cancelled = false;
    };

    std::vector<std::shared_ptr<OptionSubscription>> snapshot() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return subscriptions;
    }

    void remove(const OptionSubscription* subscription)
    {
        std::shared_ptr<OptionSubscription> removed;
        std::lock_guard<std::mutex> lock(mutex);
        auto found = std::find_if(subscriptions.begin(), subscriptions.end(),
                                  [&](const auto& entry) { return entry.get() == subscription; });
        if (found != subscriptions.end()) {
            removed = std::move(*found);
            subscriptions.erase(found);
        }
    }

    mutable std::mutex mutex;
    bool replay;
    bool completed = false;
    std::optional<OptionValue> current;
    std::vector<std::shared_ptr<OptionSubscription>> subscriptions;
    std::vector<Promise<bool>> endPromises;
};

} // namespace connector::configuration

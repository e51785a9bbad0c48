#pragma once
// A publisher of one finished value (a rewritten body): its one subscriber gets the value and the end
// of the stream as soon as it has asked for at least one item. The value is delivered at most once,
// also when subscribe and request arrive on different threads; a subscriber that cancels first gets
// nothing.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "platform/connector/reactive_streams/PublisherAPI.hpp"
#include "platform/connector/reactive_streams/SubscriberAPI.hpp"
#include "platform/connector/reactive_streams/Subscription.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

namespace connector::reactive_streams {

template <class T>
class VN_EXPORT OneShotPublisher final : public PublisherAPI<T>,
                                         public std::enable_shared_from_this<OneShotPublisher<T>> {
public:
    explicit OneShotPublisher(T&& value) : inPlace(std::move(value)) {}

    Future<bool> getFuture() override { return makeReadyFuture(true); }

    void subscribe(std::shared_ptr<SubscriberAPI<T>> subscriber) override
    {
        if (!subscriber) {
            throw std::invalid_argument("Cannot subscribe an empty subscriber.");
        }
        std::shared_ptr<OneShotSubscription> link;
        if (auto owner = this->weak_from_this().lock()) {
            link = std::shared_ptr<OneShotSubscription>(std::move(owner), &inPlace);
        } else {
            link = inPlace.handOver();
        }
        link->attach(subscriber);
        subscriber->onSubscription(link);
        link->deliverIfDue();
    }

private:
    // The subscription keeps the value and the delivery state, so a subscriber that still holds it
    // after the publisher has gone reaches nothing that has been freed. A publisher held by a shared
    // pointer (as every body is) has it in its own allocation, and a subscriber's hold on it keeps
    // the whole publisher; one that is not (a local of its owner) hands its value to a subscription
    // of its own, which lives as long as the publisher.
    class OneShotSubscription final : public Subscription {
    public:
        explicit OneShotSubscription(T&& item) : value(std::move(item)) {}

        void request(std::uint64_t count) override
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                requested = count > unbounded - requested ? unbounded : requested + count;
            }
            deliverIfDue();
        }

        void cancel() override
        {
            std::lock_guard<std::mutex> lock(mutex);
            cancelled = true;
            delivered = true;
            finished.store(true, std::memory_order_release);
        }

        void attach(const std::shared_ptr<SubscriberAPI<T>>& target)
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (subscriber || handedOver) {
                throw std::invalid_argument("Only one subscription allowed.");
            }
            subscriber = target;
        }

        // The value in a subscription of its own, kept here; once only, as attach.
        std::shared_ptr<OneShotSubscription> handOver()
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (subscriber || handedOver) {
                throw std::invalid_argument("Only one subscription allowed.");
            }
            handedOver = std::make_shared<OneShotSubscription>(std::move(value));
            return handedOver;
        }

        void deliverIfDue()
        {
            // Once delivered or cancelled, always so: the usual second look (after a subscriber
            // that asks from its onSubscription) needs no lock.
            if (finished.load(std::memory_order_acquire)) {
                return;
            }
            std::shared_ptr<SubscriberAPI<T>> target;
            std::optional<T> item;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (!subscriber || delivered || cancelled || requested == 0) {
                    return;
                }
                delivered = true;
                finished.store(true, std::memory_order_release);
                target = subscriber;
                item.emplace(std::move(value));
            }
            target->onNext(std::move(*item));
            target->onComplete();
        }

    private:
        static constexpr std::uint64_t unbounded = Subscription::unbounded;

        std::mutex mutex;
        T value;
        std::shared_ptr<SubscriberAPI<T>> subscriber;
        std::shared_ptr<OneShotSubscription> handedOver;
        bool delivered = false;
        bool cancelled = false;
        std::atomic<bool> finished{false};
        std::uint64_t requested = 0;
    };

    OneShotSubscription inPlace;
};

} // namespace connector::reactive_streams

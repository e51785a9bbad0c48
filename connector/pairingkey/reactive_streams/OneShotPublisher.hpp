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
        // The subscription keeps the subscriber from here on, and link keeps the subscription.
        SubscriberAPI<T>& target = *subscriber;
        link->attach(std::move(subscriber));
        target.onSubscription(link);
        link->deliverIfDue();
    }

private:
    // The subscription keeps the value and the delivery state, so a subscriber that still holds it
    // after the publisher has gone reaches nothing that has been freed. A publisher held by a shared
    // pointer (as every body is) has it in its own allocation, and a subscriber's hold on it keeps
    // the whole publisher; one that is not (a local of its owner) hands its value to a subscription
    // of its own, which lives as long as the publisher.
    //
    // A delivery is one value to one subscriber, so its state is a few flags in one word rather than a
    // lock: each step sets its flag, and whichever step finds the subscriber attached and asking (on
    // whatever thread) claims the delivery by setting the finished flag, which a cancel sets too.
    class OneShotSubscription final : public Subscription {
    public:
        explicit OneShotSubscription(T&& item) : value(std::move(item)) {}

        void request(std::uint64_t count) override
        {
            if (count != 0) {
                state.fetch_or(requestedFlag, std::memory_order_release);
            }
            deliverIfDue();
        }

        void cancel() override { state.fetch_or(finishedFlag, std::memory_order_release); }

        void attach(std::shared_ptr<SubscriberAPI<T>>&& target)
        {
            claim();
            subscriber = std::move(target);
            // Published with the flag: whoever sees the subscriber attached sees the subscriber.
            state.fetch_or(attachedFlag, std::memory_order_release);
        }

        // The value in a subscription of its own, kept here; once only, as attach.
        std::shared_ptr<OneShotSubscription> handOver()
        {
            claim();
            handedOver = std::make_shared<OneShotSubscription>(std::move(value));
            return handedOver;
        }

        void deliverIfDue()
        {
            std::uint32_t seen = state.load(std::memory_order_acquire);
            while ((seen & (attachedFlag | requestedFlag | finishedFlag)) == (attachedFlag | requestedFlag)) {
                if (state.compare_exchange_weak(seen, seen | finishedFlag, std::memory_order_acquire,
                                                std::memory_order_acquire)) {
                    T item(std::move(value));
                    subscriber->onNext(std::move(item));
                    subscriber->onComplete();
                    return;
                }
            }
        }

    private:
        static constexpr std::uint32_t claimedFlag = 1;
        static constexpr std::uint32_t attachedFlag = 2;
        static constexpr std::uint32_t requestedFlag = 4;
        static constexpr std::uint32_t finishedFlag = 8;

        // The one subscriber, or the one hand-over: a second of either is refused.
        void claim()
        {
            if ((state.fetch_or(claimedFlag, std::memory_order_acq_rel) & claimedFlag) != 0) {
                throw std::invalid_argument("Only one subscription allowed.");
            }
        }

        T value;
        std::shared_ptr<SubscriberAPI<T>> subscriber;
        std::shared_ptr<OneShotSubscription> handedOver;
        std::atomic<std::uint32_t> state{0};
    };

    OneShotSubscription inPlace;
};

} // namespace connector::reactive_streams

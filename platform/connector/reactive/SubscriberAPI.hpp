#pragma once
// The receiving end of a stream of T. A publisher calls onSubscription once, then onNext for at most
// as many items as were requested, then onComplete or onError. The slots are in this order.

#include "connector/api/Future.hpp"
#include "platform/connector/reactive/Subscription.hpp"

#include <exception>
#include <memory>

namespace connector::reactive_streams {

template <class T>
class SubscriberAPI {
public:
    virtual ~SubscriberAPI() = default;

    virtual void onSubscription(std::weak_ptr<Subscription> subscription) = 0;
    virtual void onComplete() = 0;
    // Resolves when the stream has ended.
    virtual Future<bool> getFuture() = 0;
    virtual void onNext(T&& item) = 0;
    virtual void onError(std::exception_ptr&& error) = 0;
};

} // namespace connector::reactive_streams

#pragma once
// The receiving end of a stream of T. A publisher calls onSubscription once, then onNext for at most
// as many items as the subscriber requested through the subscription, then onComplete or onError.
// getFuture resolves when the stream has ended for this subscriber.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "platform/connector/reactive_streams/Subscriber.hpp"
#include "platform/connector/reactive_streams/Subscription.hpp"

#include <exception>
#include <memory>

namespace connector::reactive_streams {

// Instances are shared between the libraries that publish and those that subscribe: their type
// identity must be one.
template <class T>
class VN_EXPORT SubscriberAPI : public Subscriber {
public:
    virtual void onSubscription(std::weak_ptr<Subscription> subscription) = 0;
    virtual void onComplete() = 0;
    virtual Future<bool> getFuture() = 0;
    virtual void onNext(T&& item) = 0;
    virtual void onError(std::exception_ptr&& error) = 0;
};

} // namespace connector::reactive_streams

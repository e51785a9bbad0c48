#pragma once
// The sending end of a stream of T. The slots are in this order.

#include "connector/api/Future.hpp"
#include "platform/connector/reactive/SubscriberAPI.hpp"

#include <memory>

namespace connector::reactive_streams {

template <class T>
class PublisherAPI {
public:
    virtual ~PublisherAPI() = default;

    // Resolves when the stream has ended.
    virtual Future<bool> getFuture() = 0;
    virtual void subscribe(std::shared_ptr<SubscriberAPI<T>> subscriber) = 0;
};

} // namespace connector::reactive_streams

#pragma once
// The sending end of a stream of T. subscribe hands the publisher a subscriber, which it then serves
// as SubscriberAPI describes; getFuture resolves when the stream has ended.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "platform/connector/reactive_streams/Publisher.hpp"
#include "platform/connector/reactive_streams/SubscriberAPI.hpp"

#include <memory>

namespace connector::reactive_streams {

template <class T>
class VN_EXPORT PublisherAPI : public Publisher {
public:
    virtual Future<bool> getFuture() = 0;
    virtual void subscribe(std::shared_ptr<SubscriberAPI<T>> subscriber) = 0;
};

} // namespace connector::reactive_streams

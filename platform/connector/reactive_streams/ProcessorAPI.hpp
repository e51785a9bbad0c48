#pragma once
// A subscriber of In and a publisher of Out in one object: items that arrive as a subscriber leave,
// processed, as a publisher. One getFuture serves both sides.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "platform/connector/reactive_streams/Processor.hpp"
#include "platform/connector/reactive_streams/PublisherAPI.hpp"
#include "platform/connector/reactive_streams/SubscriberAPI.hpp"

#include <exception>
#include <memory>

namespace connector::reactive_streams {

template <class In, class Out>
class VN_EXPORT ProcessorAPI : public SubscriberAPI<In>, public PublisherAPI<Out>, public Processor {
public:
    void onSubscription(std::weak_ptr<Subscription> subscription) override = 0;
    void onComplete() override = 0;
    Future<bool> getFuture() override = 0;
    void onNext(In&& item) override = 0;
    void onError(std::exception_ptr&& error) override = 0;
    void subscribe(std::shared_ptr<SubscriberAPI<Out>> subscriber) override = 0;
};

} // namespace connector::reactive_streams

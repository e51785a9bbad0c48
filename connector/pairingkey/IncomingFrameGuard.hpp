#pragma once
// Stands in front of the transformer that unscrambles a web-socket connection's incoming frames, so
// that a frame which does not decode (or that the service refuses) never reaches the HTTP layer as
// an exception: it closes the connection instead, both ways. Reading from the client stops, the
// service is told with the failure, and the stream towards the client ends.

#include "connector/api/Future.hpp"
#include "platform/connector/http/WebSocketFrame.hpp"
#include "platform/connector/reactive_streams/SubscriberAPI.hpp"
#include "platform/connector/reactive_streams/Subscription.hpp"
#include "connector/pairingkey/reactive_streams/TransformProcessor.hpp"

#include <exception>
#include <memory>
#include <mutex>

namespace connector::pairing_key {

class IncomingFrameGuard final : public reactive_streams::SubscriberAPI<http::WebSocketFrame> {
public:
    using FrameTransformer = reactive_streams::TransformProcessor<http::WebSocketFrame, http::WebSocketFrame>;

    IncomingFrameGuard(std::shared_ptr<FrameTransformer> decoder, std::weak_ptr<FrameTransformer> encoder);
    ~IncomingFrameGuard() override;

    void onSubscription(std::weak_ptr<reactive_streams::Subscription> subscription) override;
    void onComplete() override;
    Future<bool> getFuture() override;
    void onNext(http::WebSocketFrame&& frame) override;
    void onError(std::exception_ptr&& error) override;

private:
    void close(std::exception_ptr failure);

    std::mutex mutex;
    std::weak_ptr<reactive_streams::Subscription> upstream;
    std::shared_ptr<FrameTransformer> decoder;
    std::weak_ptr<FrameTransformer> encoder;
};

} // namespace connector::pairing_key

#pragma once
// The answer to an accepted web-socket upgrade: the connection's two frame streams as the service
// behind the route offers them. The HTTP layer subscribes to the frame publisher and sends what it
// publishes to the client; frames from the client go to the frame subscriber (the layer subscribes
// it to its own publisher of incoming frames). Stages in between may put themselves in front of
// either stream.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/http/WebSocketFrame.hpp"
#include "platform/connector/reactive_streams/PublisherAPI.hpp"
#include "platform/connector/reactive_streams/SubscriberAPI.hpp"

#include <memory>

namespace connector::http {

class VN_EXPORT WebSocket : public Message {
public:
    using FramePublisher = std::shared_ptr<reactive_streams::PublisherAPI<WebSocketFrame>>;
    using FrameSubscriber = std::shared_ptr<reactive_streams::SubscriberAPI<WebSocketFrame>>;

    WebSocket(FramePublisher toClient, FrameSubscriber fromClient);
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;
    ~WebSocket() override;

    // The frames that go to the client.
    const FramePublisher& getFramePublisher() const noexcept { return framePublisher; }
    void setFramePublisher(FramePublisher publisher) { framePublisher = std::move(publisher); }

    // Receives the frames that come from the client.
    const FrameSubscriber& getFrameSubscriber() const noexcept { return frameSubscriber; }
    void setFrameSubscriber(FrameSubscriber subscriber) { frameSubscriber = std::move(subscriber); }

private:
    FramePublisher framePublisher;
    FrameSubscriber frameSubscriber;
};

} // namespace connector::http

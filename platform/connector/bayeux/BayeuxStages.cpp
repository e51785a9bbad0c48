#include "platform/connector/bayeux/BayeuxStages.hpp"

#include "platform/connector/http/HttpResponseMakers.hpp"
#include "platform/connector/http/WebSocket.hpp"
#include "platform/connector/http/WebSocketFrame.hpp"
#include "platform/connector/reactive_streams/ScriptedPublisher.hpp"
#include "platform/connector/reactive_streams/SubscriberAPI.hpp"
#include "platform/connector/reactive_streams/Subscription.hpp"

#include <exception>
#include <utility>

namespace connector::bayeux {

namespace {

using Frame = http::WebSocketFrame;
using FramePublisher = reactive_streams::ScriptedPublisher<Frame>;

// Takes every frame of the client and hands it to the publisher of the frames to the client.
class Echo final : public reactive_streams::SubscriberAPI<Frame> {
public:
    explicit Echo(std::shared_ptr<FramePublisher> out) : back(std::move(out)) {}

    void onSubscription(std::weak_ptr<reactive_streams::Subscription> subscription) override
    {
        if (auto held = subscription.lock()) {
            held->request(reactive_streams::Subscription::unbounded);
        }
    }
    void onNext(Frame&& frame) override { back->push(std::move(frame)); }
    void onComplete() override { back->complete(); }
    void onError(std::exception_ptr&& error) override { back->fail(std::move(error)); }
    Future<bool> getFuture() override { return makeReadyFuture(true); }

private:
    std::shared_ptr<FramePublisher> back;
};

bool isUpgrade(const http::HttpRequest& request)
{
    return request.getHeaders().count("upgrade") != 0;
}

} // namespace

Future<std::unique_ptr<Message>> BayeuxServiceProviderImpl::handle(std::unique_ptr<http::HttpRequest>&& request,
                                                                   Address&&, std::shared_ptr<Context>&&)
{
    if (!isUpgrade(*request)) {
        return http::makeReadyHttpResponse(501, "connector::bayeux::BayeuxServiceProviderImpl is not available in "
                                                "this connector.");
    }
    auto out = std::make_shared<FramePublisher>();
    auto in = std::make_shared<Echo>(out);
    return makeReadyFuture<std::unique_ptr<Message>>(std::make_unique<http::WebSocket>(out, in));
}

} // namespace connector::bayeux

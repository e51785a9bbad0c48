#include "connector/pairingkey/IncomingFrameGuard.hpp"

#include "connector/pairingkey/PairingKeyLoggers.hpp"

#include <utility>

namespace connector::pairing_key {

IncomingFrameGuard::IncomingFrameGuard(std::shared_ptr<FrameTransformer> incoming, std::weak_ptr<FrameTransformer> outgoing)
    : decoder(std::move(incoming)), encoder(std::move(outgoing))
{
}

IncomingFrameGuard::~IncomingFrameGuard() = default;

void IncomingFrameGuard::onSubscription(std::weak_ptr<reactive_streams::Subscription> subscription)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        upstream = subscription;
    }
    decoder->onSubscription(std::move(subscription));
}

void IncomingFrameGuard::onComplete()
{
    decoder->onComplete();
}

Future<bool> IncomingFrameGuard::getFuture()
{
    return decoder->getFuture();
}

void IncomingFrameGuard::onNext(http::WebSocketFrame&& frame)
{
    try {
        decoder->onNext(std::move(frame));
    } catch (...) {
        close(std::current_exception());
    }
}

void IncomingFrameGuard::onError(std::exception_ptr&& error)
{
    decoder->onError(std::move(error));
}

void IncomingFrameGuard::close(std::exception_ptr failure)
{
    bayeuxLogger.write(fl::log::audit_failure, "Websocket pairing key frame rejected");
    std::shared_ptr<reactive_streams::Subscription> reading;
    {
        std::lock_guard<std::mutex> lock(mutex);
        reading = upstream.lock();
    }
    if (reading) {
        reading->cancel();
    }
    decoder->onError(std::move(failure));
    if (auto writing = encoder.lock()) {
        writing->cancel();
    }
}

} // namespace connector::pairing_key

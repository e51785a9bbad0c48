#include "connector/pairingkey/BayeuxPairingKeyServiceProvider.hpp"

#include "connector/pairingkey/IncomingFrameGuard.hpp"
#include "connector/pairingkey/OptionFollowing.hpp"
#include "connector/pairingkey/PairingCookie.hpp"
#include "connector/pairingkey/PairingKeyCodec.hpp"
#include "connector/pairingkey/PairingKeyLoggers.hpp"
#include "connector/pairingkey/PairingKeyOptions.hpp"
#include "platform/connector/http/HttpResponseMakers.hpp"

#include <boost/variant/get.hpp>

#include <utility>

namespace connector::pairing_key {

namespace {

const std::string protocolErrorText = "Bayeux protocol error.";

Future<std::unique_ptr<Message>> reject()
{
    bayeuxLogger.write(fl::log::audit_failure, "Websocket pairing key connection rejected");
    return http::makeReadyHttpResponse(500, protocolErrorText);
}

} // namespace

BayeuxPairingKeyServiceProvider::BayeuxPairingKeyServiceProvider(
    std::shared_ptr<configuration::Configuration> store)
    : configuration(std::move(store)), token(defaultHandshakeToken)
{
    if (!configuration) {
        return;
    }
    try {
        optionCanceller = followOption(*configuration, std::string(keyOption),
                                       configuration::OptionValue(std::string()),
                                       [this](configuration::OptionValue&& value) { keyPublished(std::move(value)); });
        tokenCanceller = followOption(*configuration, std::string(handshakeTokenOption),
                                      configuration::OptionValue(std::string(defaultHandshakeToken)),
                                      [this](configuration::OptionValue&& value) { tokenPublished(std::move(value)); });
    } catch (...) {
        // The members the callbacks use go before the cancellers: stop the callbacks first.
        cancelOptions();
        throw;
    }
}

BayeuxPairingKeyServiceProvider::~BayeuxPairingKeyServiceProvider()
{
    cancelOptions();
    closeAll();
}

// Once a canceller has returned, its callback is not running and never runs again.
void BayeuxPairingKeyServiceProvider::cancelOptions()
{
    if (optionCanceller) {
        optionCanceller->cancel();
    }
    if (tokenCanceller) {
        tokenCanceller->cancel();
    }
}

void BayeuxPairingKeyServiceProvider::keyPublished(configuration::OptionValue&& value)
{
    // Any other alternative is boost::bad_get: the key and the connections stay.
    std::string text = boost::get<std::string>(value);
    std::list<std::shared_ptr<StreamCanceller>> closing;
    {
        std::lock_guard<std::mutex> lock(mutex);
        key = std::move(text);
        ++keyGeneration;
        closing.swap(connections);
    }
    // Closing runs the streams' ends, which may call back into this provider: not under the lock.
    closing.clear();
}

void BayeuxPairingKeyServiceProvider::tokenPublished(configuration::OptionValue&& value)
{
    const std::string& text = boost::get<std::string>(value);
    if (text.empty()) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex);
    token = text;
}

void BayeuxPairingKeyServiceProvider::closeAll()
{
    std::list<std::shared_ptr<StreamCanceller>> closing;
    {
        std::lock_guard<std::mutex> lock(mutex);
        closing.swap(connections);
    }
    closing.clear();
}

std::size_t BayeuxPairingKeyServiceProvider::trackedStreams() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return connections.size();
}

Future<std::unique_ptr<Message>> BayeuxPairingKeyServiceProvider::handle(std::unique_ptr<http::HttpRequest>&& request,
                                                                         Address&& address,
                                                                         std::shared_ptr<Context>&& context)
{
    bayeuxLogger.write(fl::log::information, "Websocket pairing key connection requested");
    std::string keyCopy;
    std::string tokenCopy;
    std::uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        keyCopy = key;
        tokenCopy = token;
        generation = keyGeneration;
    }

    const auto& headers = request->getHeaders();
    const auto& cookies = request->getCookies();
    auto upgrade = headers.find("upgrade");
    auto cookie = cookies.find("pem");
    // An upgrade is a GET: one by another method is refused here as well, whatever the layer before
    // made of it.
    if (keyCopy.empty() || request->getMethod() != "get" || upgrade == headers.end() || upgrade->second != "websocket" ||
        cookie == cookies.end()) {
        bayeuxLogger.write(fl::log::audit_failure, "Invalid pairing key request headers or cookies");
        return reject();
    }
    switch (checkPairingCookie(keyCopy, tokenCopy, cookie->second)) {
    case CookieCheck::WrongToken:
        bayeuxLogger.write(fl::log::audit_failure, "Invalid pairing key token");
        return reject();
    case CookieCheck::Rejected:
        return reject();
    case CookieCheck::Accepted:
        break;
    }

    bayeuxLogger.write(fl::log::information, "Websocket pairing key connection accepted");
    std::weak_ptr<BayeuxPairingKeyServiceProvider> provider =
        std::static_pointer_cast<BayeuxPairingKeyServiceProvider>(shared_from_this());
    return context->handle(std::move(request), std::move(address))
        .attachContinuation([provider, keyCopy, generation](Future<std::unique_ptr<Message>>&& resolved) {
            std::unique_ptr<Message> answer = resolved.get();
            auto* socket = dynamic_cast<http::WebSocket*>(answer.get());
            if (socket == nullptr) {
                return answer;
            }
            auto live = provider.lock();
            if (!live || !live->secure(*socket, keyCopy, generation)) {
                answer.reset();
                return std::unique_ptr<Message>(http::makeHttpResponse(500, protocolErrorText));
            }
            return answer;
        });
}

bool BayeuxPairingKeyServiceProvider::secure(http::WebSocket& socket, const std::string& acceptedKey,
                                             std::uint64_t acceptedGeneration)
{
    auto encoder = std::make_shared<FrameTransformer>([acceptedKey](http::WebSocketFrame&& frame) {
        return http::WebSocketFrame(encodeContent(acceptedKey, std::move(frame.payload)), frame.opcode);
    });
    auto decoder = std::make_shared<FrameTransformer>([acceptedKey](http::WebSocketFrame&& frame) {
        return http::WebSocketFrame(decodeContent(acceptedKey, std::move(frame.payload)), frame.opcode);
    });
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (acceptedGeneration != keyGeneration) {
            return false;
        }
        connections.remove_if([](const std::shared_ptr<StreamCanceller>& entry) { return entry->expired(); });
        connections.push_back(reactive_streams::makeWeakCanceller(encoder));
        connections.push_back(reactive_streams::makeWeakCanceller(decoder));
    }
    if (auto toClient = socket.getFramePublisher()) {
        toClient->subscribe(encoder);
        socket.setFramePublisher(encoder);
    }
    if (auto fromClient = socket.getFrameSubscriber()) {
        decoder->subscribe(fromClient);
        socket.setFrameSubscriber(std::make_shared<IncomingFrameGuard>(decoder, encoder));
    }
    return true;
}

} // namespace connector::pairing_key

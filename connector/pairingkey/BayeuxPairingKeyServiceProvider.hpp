#pragma once
// The web-socket stage of the pairing-key asynchronous route. It accepts an upgrade only when it is
// a GET and carries the cookie "pem" that proves the pairing key (see PairingCookie), passes it on,
// and puts a frame transformer on each direction of the web socket that the next stages answer
// with: frames to the client are scrambled with the key, frames from the client unscrambled. A
// refused upgrade is answered 500 "Bayeux protocol error.".
//
// The key ("connector.pairingKey.key") and the handshake token ("connector.pairingKey.handshakeToken")
// are followed through configuration. Every published key value closes every connection accepted
// before it, in both directions; connections keep the key they were accepted with until then.
// The provider must be owned by a shared pointer.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/configuration/Configuration.hpp"
#include "connector/api/configuration/OptionValue.hpp"
#include "connector/pairingkey/reactive_streams/TransformProcessor.hpp"
#include "connector/pairingkey/reactive_streams/WeakTypedCanceller.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/http/HttpRequest.hpp"
#include "platform/connector/http/HttpServiceProvider.hpp"
#include "platform/connector/http/WebSocket.hpp"
#include "platform/connector/http/WebSocketFrame.hpp"
#include "platform/connector/reactive_streams/Canceller.hpp"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>

namespace connector::pairing_key {

class VN_EXPORT BayeuxPairingKeyServiceProvider : public http::HttpServiceProvider {
public:
    explicit BayeuxPairingKeyServiceProvider(std::shared_ptr<configuration::Configuration> configuration);
    ~BayeuxPairingKeyServiceProvider() override;

    Future<std::unique_ptr<Message>> handle(std::unique_ptr<http::HttpRequest>&& request, Address&& address,
                                            std::shared_ptr<Context>&& context) override;

    // How many frame streams of accepted connections are still tracked (two per connection).
    std::size_t trackedStreams() const;

private:
    using FrameTransformer = reactive_streams::TransformProcessor<http::WebSocketFrame, http::WebSocketFrame>;
    using StreamCanceller = reactive_streams::WeakTypedCanceller<FrameTransformer>;

    void keyPublished(configuration::OptionValue&& value);
    void tokenPublished(configuration::OptionValue&& value);
    // Puts the transformers on an accepted connection; false when the key has changed since the
    // upgrade was accepted, so that the connection must not open.
    bool secure(http::WebSocket& socket, const std::string& acceptedKey, std::uint64_t acceptedGeneration);
    void cancelOptions();
    void closeAll();

    std::shared_ptr<configuration::Configuration> configuration;
    std::shared_ptr<reactive_streams::Canceller> optionCanceller;
    std::shared_ptr<reactive_streams::Canceller> tokenCanceller;
    mutable std::mutex mutex;
    std::list<std::shared_ptr<StreamCanceller>> connections;
    std::string key;
    std::string token;
    // Counts the published key values: a connection accepted under an earlier one is closed.
    std::uint64_t keyGeneration = 0;
};

} // namespace connector::pairing_key

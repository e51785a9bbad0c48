#pragma once
// The HTTP stage of the pairing-key JSON route. It marks the request as coming from a "mobile"
// client, unscrambles the body of each post with the pairing key before passing it on, and
// scrambles the body of a 200 answer on its way back. A request whose Origin header names another
// origin than the host's own (http://127.0.0.1:<port> or http://localhost:<port>, the port it came
// in on) gets a 403 JSON answer and is neither read nor passed on, a cross-origin preflight too; one
// without Origin is judged as below. While no key is configured it answers 503 and passes nothing
// on; a request of any other method than POST (method tokens are case-sensitive: "post" is another;
// with a body or without) gets 405 with "Allow: POST" and an empty body, and is neither read nor
// passed on; a post it cannot unscramble, and any failure of the later stages, gets a 403 JSON answer.
//
// The key is the configuration option "connector.pairingKey.key", followed for the provider's life;
// a changed key applies from its next use. Request bodies are collected in memory up to the size of
// the option "connector.pairingKey.maxBodySize". handle blocks its thread until the request body, the
// next stages' answer and the answer's body are complete.

#include "buildinfo/vn_export.hpp"
#include "connector/api/Future.hpp"
#include "connector/api/configuration/Configuration.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/http/HttpRequest.hpp"
#include "platform/connector/http/HttpServiceProvider.hpp"
#include "platform/connector/reactive_streams/Canceller.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace connector::pairing_key::v1 {

class VN_EXPORT PairingKeyHttpServiceProvider : public http::HttpServiceProvider {
public:
    // Follows the key (and the body-size limit) through configuration; without a store the key stays
    // empty and every request is answered 503.
    explicit PairingKeyHttpServiceProvider(std::shared_ptr<configuration::Configuration> configuration);
    // A provider with a fixed key; no option is followed.
    explicit PairingKeyHttpServiceProvider(const std::string& key);
    ~PairingKeyHttpServiceProvider() override;

    Future<std::unique_ptr<Message>> handle(std::unique_ptr<http::HttpRequest>&& request, Address&& address,
                                            std::shared_ptr<Context>&& context) override;

private:
    void followOptions(configuration::Configuration& configuration);
    void cancelAll();
    // The key as it stands, and the count of changes it was read at.
    struct KeyReading {
        std::string key;
        std::uint64_t generation = 0;
    };
    KeyReading readKey() const;
    // The key for a later use of one request: the reading as it was unless the key has changed since.
    const std::string& currentKey(KeyReading& reading) const;

    std::vector<std::shared_ptr<reactive_streams::Canceller>> cancellers;
    std::string key;
    mutable std::mutex keyMutex;
    // Counts the key's changes; raised under the mutex after each.
    std::atomic<std::uint64_t> keyGeneration{0};
    std::atomic<std::size_t> maxBodySize;
};

} // namespace connector::pairing_key::v1

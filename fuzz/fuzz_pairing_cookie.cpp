// The pairing-cookie check of web-socket upgrades, alone and through the web-socket stage: no
// cookie makes either throw, and a cookie made the way clients make it is accepted.
//
// Input: a mode byte; then, for the check alone, a key-length byte (0 to 39), the key and the rest;
// for the stage (key of 12 bytes), the rest only. Odd modes make the cookie from the token and the
// rest, as a client states its key length, so that the number parsing is reached; even modes take
// the rest as the cookie itself.

#include "connector/api/configuration/OptionValue.hpp"
#include "connector/pairingkey/BayeuxPairingKeyServiceProvider.hpp"
#include "connector/pairingkey/PairingCookie.hpp"
#include "connector/pairingkey/PairingKeyCodec.hpp"
#include "connector/pairingkey/PairingKeyOptions.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/ScriptedContext.hpp"
#include "platform/connector/common/DataBuffer.hpp"
#include "platform/connector/configuration/ConfigurationImpl.hpp"
#include "platform/connector/http/HttpRequest.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using connector::common::DataBuffer;
using connector::pairing_key::CookieCheck;

const std::string token(connector::pairing_key::defaultHandshakeToken);
const std::string stageKey = "0123456789ab";

std::string scrambled(const std::string& key, const std::string& text)
{
    DataBuffer plain;
    plain.append(text);
    return connector::pairing_key::encodeContent(key, std::move(plain)).toString();
}

connector::pairing_key::BayeuxPairingKeyServiceProvider& stage()
{
    static auto store = std::make_shared<connector::configuration::ConfigurationImpl>();
    static auto provider = [] {
        auto made = std::make_shared<connector::pairing_key::BayeuxPairingKeyServiceProvider>(store);
        store->setOption(std::string(connector::pairing_key::keyOption), connector::configuration::OptionValue(stageKey),
                         "user");
        return made;
    }();
    return *provider;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const std::uint8_t mode = data[0];
    const bool clientMade = (mode & 1) != 0;

    if ((mode & 2) == 0) {
        std::size_t keyLength = data[1] % 40;
        data += 2;
        size -= 2;
        if (keyLength > size) {
            keyLength = size;
        }
        const std::string key(reinterpret_cast<const char*>(data), keyLength);
        const std::string rest(reinterpret_cast<const char*>(data + keyLength), size - keyLength);
        const bool validKey = key.size() >= 5 && key.size() <= 32;
        if (clientMade && validKey) {
            if (connector::pairing_key::checkPairingCookie(key, token, scrambled(key, token + rest)) ==
                CookieCheck::WrongToken) {
                __builtin_trap();
            }
            if (connector::pairing_key::checkPairingCookie(key, token,
                                                           scrambled(key, token + std::to_string(key.size()) + rest)) ==
                    CookieCheck::WrongToken) {
                __builtin_trap();
            }
            if (connector::pairing_key::checkPairingCookie(key, token,
                                                           scrambled(key, token + std::to_string(key.size()))) !=
                CookieCheck::Accepted) {
                __builtin_trap();
            }
        } else {
            connector::pairing_key::checkPairingCookie(key, token, rest);
        }
        return 0;
    }

    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string cookie = clientMade ? scrambled(stageKey, token + rest) : rest;
    auto request = std::make_unique<connector::http::HttpRequest>(
        "get", "/messageservice/async/pairingkey", connector::http::HttpRequest::FieldMap{{"upgrade", "websocket"}},
        connector::http::HttpRequest::FieldMap{{"pem", cookie}});
    // An accepted upgrade goes to a next stage that is not there: its answer fails, nothing escapes.
    auto answer = stage().handle(std::move(request), connector::Address("connector/bayeux/webSocket"),
                                 std::make_shared<connector::ScriptedContext>());
    try {
        answer.get();
    } catch (const std::runtime_error&) {
        // "No next stage."
    }
    return 0;
}

// Web-socket frames through the pairing-key stage of an accepted connection: the client's frames pass
// the frame guard and the unscrambling on their way to the service, the service's frames are
// scrambled on their way to the client.
//
// What must hold: every client frame before the first one that does not decode (or that the service
// refuses) reaches the service unscrambled, with its kind; that frame closes the connection both ways
// (the service's stream fails, the client's ends, reading and writing stop) and nothing passes after
// it; nothing is ever thrown at the HTTP layer. Service frames reach the client as the encoder makes
// them while the connection is open.
//
// Input: a flag byte (bit 0: the client's stream completes at the end, else it fails; bits 1-7 with
// the next byte: the client frame the service refuses, 0 for none), then frames of a head byte (bit 0
// binary, bit 1 scrambled with the key as a client does, bit 2 sent by the service), a length byte
// and that many payload bytes.

#include "connector/api/configuration/OptionValue.hpp"
#include "connector/pairingkey/BayeuxPairingKeyServiceProvider.hpp"
#include "connector/pairingkey/PairingKeyCodec.hpp"
#include "connector/pairingkey/PairingKeyOptions.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/ScriptedContext.hpp"
#include "platform/connector/configuration/ConfigurationImpl.hpp"
#include "platform/connector/http/HttpRequest.hpp"
#include "platform/connector/http/WebSocket.hpp"
#include "platform/connector/http/WebSocketFrame.hpp"
#include "platform/connector/reactive_streams/RecordingSubscriber.hpp"
#include "platform/connector/reactive_streams/ScriptedPublisher.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using connector::common::DataBuffer;
using connector::http::WebSocket;
using connector::http::WebSocketFrame;
using FrameRecorder = connector::reactive_streams::RecordingSubscriber<WebSocketFrame>;
using FramePublisher = connector::reactive_streams::ScriptedPublisher<WebSocketFrame>;
using Event = FrameRecorder::Event;

const std::string key = "0123456789ab";
const std::string token(connector::pairing_key::defaultHandshakeToken);

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz_websocket_frames: %s\n", what.c_str());
    std::abort();
}

DataBuffer bytes(const std::string& text)
{
    DataBuffer buffer;
    buffer.append(text);
    return buffer;
}

std::string scrambled(const std::string& text)
{
    return connector::pairing_key::encodeContent(key, bytes(text)).toString();
}

// What the service should get for a client frame's wire text: its payload, or nothing when it does
// not decode.
std::optional<std::string> unscrambled(const std::string& wire)
{
    try {
        return connector::pairing_key::decodeContent(key, bytes(wire)).toString();
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

struct Frame {
    std::string payload;
    std::uint8_t opcode;
    bool fromService;
};

bool endsWith(const FrameRecorder& recorder, Event how)
{
    const auto history = recorder.history();
    return !history.empty() && history.back() == how;
}

std::vector<std::pair<std::string, int>> received(FrameRecorder& recorder)
{
    std::vector<std::pair<std::string, int>> frames;
    for (auto& frame : recorder.takeItems()) {
        frames.emplace_back(frame.payload.toString(), frame.opcode);
    }
    return frames;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const bool clientCompletes = (data[0] & 1) != 0;
    const std::size_t refused = (static_cast<std::size_t>(data[0] >> 1) << 8 | data[1]) % 64;
    std::vector<Frame> frames;
    for (std::size_t at = 2; at + 2 <= size;) {
        const std::uint8_t head = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        std::string payload(reinterpret_cast<const char*>(data + at + 2), length);
        at += 2 + length;
        const bool fromService = (head & 4) != 0;
        if (!fromService && (head & 2) != 0) {
            payload = scrambled(payload);
        }
        frames.push_back({std::move(payload), (head & 1) != 0 ? WebSocketFrame::binaryFrame : WebSocketFrame::textFrame,
                          fromService});
    }

    auto store = std::make_shared<connector::configuration::ConfigurationImpl>();
    auto provider = std::make_shared<connector::pairing_key::BayeuxPairingKeyServiceProvider>(store);
    store->setOption(std::string(connector::pairing_key::keyOption), connector::configuration::OptionValue(key), "user");

    // The service behind the stage and the HTTP layer's two ends of the connection.
    auto serviceOut = std::make_shared<FramePublisher>();
    auto serviceIn = std::make_shared<FrameRecorder>();
    auto clientIn = std::make_shared<FrameRecorder>();
    auto clientOut = std::make_shared<FramePublisher>();
    auto context = std::make_shared<connector::ScriptedContext>();
    context->answerWith(std::make_unique<WebSocket>(serviceOut, serviceIn));
    auto request = std::make_unique<connector::http::HttpRequest>(
        "get", "/messageservice/async/pairingkey", connector::http::HttpRequest::FieldMap{{"upgrade", "websocket"}},
        connector::http::HttpRequest::FieldMap{{"pem", scrambled(token + std::to_string(key.size()))}});
    std::unique_ptr<connector::Message> answer =
        provider->handle(std::move(request), connector::Address("connector/bayeux/webSocket"), context).get();
    auto* socket = dynamic_cast<WebSocket*>(answer.get());
    if (socket == nullptr) {
        fail("the client's own cookie was refused");
    }
    socket->getFramePublisher()->subscribe(clientIn);
    clientOut->subscribe(socket->getFrameSubscriber());

    bool closed = false;
    std::size_t clientFrames = 0;
    for (Frame& frame : frames) {
        if (frame.fromService) {
            const std::string expected = closed ? std::string() : scrambled(frame.payload);
            serviceOut->push(WebSocketFrame(bytes(frame.payload), frame.opcode));
            const auto seen = received(*clientIn);
            if (closed ? !seen.empty()
                       : seen != std::vector<std::pair<std::string, int>>{{expected, frame.opcode}}) {
                fail("a service frame did not reach the client as the encoder makes it");
            }
            continue;
        }
        ++clientFrames;
        const std::optional<std::string> payload = unscrambled(frame.payload);
        const bool refusedHere = payload && clientFrames == refused;
        if (clientFrames == refused) {
            serviceIn->refuseNext(1);
        }
        try {
            clientOut->push(WebSocketFrame(bytes(frame.payload), frame.opcode));
        } catch (const std::exception& e) {
            fail(std::string("a client frame threw at the HTTP layer: ") + e.what());
        }
        serviceIn->refuseNext(0);
        const auto seen = received(*serviceIn);
        if (closed || !payload || refusedHere) {
            if (!seen.empty()) {
                fail("a frame reached the service past the guard");
            }
            if (!closed) {
                closed = true;
                if (!endsWith(*serviceIn, Event::Error)) {
                    fail("the service was not told of the closed connection");
                }
                if (!clientOut->cancelled() || !serviceOut->cancelled() ||
                    !(endsWith(*clientIn, Event::Complete) || endsWith(*clientIn, Event::Error))) {
                    fail("a refused frame left the connection open");
                }
            }
        } else if (seen != std::vector<std::pair<std::string, int>>{{*payload, frame.opcode}}) {
            fail("a client frame did not reach the service unscrambled");
        }
    }

    if (clientCompletes) {
        clientOut->complete();
    } else {
        clientOut->fail(std::make_exception_ptr(std::runtime_error("The web socket closed.")));
    }
    if (!closed && !endsWith(*serviceIn, clientCompletes ? Event::Complete : Event::Error)) {
        fail("the end of the client's stream did not reach the service");
    }
    return 0;
}

#pragma once
// Helpers of the pairing-key tests: byte buffers from text and back, bodies as scripted chunk
// publishers, and the wire format written out independently of the codec.

#include "connector/api/Future.hpp"
#include "connector/pairingkey/reactive_streams/ReducingSubscriber.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/common/Base64.hpp"
#include "platform/connector/common/DataBuffer.hpp"
#include "platform/connector/http/HttpResponse.hpp"
#include "platform/connector/reactive_streams/PublisherAPI.hpp"
#include "platform/connector/reactive_streams/ScriptedPublisher.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pairing_key_test {

using connector::common::DataBuffer;

// The check phrase that every paired client puts in front of its bodies.
inline const std::string wireCheckPhrase = "pairing-key-check:";

inline DataBuffer buffer(const std::string& text)
{
    DataBuffer result;
    result.append(text);
    return result;
}

inline std::string text(const DataBuffer& bytes)
{
    return bytes.toString();
}

// The scrambled text of payload under key, straight from the format: base64 of
// (check phrase + payload) XOR (key repeated from its first byte).
inline std::string wireEncoding(const std::string& key, const std::string& payload)
{
    if (payload.empty()) {
        return "";
    }
    std::string plain = wireCheckPhrase + payload;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        plain[i] = static_cast<char>(plain[i] ^ key[i % key.size()]);
    }
    return text(connector::common::base64encode(buffer(plain)));
}

inline std::shared_ptr<connector::reactive_streams::ScriptedPublisher<DataBuffer>> body(
    const std::vector<std::string>& chunks)
{
    std::vector<DataBuffer> buffers;
    for (const auto& chunk : chunks) {
        buffers.push_back(buffer(chunk));
    }
    return std::make_shared<connector::reactive_streams::ScriptedPublisher<DataBuffer>>(std::move(buffers));
}

// Splits text into chunks of at most size bytes.
inline std::vector<std::string> chunked(const std::string& whole, std::size_t size)
{
    std::vector<std::string> chunks;
    for (std::size_t at = 0; at < whole.size(); at += size) {
        chunks.push_back(whole.substr(at, size));
    }
    return chunks;
}

inline std::string readBody(const std::shared_ptr<connector::reactive_streams::PublisherAPI<DataBuffer>>& publisher)
{
    auto append = [](DataBuffer&& chunk, DataBuffer&& accumulated) {
        accumulated.append(std::move(chunk));
        return std::move(accumulated);
    };
    return text(connector::reactive_streams::reducePublisher(publisher, append, DataBuffer()).get());
}

inline std::string readBody(const connector::http::HttpResponse& response)
{
    return readBody(response.getBodyPublisher());
}

// The text of a JSON answer's body.
inline std::string jsonText(const connector::http::HttpResponse& response)
{
    return nlohmann::json::parse(readBody(response)).get<std::string>();
}

// What a future failed with ("<none>" when it holds a value).
template <class T>
std::string failureOf(connector::Future<T>&& future)
{
    try {
        future.get();
    } catch (const std::exception& failure) {
        return failure.what();
    }
    return "<none>";
}

} // namespace pairing_key_test

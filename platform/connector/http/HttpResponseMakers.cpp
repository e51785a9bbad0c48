/*
 * Builds complete answers from a text: one helper wraps the body in a publisher and sets the
 * content type, and the public makers choose plain or JSON form and, where asked, an already
 * completed future.
 */
#include "platform/connector/http/HttpResponseMakers.hpp"

#include "platform/connector/common/DataBuffer.hpp"
#include "platform/connector/reactive_streams/ScriptedPublisher.hpp"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace connector::http {

namespace {

std::unique_ptr<HttpResponse> answer(std::uint16_t status, const std::string& body, const char* contentType)
{
    std::vector<common::DataBuffer> chunks;
    // An empty body leaves the list empty, so the publisher gets no chunk rather than one of zero
    // bytes.
    if (!body.empty()) {
        common::DataBuffer chunk;
        chunk.reserve(body.size());
        chunk.append(body);
        chunks.push_back(std::move(chunk));
    }
    auto publisher = std::make_shared<reactive_streams::ScriptedPublisher<common::DataBuffer>>(std::move(chunks));
    return std::make_unique<HttpResponse>(status, std::move(publisher),
                                          HttpResponse::FieldMap{{"content-type", contentType}});
}

} // namespace

std::unique_ptr<HttpResponse> makeHttpResponse(std::uint16_t status, const std::string& text)
{
    return answer(status, text, "text/plain");
}

Future<std::unique_ptr<Message>> makeReadyHttpResponse(std::uint16_t status, const std::string& text)
{
    // The explicit type argument turns the HttpResponse pointer into the Message pointer the
    // future carries.
    return makeReadyFuture<std::unique_ptr<Message>>(makeHttpResponse(status, text));
}

Future<std::unique_ptr<Message>> makeReadyJsonHttpResponse(std::uint16_t status, const std::string& text)
{
    // Texts that are not valid UTF-8 are carried with replacement characters rather than refused.
    const std::string json = nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The quotes are part of the body: hi is sent as 4 bytes, and an empty text still gives a
    // chunk of 2.
    return makeReadyFuture<std::unique_ptr<Message>>(answer(status, json, "application/json"));
}

} // namespace connector::http

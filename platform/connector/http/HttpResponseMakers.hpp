#pragma once
// Ready-made answers of the HTTP layer. The body is the given text in one chunk (no chunk for an
// empty text). A JSON answer carries the text as a JSON string and the content type
// "application/json"; a plain one carries it as it is, as "text/plain".

#include "connector/api/Future.hpp"
#include "platform/connector/Message.hpp"
#include "platform/connector/http/HttpResponse.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace connector::http {

std::unique_ptr<HttpResponse> makeHttpResponse(std::uint16_t status, const std::string& text);
Future<std::unique_ptr<Message>> makeReadyHttpResponse(std::uint16_t status, const std::string& text);
Future<std::unique_ptr<Message>> makeReadyJsonHttpResponse(std::uint16_t status, const std::string& text);

} // namespace connector::http

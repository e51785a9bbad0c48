/*
 * Builds an answer from a status code, moving the body publisher and headers in without copying
 * them.
 */
#include "platform/connector/http/HttpResponse.hpp"

#include <utility>

namespace connector::http {

HttpResponse::HttpResponse(std::uint16_t code, BodyPublisher answerBody, FieldMap answerHeaders)
    : status(code), body(std::move(answerBody)), headers(std::move(answerHeaders))
{
}

HttpResponse::~HttpResponse() = default;

} // namespace connector::http

/*
 * Builds a request by moving its by-value arguments into the members, so a caller that moves them
 * in hands over the strings, maps and body publisher without copying their contents.
 */
#include "platform/connector/http/HttpRequest.hpp"

#include "platform/connector/http/HttpServiceProvider.hpp"

#include <utility>

namespace connector::http {

HttpRequest::HttpRequest(std::string requestMethod, std::string requestPath, FieldMap requestHeaders,
                         FieldMap requestCookies, BodyPublisher requestBody)
    : method(std::move(requestMethod)),
      path(std::move(requestPath)),
      headers(std::move(requestHeaders)),
      cookies(std::move(requestCookies)),
      body(std::move(requestBody))
{
}

HttpRequest::~HttpRequest() = default;

} // namespace connector::http

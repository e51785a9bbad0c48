#include "platform/connector/http/HttpServiceProvider.hpp"

namespace connector::http {

HttpServiceProvider::HttpServiceProvider() = default;

HttpServiceProvider::~HttpServiceProvider() = default;

} // namespace connector::http

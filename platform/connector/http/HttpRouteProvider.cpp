/*
 * Supplies the out-of-line constructor and virtual destructor of a stateless base.
 */
#include "platform/connector/http/HttpRouteProvider.hpp"

namespace connector::http {

HttpRouteProvider::HttpRouteProvider() = default;

HttpRouteProvider::~HttpRouteProvider() = default;

} // namespace connector::http

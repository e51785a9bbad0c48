#pragma once
// Base of the objects that own routes of the HTTP router for as long as they live.

#include "buildinfo/vn_export.hpp"

namespace connector::http {

class VN_EXPORT HttpRouteProvider {
public:
    HttpRouteProvider();
    HttpRouteProvider(const HttpRouteProvider&) = delete;
    HttpRouteProvider& operator=(const HttpRouteProvider&) = delete;
    virtual ~HttpRouteProvider();
};

} // namespace connector::http

#pragma once
// Base of the objects that own routes of the HTTP router for as long as they live.

#include "buildinfo/vn_export.hpp"

namespace connector::http {

class VN_EXPORT HttpRouteProvider {
public:
    // Its identifier in the micro-services framework.
    static constexpr const char* serviceInterfaceId = "connector.http.HttpRouteProvider/1.0";

    HttpRouteProvider();
    HttpRouteProvider(const HttpRouteProvider&) = delete;
    HttpRouteProvider& operator=(const HttpRouteProvider&) = delete;
    virtual ~HttpRouteProvider();
};

} // namespace connector::http

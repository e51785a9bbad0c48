#pragma once
// The sessions of HTTP clients of the connector, shared by the services that need to know them. The
// host only passes it on.

#include "buildinfo/vn_export.hpp"

namespace connector::http {

class VN_EXPORT HttpSessionManager {
public:
    HttpSessionManager() = default;
    HttpSessionManager(const HttpSessionManager&) = delete;
    HttpSessionManager& operator=(const HttpSessionManager&) = delete;
    virtual ~HttpSessionManager() = default;
};

} // namespace connector::http

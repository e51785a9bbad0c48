#pragma once
// The connector's client of the login web service, shared by the services that need a signed-in
// user. The host only passes it on.

#include "buildinfo/vn_export.hpp"

namespace connector::login {

class VN_EXPORT LoginService {
public:
    LoginService() = default;
    LoginService(const LoginService&) = delete;
    LoginService& operator=(const LoginService&) = delete;
    virtual ~LoginService() = default;
};

} // namespace connector::login

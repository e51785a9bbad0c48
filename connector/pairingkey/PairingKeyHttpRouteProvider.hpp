#pragma once
// Owns the two routes of paired clients for as long as it lives: "/messageservice/json/pairingkey"
// (JSON message requests) and "/messageservice/async/pairingkey" (the web-socket channel), each bound
// to the address chain its creator gives.

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/http/HttpRouteProvider.hpp"
#include "platform/connector/http/HttpRouter.hpp"

#include <memory>

namespace connector::pairing_key {

class VN_EXPORT PairingKeyHttpRouteProvider : public http::HttpRouteProvider {
public:
    static constexpr const char* jsonRoute = "/messageservice/json/pairingkey";
    static constexpr const char* asyncRoute = "/messageservice/async/pairingkey";

    // router must not be empty (std::invalid_argument).
    PairingKeyHttpRouteProvider(std::shared_ptr<http::HttpRouter> router, Address json, Address async);
    ~PairingKeyHttpRouteProvider() override;

private:
    std::shared_ptr<http::HttpRouter> router;
    Address jsonAddress;
    Address asyncAddress;
};

} // namespace connector::pairing_key

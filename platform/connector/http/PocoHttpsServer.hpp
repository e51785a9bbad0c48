#pragma once
// The secure transport of the connector's HTTP server. This connector serves plain HTTP on the
// loopback interface only, so setting up the secure transport only counts the calls.

#include <cstddef>

namespace connector::http {

class PocoHttpsServer {
public:
    static void initializeConnectorSSL();

    // How often initializeConnectorSSL was called (tests).
    static std::size_t initializations();
};

} // namespace connector::http

#pragma once
// The HTTP layer's manager: it owns the connector's HTTP server for as long as it runs, and holds the
// connector only weakly (the connector holds it).
//
// The server starts with the manager's start (when the connector registers it) if the setting
// CONNECTOR_HTTP_PORT is set: a port number, 0 for one the system picks; unset, no server runs; any
// other text fails the start with std::runtime_error. When CONNECTOR_HTTP_PORT_FILE is set, the port
// the server listens on is written there (the number and a line end). The server stops with the
// manager's stop and when the manager goes. Messages to the manager itself get the answer of a
// stand-in (501 for an HTTP request).

#include "buildinfo/vn_export.hpp"
#include "platform/connector/Connector.hpp"
#include "platform/connector/http/HttpServer.hpp"
#include "platform/connector/standin/StandIn.hpp"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace connector::http {

class VN_EXPORT HttpManagerServiceProviderImpl final : public standin::StandInProvider {
public:
    static constexpr const char* portSetting = "CONNECTOR_HTTP_PORT";
    static constexpr const char* portFileSetting = "CONNECTOR_HTTP_PORT_FILE";

    explicit HttpManagerServiceProviderImpl(std::shared_ptr<Connector> connector);
    ~HttpManagerServiceProviderImpl() override;

    void start() override;
    void stop() override;

    // The port of the running server; nothing while none runs.
    std::optional<std::uint16_t> port() const;

    // The port a setting's text names; std::runtime_error naming the setting for any other text.
    static std::uint16_t parsePort(const std::string& text);

private:
    std::weak_ptr<Connector> connector;
    mutable std::mutex mutex;
    std::unique_ptr<HttpServer> server;
};

} // namespace connector::http

#pragma once
// The connector's HTTP and web-socket server, on boost.beast. It listens on 127.0.0.1 only and sends
// each request, parsed into an HttpRequest, through the connector to "connector/http/router"; the
// answer goes back to the client: an HttpResponse as it is, a WebSocket by completing the upgrade
// and joining its two frame streams to the connection.
//
// HTTP connections are dealt out in turn to a few threads (deliveryThreads); the thread of a
// connection reads each request whole (within the header and body limits and the timeouts), sends it
// through the chains and writes the answer, so that a request never waits for another thread. A
// stage may block its thread: the connections of that thread then wait, the others not. A request
// whose header is too large gets 431, one whose body is too large 413, one that does not parse (also
// one with a header line folded onto the next) 400; none of them reaches the connector, and each
// costs only its own connection, which closes. A request whose answer fails gets 500 with a fixed
// text. The answer to a HEAD request carries the length of its body but not the body. Method tokens
// are case-sensitive: "post" is not POST.
//
// A web-socket upgrade whose Origin header names another origin than the server's own
// (http://127.0.0.1:<port> or http://localhost:<port>) gets 403 before it reaches the connector: a
// page of any other origin, also one of another port of this machine, cannot open a web socket with
// the cookies the browser holds for this host. A request without Origin (no browser) is not judged.
//
// Open connections are capped (maxConnections). At the cap, a new connection takes the place of the
// oldest one that is waiting for a request or still inside its request header; when every open
// connection is busy with a request or is a web socket, the new one is closed. A connection that
// has not sent its whole request header within headerTimeout of its start (or of the first byte of a
// later request) is closed, and so is one that waits idleTimeout for its next request.
// The listener and the web sockets have one IO thread of their own.
//
// Web sockets: the client's frames reach the WebSocket's subscriber as it asks for them, also those
// the client sent right behind its upgrade request; the frames its publisher sends reach the client
// (text or binary by the frame's kind), one asked for per frame written. While more than
// webSocketOutgoingLimit bytes wait to be written to a client, nothing more is read from it, so a
// client that sends and never reads holds at most that much of the host. The end of that stream
// closes the connection with 1000, its failure with 1011; neither carries a frame's or a key's text.
//
// A process has one listener: a new server first stops the one before it, so that a retried start
// never meets an address in use. Stopping closes the listener, closes each web socket with 1001 and
// each other connection, and joins the threads. Nothing the server logs holds a header, a cookie or a
// body.

#include "buildinfo/vn_export.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace connector {
class Connector;
}

namespace connector::http {

// The defaults are those of the host's server.
struct HttpServerOptions {
    std::size_t headerLimit = 16 * 1024;
    std::uint64_t bodyLimit = 64ull * 1024 * 1024;
    // How long a request body, and the writing of an answer, may stall.
    std::chrono::milliseconds readTimeout{30000};
    // At most this many connections are open; see above for what happens at the cap.
    std::size_t maxConnections = 256;
    // How long a request header may take to arrive, from the connection's start or from the first
    // byte of a later request on it.
    std::chrono::milliseconds headerTimeout{5000};
    // How long a connection may wait for its next request after an answer.
    std::chrono::milliseconds idleTimeout{30000};
    // The bytes that may wait to be written to a web-socket client before its frames are no longer read.
    std::size_t webSocketOutgoingLimit = 1024 * 1024;
    // The threads that serve HTTP connections.
    std::size_t deliveryThreads = 4;
    // How long an answer's body may take to arrive before the request gets 500.
    std::chrono::milliseconds answerTimeout{60000};
};

class VN_EXPORT HttpServer {
public:
    // Listens on 127.0.0.1:port (0: a free port the system picks); std::runtime_error when it cannot.
    // Without options, those of defaultOptions apply.
    HttpServer(std::weak_ptr<Connector> connector, std::uint16_t port);
    HttpServer(std::weak_ptr<Connector> connector, std::uint16_t port, HttpServerOptions options);
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;
    ~HttpServer();

    // The port it listens on.
    std::uint16_t port() const noexcept;
    // Stops it (see above); harmless when stopped.
    void stop() noexcept;
    bool running() const noexcept;
    std::size_t openConnections() const noexcept;

    // The options of the servers made from now on that are given none (tests lower the limits).
    static HttpServerOptions defaultOptions();
    static void setDefaultOptions(const HttpServerOptions& options);

    class Impl;

private:
    std::shared_ptr<Impl> impl;
};

} // namespace connector::http

// Any bytes a client sends to the connector's HTTP server, through the chains of the host's routes:
// the host is started as the desktop starts it (its router, filters, pairing-key routes and web-socket
// stages, paired with the key of the host's own tests), and the input goes to a loopback server of
// the HTTP layer on one connection, which the client then half-closes.
//
// What must hold: the server answers with whole HTTP/1.1 responses only, one per request it read at
// most (plus one refusal), each as the same parser reads it (a HEAD answer without its body); after a
// switch to the web-socket protocol nothing else is checked. The connection ends once the client is
// done, and the server holds no connection of it afterwards.

#include "connector/api/configuration/ConfigurationSet.hpp"
#include "connector/api/configuration/OptionValue.hpp"
#include "connector/host/HostApi.hpp"
#include "connector/host/HostState.hpp"
#include "connector/pairingkey/PairingKeyOptions.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/http/HttpServer.hpp"
#include "platform/dxruntime/services/dvm.hpp"
#include "platform/microservices/FrameworkInstance.hpp"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

namespace bhttp = boost::beast::http;
using Clock = std::chrono::steady_clock;

// The key of the host's HTTP tests; the seeds are scrambled with it.
const std::string pairingKey = "twelve-bytes";

std::shared_ptr<us::Framework> framework;
std::unique_ptr<connector::http::HttpServer> server;
connector::http::HttpServerOptions options;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz_http_server: %s\n", what.c_str());
    std::abort();
}

void shutDown()
{
    server.reset();
    stop();
    stopManual();
    if (connhost::container) {
        stopMicroServices();
    }
    dvm::ProcessSession::setSession(nullptr);
    framework.reset();
    foundation::cppmicroservices::releaseFramework();
}

// Sends the bytes on a new connection, half-closes it and reads until the server closes; false when
// it does not close within the time.
bool exchange(std::string_view bytes, std::string& received)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        fail("no socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server->port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        fail("the server refuses connections");
    }
    // A server that has answered and closed may reset the rest: what arrived still counts.
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    bool closed = false;
    char chunk[4096];
    while (Clock::now() < deadline) {
        pollfd wait{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (::poll(&wait, 1, static_cast<int>(left > 0 ? left : 0)) <= 0) {
            break;
        }
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            closed = true;
            break;
        }
        received.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return closed;
}

// Feeds the parser the message at the front of the bytes; how many bytes it took.
template <class Parser>
std::size_t parseOne(Parser& parser, std::string_view bytes)
{
    parser.eager(true);
    std::size_t used = 0;
    while (!parser.is_done() && used < bytes.size()) {
        boost::beast::error_code error;
        const std::size_t n = parser.put(boost::asio::buffer(bytes.data() + used, bytes.size() - used), error);
        used += n;
        // All the bytes there are were given: wanting more means the message is cut short. The
        // parser must not be handed the same bytes again, which it takes for bytes it has not seen.
        if (error || n == 0) {
            break;
        }
    }
    return used;
}

// The methods of the requests the server's parser reads from the bytes, with its limits, in order.
std::vector<bhttp::verb> requestMethods(std::string_view bytes)
{
    std::vector<bhttp::verb> methods;
    while (!bytes.empty()) {
        bhttp::request_parser<bhttp::string_body> parser;
        parser.header_limit(static_cast<std::uint32_t>(options.headerLimit));
        parser.body_limit(options.bodyLimit);
        const std::size_t used = parseOne(parser, bytes);
        if (!parser.is_done()) {
            break;
        }
        methods.push_back(parser.get().method());
        bytes.remove_prefix(used);
        // An upgrade the server does not take leaves the connection HTTP, so what follows is read
        // as requests; one it takes ends the answers at its 101, however the rest parses.
        if (!parser.get().keep_alive()) {
            break;
        }
    }
    return methods;
}

// Reads the answers one after another as a client does.
void checkAnswers(std::string_view bytes, const std::vector<bhttp::verb>& methods)
{
    std::size_t answered = 0;
    while (!bytes.empty()) {
        bhttp::response_parser<bhttp::string_body> parser;
        parser.body_limit(options.bodyLimit + 1024);
        if (answered < methods.size() && methods[answered] == bhttp::verb::head) {
            parser.skip(true);
        }
        const std::size_t used = parseOne(parser, bytes);
        if (!parser.is_done()) {
            fail("an answer that does not parse: " + std::string(bytes.substr(0, 200)));
        }
        bytes.remove_prefix(used);
        ++answered;
        if (answered > methods.size() + 1) {
            fail("more answers than requests");
        }
        const unsigned status = parser.get().result_int();
        if (status == 101) {
            if (answered > methods.size()) {
                fail("a protocol switch without a request");
            }
            return;
        }
        if (status < 200) {
            fail("an interim answer");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    options.readTimeout = std::chrono::milliseconds(1000);
    options.headerTimeout = std::chrono::milliseconds(1000);
    options.idleTimeout = std::chrono::milliseconds(1000);
    options.answerTimeout = std::chrono::milliseconds(3000);
    options.deliveryThreads = 2;
    ::unsetenv("CONNECTOR_HTTP_PORT");
    framework = foundation::cppmicroservices::createFramework();
    start();
    const auto hosted = connhost::services.connectorImpl2;
    if (!hosted) {
        fail("the host did not start");
    }
    hosted
        ->send(std::make_unique<connector::configuration::ConfigurationSet>(
                   std::string(connector::pairing_key::keyOption), connector::configuration::OptionValue(pairingKey),
                   "user"),
               connector::Address("connector/configuration"))
        .get();
    server = std::make_unique<connector::http::HttpServer>(hosted, 0, options);
    std::atexit(shutDown);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string received;
    if (!exchange(bytes, received)) {
        fail("the connection stayed open after the client was done");
    }
    checkAnswers(received, requestMethods(bytes));
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (server->openConnections() > 0) {
        if (Clock::now() > deadline) {
            fail("the server still holds a connection of a client that has gone");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return 0;
}

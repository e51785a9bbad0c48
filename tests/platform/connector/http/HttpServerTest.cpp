// The loopback server against test stages: what a request looks like to the chain, what the client
// gets back, the limits, the timeouts, broken clients, load, and stopping.

#include "tests/platform/connector/http/HttpTestSupport.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <sys/time.h>

namespace {

using namespace http_test;
using connector::Address;
using connector::http::HttpServer;
using connector::http::HttpServerOptions;

class HttpServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        served.connector->registerServiceProvider("test/echo", std::make_shared<EchoStage>());
        served.connector->registerServiceProvider("test/body", std::make_shared<BodyEchoStage>());
        served.router->addRoute("/echo", Address("test/echo"));
        served.router->addRoute("/body", Address("test/body"));
        served.router->addRoute("/missing", Address("test/nobody"));
        options.bodyLimit = 1024;
        options.headerLimit = 4096;
        options.readTimeout = std::chrono::milliseconds(500);
        options.headerTimeout = std::chrono::milliseconds(500);
        options.idleTimeout = std::chrono::milliseconds(500);
    }

    Served served;
    HttpServerOptions options;
};

// Raw bytes to the server; what comes back until it closes (or the timeout).
std::string raw(std::uint16_t port, const std::string& bytes, bool halfClose = true)
{
    net::io_context ioc;
    tcp::socket socket(ioc);
    socket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    // A server that refuses the connection may have closed it already: writing and shutting down
    // then fail, and what comes back is simply nothing.
    beast::error_code error;
    net::write(socket, net::buffer(bytes), error);
    if (halfClose) {
        socket.shutdown(tcp::socket::shutdown_send, error);
    }
    std::string received;
    char chunk[4096];
    while (true) {
        const std::size_t n = socket.read_some(net::buffer(chunk), error);
        if (error) {
            break;
        }
        received.append(chunk, n);
    }
    return received;
}

TEST_F(HttpServerTest, RequestsReachTheChainParsedAndTheAnswersComeBack)
{
    HttpServer server(served.connector, 0, options);
    ASSERT_NE(server.port(), 0);
    const Reply reply = ask(server.port(), bhttp::verb::post, "/echo/sub?x=1",
                            {{"X-Mixed-Case", "Value As Sent"}, {"Cookie", "pem=abc==; b=; flag"}}, "the body");
    EXPECT_EQ(reply.status, 200u);
    EXPECT_EQ(reply.headers.at("content-type"), "text/plain");
    const std::string& seen = reply.body;
    EXPECT_EQ(seen.rfind("post /echo/sub?x=1\n", 0), 0u) << seen;
    EXPECT_NE(seen.find("header x-mixed-case: Value As Sent\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("cookie pem: abc==\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("cookie b: \n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("cookie flag: \n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("peer 127.0.0.1\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("port " + std::to_string(server.port()) + "\n"), std::string::npos) << seen;
    EXPECT_EQ(seen.substr(seen.size() - 10), "\n\nthe body") << seen;

    // A chain that fails: 500 with a fixed text, nothing of the failure.
    const Reply failed = ask(server.port(), bhttp::verb::get, "/missing");
    EXPECT_EQ(failed.status, 500u);
    EXPECT_EQ(failed.body, "Internal Server Error");
}

TEST_F(HttpServerTest, OversizedGarbledAndCutRequestsCostOnlyTheirOwnConnection)
{
    HttpServer server(served.connector, 0, options);
    const std::uint16_t port = server.port();
    const std::string bigHeader = "GET /echo HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(8192, 'a') + "\r\n\r\n";
    EXPECT_EQ(raw(port, bigHeader).rfind("HTTP/1.1 431", 0), 0u);
    const std::string bigBody =
        "POST /body HTTP/1.1\r\nHost: x\r\nContent-Length: 4096\r\n\r\n" + std::string(4096, 'b');
    EXPECT_EQ(raw(port, bigBody).rfind("HTTP/1.1 413", 0), 0u);
    EXPECT_EQ(raw(port, "\x01\x02 nonsense\r\n\r\n").rfind("HTTP/1.1 400", 0), 0u);
    EXPECT_EQ(raw(port, "POST /body HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nshort"), "");
    EXPECT_EQ(ask(port, bhttp::verb::post, "/body", {}, std::string(1024, 'c')).body, std::string(1024, 'c'));
}

TEST_F(HttpServerTest, AHeadAnswerAnnouncesItsBodyWithoutSendingItSoTheNextAnswerArrivesIntact)
{
    HttpServer server(served.connector, 0, options);
    const std::string received =
        raw(server.port(),
            "HEAD /body HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc"
            "POST /body HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\nConnection: close\r\n\r\nnext",
            false);
    const std::size_t firstEnd = received.find("\r\n\r\n");
    ASSERT_NE(firstEnd, std::string::npos) << received;
    const std::string first = received.substr(0, firstEnd);
    EXPECT_EQ(first.rfind("HTTP/1.1 200", 0), 0u) << received;
    EXPECT_NE(first.find("Content-Length: 3"), std::string::npos) << received;
    const std::string second = received.substr(firstEnd + 4);
    EXPECT_EQ(second.rfind("HTTP/1.1 200", 0), 0u) << received;
    EXPECT_EQ(second.substr(second.size() - 8), "\r\n\r\nnext") << received;
}

// Requests sent in one write, bodies longer than what the server reads at once and one so short that
// the next request starts in the same read: each is answered with its own body, in order.
TEST_F(HttpServerTest, PipelinedRequestsOfEverySizeKeepTheirBoundaries)
{
    options.bodyLimit = 64 * 1024;
    HttpServer server(served.connector, 0, options);
    const std::vector<std::string> bodies = {std::string(20000, 'a'), "bcd", std::string(40000, 'e'), ""};
    std::string requests;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        requests += "POST /body HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(bodies[i].size()) +
                    (i + 1 == bodies.size() ? "\r\nConnection: close" : "") + "\r\n\r\n" + bodies[i];
    }
    const std::string received = raw(server.port(), requests, false);
    std::size_t at = 0;
    for (const std::string& body : bodies) {
        ASSERT_EQ(received.compare(at, 12, "HTTP/1.1 200"), 0) << received.substr(at, 200);
        const std::size_t headerEnd = received.find("\r\n\r\n", at);
        ASSERT_NE(headerEnd, std::string::npos);
        const std::string header = received.substr(at, headerEnd - at);
        EXPECT_NE(header.find("Content-Length: " + std::to_string(body.size())), std::string::npos) << header;
        EXPECT_EQ(received.substr(headerEnd + 4, body.size()), body);
        at = headerEnd + 4 + body.size();
    }
    EXPECT_EQ(at, received.size());
}

TEST_F(HttpServerTest, AStalledRequestIsDroppedAtTheTimeoutWhileOthersAreServed)
{
    HttpServer server(served.connector, 0, options);
    const std::uint16_t port = server.port();
    net::io_context ioc;
    tcp::socket stalled(ioc);
    stalled.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    net::write(stalled, net::buffer(std::string("GET /echo HTTP/1.1\r\nHost: x\r\n")));
    EXPECT_EQ(ask(port, bhttp::verb::get, "/body").status, 200u);
    const auto start = std::chrono::steady_clock::now();
    char byte;
    beast::error_code error;
    const std::size_t n = stalled.read_some(net::buffer(&byte, 1), error);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(n, 0u);
    EXPECT_TRUE(error);
    EXPECT_LT(waited, std::chrono::seconds(5));
}

TEST_F(HttpServerTest, ManyKeepAliveClientsAreAllAnsweredBesideBrokenOnes)
{
    options.readTimeout = std::chrono::milliseconds(2000);
    HttpServer server(served.connector, 0, options);
    const std::uint16_t port = server.port();

    std::thread broken([port] {
        net::io_context ioc;
        tcp::socket stalled(ioc);
        stalled.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
        net::write(stalled, net::buffer(std::string("POST /body HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\nab")));
        raw(port, "GET /echo HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(65536, 'a') + "\r\n\r\n");
        raw(port, "garbage garbage\r\n\r\n");
        raw(port, "POST /body HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nmid", true);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    });

    constexpr int clients = 50;
    constexpr int requests = 100;
    std::atomic<int> answered{0};
    std::vector<std::thread> threads;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            net::io_context ioc;
            beast::tcp_stream stream(ioc);
            stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
            beast::flat_buffer buffer;
            for (int r = 0; r < requests && std::chrono::steady_clock::now() < deadline; ++r) {
                bhttp::request<bhttp::string_body> request(bhttp::verb::post, "/body", 11);
                request.set(bhttp::field::host, "127.0.0.1");
                request.body() = std::to_string(c) + ":" + std::to_string(r);
                request.prepare_payload();
                stream.expires_after(std::chrono::seconds(10));
                bhttp::write(stream, request);
                bhttp::response<bhttp::string_body> response;
                bhttp::read(stream, buffer, response);
                if (response.result_int() == 200 && response.body() == request.body()) {
                    ++answered;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    broken.join();
    EXPECT_EQ(answered.load(), clients * requests);
}

// Method tokens are case-sensitive: the ones the parser knows reach the chain in lower case, any
// other token in upper case, so that no spelling of another method reads as one of them.
TEST_F(HttpServerTest, MethodTokensAreCaseSensitive)
{
    HttpServer server(served.connector, 0, options);
    const std::vector<std::pair<std::string, std::string>> methods = {
        {"POST", "post"}, {"post", "POST"}, {"PoSt", "POST"}, {"GET", "get"},
        {"get", "GET"},   {"Get", "GET"},   {"BREW", "BREW"}, {"brew", "BREW"},
    };
    for (const auto& [sent, seen] : methods) {
        const std::string received =
            raw(server.port(), sent + " /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\nConnection: close\r\n\r\nb");
        SCOPED_TRACE(sent + ": " + received);
        EXPECT_EQ(received.rfind("HTTP/1.1 200", 0), 0u);
        EXPECT_NE(received.find("\r\n\r\n" + seen + " /echo\n"), std::string::npos);
    }
}

// A header line folded onto the one before (a line break and a blank) is read differently by
// different readers: the request gets 400, the connection closes, and nothing sent behind it is
// answered, also when the folded field is the one that says where the body ends.
TEST_F(HttpServerTest, AFoldedHeaderLineIsRefusedAndNothingBehindItIsAnswered)
{
    HttpServer server(served.connector, 0, options);
    const std::string behind = "GET /echo HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::vector<std::string> folded = {
        "POST /body HTTP/1.1\r\nHost: x\r\nTransfer-Encoding:\r\n chunked\r\n\r\n0\r\n\r\n",
        "POST /body HTTP/1.1\r\nHost: x\r\nX-Long: one\r\n\ttwo\r\nContent-Length: 0\r\n\r\n",
        "GET /echo HTTP/1.1\r\n Host: x\r\n\r\n",
    };
    for (const std::string& request : folded) {
        const std::string received = raw(server.port(), request + behind, false);
        SCOPED_TRACE(request + " -> " + received);
        EXPECT_EQ(received.rfind("HTTP/1.1 400", 0), 0u);
        EXPECT_EQ(received.find("HTTP/1.1", 1), std::string::npos);
    }
    // Blanks inside a field's value are no fold.
    const std::string plain = raw(server.port(), "GET /echo HTTP/1.1\r\nHost: x\r\nX-Spaced: a \t b\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(plain.rfind("HTTP/1.1 200", 0), 0u) << plain;
}

// Blocks each request until released; counts the requests inside.
class BlockingStage final : public connector::http::HttpServiceProvider {
public:
    connector::Future<std::unique_ptr<connector::Message>> handle(std::unique_ptr<connector::http::HttpRequest>&&,
                                                                  connector::Address&&,
                                                                  std::shared_ptr<connector::Context>&&) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++inside;
        changed.notify_all();
        changed.wait(lock, [this] { return released; });
        return connector::http::makeReadyHttpResponse(200, "released");
    }
    void waitFor(int count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return inside >= count; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    int inside = 0;
    bool released = false;
};

// Whether the server has closed the socket (it reads the end, or a reset).
bool closedByServer(tcp::socket& socket)
{
    ::timeval wait{10, 0};
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char byte = 0;
    return ::recv(socket.native_handle(), &byte, 1, 0) <= 0 && errno != EAGAIN;
}

void waitForOpen(const HttpServer& server, std::size_t count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.openConnections() < count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void waitForAtMost(const HttpServer& server, std::size_t count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.openConnections() > count && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// At the cap a new client is served in place of the oldest connection that asks nothing (idle, or
// inside its header); connections busy with a request keep their places, and only when every place
// is busy is the new one turned away.
TEST_F(HttpServerTest, AtTheCapTheOldestIdleConnectionGivesWayToTheNewOne)
{
    options.maxConnections = 2;
    options.headerTimeout = options.idleTimeout = options.readTimeout = std::chrono::seconds(30);
    HttpServer server(served.connector, 0, options);
    const tcp::endpoint at(net::ip::make_address("127.0.0.1"), server.port());
    net::io_context ioc;
    tcp::socket idle(ioc);
    tcp::socket trickling(ioc);
    idle.connect(at);
    waitForOpen(server, 1);
    trickling.connect(at);
    net::write(trickling, net::buffer(std::string("GET /echo HTTP/1.1\r\nHo")));
    waitForOpen(server, 2);

    EXPECT_EQ(ask(server.port(), bhttp::verb::get, "/body").status, 200u);
    EXPECT_TRUE(closedByServer(idle));
    waitForAtMost(server, 1);
    tcp::socket later(ioc);
    later.connect(at);
    waitForOpen(server, 2);
    EXPECT_EQ(ask(server.port(), bhttp::verb::get, "/body").status, 200u);
    EXPECT_TRUE(closedByServer(trickling));

    auto blocking = std::make_shared<BlockingStage>();
    served.connector->registerServiceProvider("test/block", blocking);
    served.router->addRoute("/block", Address("test/block"));
    std::vector<std::thread> busy;
    for (int i = 1; i <= 2; ++i) {
        busy.emplace_back([&] { EXPECT_EQ(ask(server.port(), bhttp::verb::get, "/block").body, "released"); });
        // One at a time: a client whose request has not arrived yet is still inside its header, and
        // so the oldest place the next one may take.
        blocking->waitFor(i);
    }
    EXPECT_EQ(raw(server.port(), "GET /body HTTP/1.1\r\nHost: x\r\n\r\n"), "");
    blocking->release();
    for (auto& thread : busy) {
        thread.join();
    }
}

// The header has a deadline of its own, shorter than the one for a body: a client that connects and
// says nothing, or stops inside its header, loses the connection at the header timeout.
TEST_F(HttpServerTest, AConnectionWithoutAWholeHeaderClosesAtTheHeaderTimeout)
{
    options.readTimeout = options.idleTimeout = std::chrono::seconds(60);
    options.headerTimeout = std::chrono::milliseconds(200);
    HttpServer server(served.connector, 0, options);
    for (const std::string sent : {"", "GET /echo HTTP/1.1\r\nHost:"}) {
        net::io_context ioc;
        tcp::socket socket(ioc);
        socket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), server.port()));
        net::write(socket, net::buffer(sent));
        EXPECT_TRUE(closedByServer(socket)) << sent;
    }
}

TEST_F(HttpServerTest, StoppingRefusesConnectionsAndAFixedPortCanBeTakenAgain)
{
    auto first = std::make_unique<HttpServer>(served.connector, 0, options);
    const std::uint16_t port = first->port();
    EXPECT_EQ(ask(port, bhttp::verb::get, "/body").status, 200u);
    first->stop();
    EXPECT_FALSE(first->running());
    EXPECT_THROW(ask(port, bhttp::verb::get, "/body"), std::exception);

    // The same port again, also while the stopped server still exists.
    HttpServer again(served.connector, port, options);
    EXPECT_EQ(ask(port, bhttp::verb::get, "/body").status, 200u);
    first.reset();
    EXPECT_EQ(ask(port, bhttp::verb::get, "/body").status, 200u);

    // A newer server takes the listener over from a running one.
    HttpServer newest(served.connector, port, options);
    EXPECT_FALSE(again.running());
    EXPECT_EQ(ask(port, bhttp::verb::get, "/body").status, 200u);
}

TEST_F(HttpServerTest, AGoneConnectorGetsTheFixedFailure)
{
    auto connector = std::make_shared<connector::Connector>();
    HttpServer server(connector, 0, options);
    connector.reset();
    const Reply reply = ask(server.port(), bhttp::verb::get, "/body");
    EXPECT_EQ(reply.status, 500u);
    EXPECT_EQ(reply.body, "Internal Server Error");
}

} // namespace

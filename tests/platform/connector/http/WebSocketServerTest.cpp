// Web sockets through the loopback server: the upgrade, the frames both ways, and how each end of
// the service's stream closes the connection.

#include "tests/platform/connector/http/HttpTestSupport.hpp"

#include "platform/connector/bayeux/BayeuxStages.hpp"
#include "platform/connector/http/WebSocket.hpp"
#include "platform/connector/http/WebSocketFrame.hpp"

#include <boost/beast/websocket.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

using namespace http_test;
namespace websocket = boost::beast::websocket;
using connector::Address;
using connector::http::HttpServer;
using connector::http::WebSocket;
using connector::http::WebSocketFrame;
using FramePublisher = connector::reactive_streams::ScriptedPublisher<WebSocketFrame>;

// Keeps the texts of the frames it gets.
class FrameRecorder final : public connector::reactive_streams::SubscriberAPI<WebSocketFrame> {
public:
    void onSubscription(std::weak_ptr<connector::reactive_streams::Subscription> subscription) override
    {
        if (auto held = subscription.lock()) {
            // Asks for everything at once, so that no frame from the client is held back for want
            // of demand.
            held->request(connector::reactive_streams::Subscription::unbounded);
        }
    }
    void onNext(WebSocketFrame&& frame) override
    {
        // Frames are delivered by the server while the test thread may be in received(), hence the
        // lock on both sides.
        std::lock_guard<std::mutex> lock(mutex);
        texts.push_back(frame.payload.toString());
    }
    void onComplete() override {}
    void onError(std::exception_ptr&&) override {}
    connector::Future<bool> getFuture() override { return connector::makeReadyFuture(true); }

    std::vector<std::string> received()
    {
        // Returns a copy made under the lock, so the caller's comparison is not disturbed by a
        // frame that arrives meanwhile.
        std::lock_guard<std::mutex> lock(mutex);
        return texts;
    }

private:
    std::mutex mutex;
    std::vector<std::string> texts;
};

// The echo stage, counting what reaches it.
class CountedEchoStage final : public connector::http::HttpServiceProvider {
public:
    connector::Future<std::unique_ptr<connector::Message>> handle(std::unique_ptr<connector::http::HttpRequest>&& request,
                                                                  connector::Address&& address,
                                                                  std::shared_ptr<connector::Context>&& context) override
    {
        // Counted before the echo stage is called, so a request shows up here whatever the echo
        // makes of it. The counter is atomic because the test reads it from its own thread.
        ++reached;
        return echo->handle(std::move(request), std::move(address), std::move(context));
    }

    std::atomic<int> reached{0};

private:
    std::shared_ptr<connector::bayeux::BayeuxServiceProviderImpl> echo =
        std::make_shared<connector::bayeux::BayeuxServiceProviderImpl>(nullptr);
};

// Answers an upgrade with a web socket whose streams the test holds.
class HeldSocketStage final : public connector::http::HttpServiceProvider {
public:
    connector::Future<std::unique_ptr<connector::Message>> handle(std::unique_ptr<connector::http::HttpRequest>&&,
                                                                  connector::Address&&,
                                                                  std::shared_ptr<connector::Context>&&) override
    {
        // The two pointers are read at the time of the upgrade: a test that wants fresh streams
        // for its next socket replaces the members before it opens that socket.
        return connector::makeReadyFuture<std::unique_ptr<connector::Message>>(
            std::make_unique<WebSocket>(toClient, fromClient));
    }

    // The test plays the service through these: what it pushes into toClient goes out to the
    // client, and fromClient gathers what the client sends.
    std::shared_ptr<FramePublisher> toClient = std::make_shared<FramePublisher>();
    std::shared_ptr<FrameRecorder> fromClient = std::make_shared<FrameRecorder>();
};

// Gives each test its own connector, routes and running server, with open() as the client's way in
// and closeCode() as the way to see how the server ended a socket. The client calls are all the
// blocking kind, so ioc is not run anywhere.
class WebSocketServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        served.connector->registerServiceProvider(
            "test/echo", std::make_shared<connector::bayeux::BayeuxServiceProviderImpl>(nullptr));
        served.connector->registerServiceProvider("test/held", held);
        served.connector->registerServiceProvider("test/counted", counted);
        served.router->addRoute("/counted", Address("test/counted"));
        served.router->addRoute("/echo", Address("test/echo"));
        served.router->addRoute("/held", Address("test/held"));
        // Port 0 lets the system pick a free port, which the tests then ask for with port(). The
        // server starts after the stages and routes are in place, so the first request already
        // finds them.
        server = std::make_unique<HttpServer>(served.connector, 0);
    }

    std::unique_ptr<websocket::stream<beast::tcp_stream>> open(const std::string& target)
    {
        auto ws = std::make_unique<websocket::stream<beast::tcp_stream>>(ioc);
        beast::get_lowest_layer(*ws).expires_after(std::chrono::seconds(10));
        beast::get_lowest_layer(*ws).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), server->port()));
        // Throws when the server answers with anything but a valid 101, so a stream that open()
        // returns has finished its upgrade.
        ws->handshake("127.0.0.1", target);
        return ws;
    }

    // Reads until the server closes; its close code.
    static unsigned closeCode(websocket::stream<beast::tcp_stream>& ws)
    {
        beast::flat_buffer buffer;
        beast::error_code error;
        // Messages that arrive ahead of the close are read and thrown away. Beast answers the
        // server's close frame inside read and then reports error::closed, which ends the loop;
        // any other error ends it too and fails the check below.
        while (!error) {
            ws.read(buffer, error);
            buffer.consume(buffer.size());
        }
        EXPECT_EQ(error, websocket::error::closed);
        // Beast fills in the reason when the peer's close frame arrives, so it is read after the
        // loop and not before.
        return ws.reason().code;
    }

    Served served;
    std::shared_ptr<HeldSocketStage> held = std::make_shared<HeldSocketStage>();
    std::shared_ptr<CountedEchoStage> counted = std::make_shared<CountedEchoStage>();
    net::io_context ioc;
    // Declared last and therefore destroyed first: the server is gone before the connector, the
    // stages and the io_context are.
    std::unique_ptr<HttpServer> server;
};

TEST_F(WebSocketServerTest, FramesComeBackWithTheirKindAndAnEmptyFrameStaysEmpty)
{
    auto ws = open("/echo");
    beast::flat_buffer buffer;
    ws->text(true);
    // The temporary string lives until the end of the statement, and the write blocks until it is
    // done, so the buffer may point into it.
    ws->write(net::buffer(std::string("hello")));
    ws->read(buffer);
    EXPECT_TRUE(ws->got_text());
    EXPECT_EQ(beast::buffers_to_string(buffer.data()), "hello");
    // read appends to the buffer. Without this the next comparison would see "hello" in front of
    // the binary bytes.
    buffer.consume(buffer.size());

    ws->binary(true);
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end. The byte 0xff cannot occur in UTF-8, so this payload has to travel as a binary
    // message.
    const std::string bytes("\x00\xff\x01", 3);
    ws->write(net::buffer(bytes));
    ws->read(buffer);
    EXPECT_FALSE(ws->got_text());
    EXPECT_EQ(beast::buffers_to_string(buffer.data()), bytes);
    buffer.consume(buffer.size());

    ws->text(true);
    ws->write(net::buffer(std::string()));
    // Returns with no bytes when the empty message comes back; an echo that dropped it would leave
    // this read waiting.
    ws->read(buffer);
    EXPECT_EQ(buffer.size(), 0u);
    ws->close(websocket::close_code::normal);
}

TEST_F(WebSocketServerTest, TheEndOfTheServicesStreamClosesWith1000AndItsFailureWith1011)
{
    auto ws = open("/held");
    ws->write(net::buffer(std::string("to the service")));
    held->toClient->push(WebSocketFrame());
    beast::flat_buffer buffer;
    // Getting this frame shows that the socket carries the held stream before that stream is
    // ended.
    ws->read(buffer);
    held->toClient->complete();
    EXPECT_EQ(closeCode(*ws), 1000u);
    EXPECT_EQ(held->fromClient->received(), (std::vector<std::string>{"to the service"}));

    // The first publisher has completed, so the stage needs a new pair before the second upgrade
    // picks the members up.
    held->toClient = std::make_shared<FramePublisher>();
    held->fromClient = std::make_shared<FrameRecorder>();
    auto failing = open("/held");
    held->toClient->fail(std::make_exception_ptr(std::runtime_error("secret detail")));
    EXPECT_EQ(closeCode(*failing), 1011u);
    // The exception's text stays on the server: the client learns the code 1011, internal error,
    // and gets an empty reason.
    EXPECT_EQ(failing->reason().reason, "");
}

TEST_F(WebSocketServerTest, StoppingTheServerClosesOpenSocketsWith1001)
{
    auto ws = open("/echo");
    // The client answers the close frame while it reads, so stop() runs on a thread of its own.
    // Called from this thread, it could wait for an answer that nobody is there to give.
    std::thread stopping([this] { server->stop(); });
    EXPECT_EQ(closeCode(*ws), 1001u);
    stopping.join();
}

TEST_F(WebSocketServerTest, AWebSocketAnswerToAPlainRequestIsAFailure)
{
    // A plain GET reaches the same stage, which answers with a web socket all the same. There is
    // no upgrade to attach it to, so the client gets a 500.
    const Reply reply = ask(server->port(), bhttp::verb::get, "/held");
    EXPECT_EQ(reply.status, 500u);
}


std::string upgradeRequest(std::uint16_t port, const std::string& target)
{
    // Written out by hand so that the tests can control the exact bytes: one adds an Origin
    // header, another puts frames straight behind the request. The text ends in two line ends, the
    // second being the empty line that closes the headers.
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nConnection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";
}

// A page's origin as the browser names it on the upgrade: only the server's own may open a web
// socket; a client that names none (no browser) is let through.
TEST_F(WebSocketServerTest, AnUpgradeFromAnotherOriginIsRefused403)
{
    const std::string port = std::to_string(server->port());
    // The neighbouring port, for instance 40001 for 40000. At 65535 it falls back to 1, because
    // 65536 is not a port.
    const std::string otherPort = std::to_string(server->port() == 65535 ? 1 : server->port() + 1);
    // The refused origins miss the server's own in one part or another: the port, a port left out
    // (which means 80 for http), the address, the scheme, or a longer host name that merely begins
    // with the right text. Browsers send "null" for an origin they do not disclose.
    const std::vector<std::pair<std::string, unsigned>> origins = {
        {"", 101},
        {"http://127.0.0.1:" + port, 101},
        {"http://localhost:" + port, 101},
        {"http://127.0.0.1:" + otherPort, 403},
        {"http://localhost:" + otherPort, 403},
        {"http://127.0.0.1", 403},
        {"http://127.0.0.2:" + port, 403},
        {"https://127.0.0.1:" + port, 403},
        {"http://127.0.0.1:" + port + ".evil.example", 403},
        {"http://evil.example", 403},
        {"null", 403},
    };
    for (const auto& [origin, status] : origins) {
        SCOPED_TRACE(origin);
        tcp::socket socket(ioc);
        socket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), server->port()));
        std::string request = upgradeRequest(server->port(), "/counted");
        // The empty entry stands for a request without the header, not for a header with an empty
        // value.
        if (!origin.empty()) {
            // Two characters before the end is just ahead of the closing empty line, so the Origin
            // line becomes the last header.
            request.insert(request.size() - 2, "Origin: " + origin + "\r\n");
        }
        net::write(socket, net::buffer(request));
        std::string received;
        char chunk[1024];
        beast::error_code error;
        // Stops at the end of the headers, as the status line is all that is checked. A failed
        // read adds no bytes and ends the loop through error.
        while (!error && received.find("\r\n\r\n") == std::string::npos) {
            received.append(chunk, socket.read_some(net::buffer(chunk), error));
        }
        // rfind with position 0 can match at the very start and nowhere else, which makes it a
        // test for a prefix.
        EXPECT_EQ(received.rfind("HTTP/1.1 " + std::to_string(status), 0), 0u) << received;
    }
    // Nothing refused reached the stage.
    EXPECT_EQ(counted->reached.load(), 3);
}

// A masked client frame of a text.
std::string clientFrame(const std::string& text)
{
    // Lays the frame out as the web socket protocol has it: flags, length, mask, masked payload.
    // "early" becomes 0x81, 0x85, four mask bytes and five payload bytes, 11 in all.
    std::string frame;
    // The final bit (0x80) with the opcode for text (1): a whole message in one frame.
    frame += static_cast<char>(0x81);
    const unsigned char mask[4] = {0x12, 0x34, 0x56, 0x78};
    if (text.size() < 126) {
        // The high bit says that a mask follows, which the protocol demands of clients; the seven
        // bits below it hold the length.
        frame += static_cast<char>(0x80 | text.size());
    } else {
        frame += static_cast<char>(0x80 | 127);
        // Eight length bytes, highest first: 65536 goes out as 00 00 00 00 00 01 00 00. The 64 KiB
        // payloads of the stall test need this form, since a two-byte length ends at 65535.
        for (int shift = 56; shift >= 0; shift -= 8) {
            frame += static_cast<char>((static_cast<std::uint64_t>(text.size()) >> shift) & 0xff);
        }
    }
    frame.append(reinterpret_cast<const char*>(mask), 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The mask repeats after four bytes. In "early" the first byte, 0x65, becomes 0x65 ^ 0x12
        // = 0x77, and the fifth uses 0x12 again.
        frame += static_cast<char>(text[i] ^ mask[i % 4]);
    }
    return frame;
}

// A client need not wait for the 101 before its first frames: those that arrive with the upgrade
// request are the socket's first frames.
TEST_F(WebSocketServerTest, FramesSentRightBehindTheUpgradeRequestAreDelivered)
{
    tcp::socket socket(ioc);
    socket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), server->port()));
    // One write for all three parts, so that the server can receive the frames together with the
    // request's headers.
    net::write(socket, net::buffer(upgradeRequest(server->port(), "/echo") + clientFrame("early") + clientFrame("bird")));
    // The server's frames carry no mask, so their bytes can be compared as they are, 13 in all.
    // The literals are split because a hex escape takes in all hex digits that follow: the "ea" of
    // "early" would become part of \x05.
    const std::string expected = std::string("\x81\x05") + "early" + std::string("\x81\x04") + "bird";
    std::string received;
    char chunk[4096];
    beast::error_code error;
    while (!error) {
        const std::size_t header = received.find("\r\n\r\n");
        // The npos check comes first, since adding to npos would wrap round to a small number and
        // end the loop too early.
        if (header != std::string::npos && received.size() >= header + 4 + expected.size()) {
            break;
        }
        received.append(chunk, socket.read_some(net::buffer(chunk), error));
    }
    ASSERT_EQ(received.rfind("HTTP/1.1 101", 0), 0u) << received;
    EXPECT_EQ(received.substr(received.find("\r\n\r\n") + 4), expected);
}

// A client that sends and never reads its echoes: once the answers it leaves unread fill the
// connection, the server stops reading it, and so the client's writes stall long before it has
// sent all it wanted. Once it reads, every frame comes back, in order.
TEST_F(WebSocketServerTest, AClientThatNeverReadsIsNotReadFromEither)
{
    // A plain POSIX socket, because the test relies on send timeouts and on how many bytes a
    // partial send has taken.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server->port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string upgrade = upgradeRequest(server->port(), "/echo");
    ASSERT_EQ(::send(fd, upgrade.data(), upgrade.size(), 0), static_cast<ssize_t>(upgrade.size()));
    std::string response;
    // One byte at a time, so that nothing behind the headers is swallowed and the later parsing
    // starts exactly at a frame.
    while (response.find("\r\n\r\n") == std::string::npos) {
        char byte = 0;
        ASSERT_EQ(::recv(fd, &byte, 1, 0), 1);
        response += byte;
    }
    ASSERT_EQ(response.rfind("HTTP/1.1 101", 0), 0u) << response;

    // Frames of 64 KiB, each named by its number; a send that cannot go on for a second means the
    // way is full.
    constexpr std::size_t frameSize = 64 * 1024;
    // 200 MiB, or 3200 frames: meant to be far more than the socket buffers on the way can take
    // in.
    constexpr std::size_t wanted = 200u * 1024 * 1024;
    // The number and the filler letter both follow from the argument: payload(27) is "27:" filled
    // up with 'b'. The reader builds the expected text with the same function, so sent frames need
    // not be kept.
    const auto payload = [](std::size_t number) {
        std::string text = std::to_string(number) + ":";
        text.resize(frameSize, static_cast<char>('a' + number % 26));
        return text;
    };
    ::timeval wait{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    std::size_t frames = 0;
    std::size_t sent = 0;
    std::string pending;
    while (sent < wanted) {
        // A new frame starts once the previous one has gone out whole. After a stall, pending
        // holds the unsent tail of a frame that frames already counts.
        if (pending.empty()) {
            pending = clientFrame(payload(frames++));
        }
        // Without MSG_NOSIGNAL a send on a connection the server has closed would raise SIGPIPE
        // and kill the test process.
        const ssize_t n = ::send(fd, pending.data(), pending.size(), MSG_NOSIGNAL);
        if (n < 0) {
            // An expired send timeout is reported as one of these codes. Any other error means a
            // broken connection and not a full one, so the test fails.
            ASSERT_TRUE(errno == EAGAIN || errno == EWOULDBLOCK) << errno;
            break;
        }
        sent += static_cast<std::size_t>(n);
        pending.erase(0, static_cast<std::size_t>(n));
    }
    // The bound of 50 MiB leaves ample room for buffers at both ends, while a server that kept
    // reading would take the whole 200 MiB.
    EXPECT_LT(sent, wanted / 4) << "the server read on although nothing was read from it";
    RecordProperty("sentBeforeStallKiB", std::to_string(sent / 1024));

    // Now reading: the rest of the last frame goes out beside the reader.
    wait = {0, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    // The server takes in more once its echoes are drained, which happens in the loop below, so
    // sending the tail from this thread first could block for good. The timeout was set to zero,
    // which means no limit. Until the join, pending belongs to the new thread.
    std::thread finishing([&] {
        while (!pending.empty()) {
            const ssize_t n = ::send(fd, pending.data(), pending.size(), MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            pending.erase(0, static_cast<std::size_t>(n));
        }
    });
    ::timeval readWait{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &readWait, sizeof readWait);
    std::string buffer;
    std::string message;
    std::size_t echoed = 0;
    bool inOrder = true;
    char chunk[65536];
    // Waits for as many whole messages as frames were begun, including the one whose tail the
    // other thread sends.
    while (echoed < frames) {
        // The server's frames are unmasked and may split a message: its pieces add up until the
        // final bit.
        if (buffer.size() >= 2) {
            const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(buffer[i]); };
            std::size_t length = byte(1) & 0x7f;
            std::size_t header = 2;
            if (length == 126) {
                header = 4;
                // While the extended length has not fully arrived, length stays 0 and the size
                // check below fails on header, so more is received first.
                length = buffer.size() >= 4 ? (byte(2) << 8 | byte(3)) : 0;
            } else if (length == 127) {
                header = 10;
                length = 0;
                // Highest byte first, as in clientFrame; the size condition keeps the loop from
                // reading past what has arrived.
                for (std::size_t i = 2; i < 10 && buffer.size() >= 10; ++i) {
                    length = length << 8 | byte(i);
                }
            }
            // True once the frame is there in full: an unsplit 64 KiB message takes 10 + 65536 =
            // 65546 bytes.
            if (buffer.size() >= header && buffer.size() >= header + length) {
                // Read before the erase below, which removes the byte it comes from.
                const bool final = (byte(0) & 0x80) != 0;
                message.append(buffer, header, length);
                buffer.erase(0, header + length);
                if (final) {
                    // Once false it stays false, so a single wrong or misplaced message is enough
                    // to fail the test.
                    inOrder = inOrder && message == payload(echoed);
                    message.clear();
                    ++echoed;
                }
                // One recv can bring several frames. The buffer is used up first, as another recv
                // could wait although a complete frame is at hand.
                continue;
            }
        }
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        // Covers a closed connection as well as ten seconds of silence, so missing echoes lead to
        // a failed count and not to a hang.
        if (n <= 0) {
            break;
        }
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
    // The thread still uses fd, so it has to end before the descriptor is closed.
    finishing.join();
    ::close(fd);
    EXPECT_EQ(echoed, frames);
    EXPECT_TRUE(inOrder);
}

} // namespace

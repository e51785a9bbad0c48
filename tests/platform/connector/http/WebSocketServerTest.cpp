// Web sockets through the loopback server: the upgrade, the frames both ways, and how each end of
// the service's stream closes the connection.

#include "tests/platform/connector/http/HttpTestSupport.hpp"

#include "platform/connector/bayeux/BayeuxStages.hpp"
#include "platform/connector/http/WebSocket.hpp"
#include "platform/connector/http/WebSocketFrame.hpp"

#include <boost/beast/websocket.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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
            held->request(connector::reactive_streams::Subscription::unbounded);
        }
    }
    void onNext(WebSocketFrame&& frame) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        texts.push_back(frame.payload.toString());
    }
    void onComplete() override {}
    void onError(std::exception_ptr&&) override {}
    connector::Future<bool> getFuture() override { return connector::makeReadyFuture(true); }

    std::vector<std::string> received()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return texts;
    }

private:
    std::mutex mutex;
    std::vector<std::string> texts;
};

// Answers an upgrade with a web socket whose streams the test holds.
class HeldSocketStage final : public connector::http::HttpServiceProvider {
public:
    connector::Future<std::unique_ptr<connector::Message>> handle(std::unique_ptr<connector::http::HttpRequest>&&,
                                                                  connector::Address&&,
                                                                  std::shared_ptr<connector::Context>&&) override
    {
        return connector::makeReadyFuture<std::unique_ptr<connector::Message>>(
            std::make_unique<WebSocket>(toClient, fromClient));
    }

    std::shared_ptr<FramePublisher> toClient = std::make_shared<FramePublisher>();
    std::shared_ptr<FrameRecorder> fromClient = std::make_shared<FrameRecorder>();
};

class WebSocketServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        served.connector->registerServiceProvider(
            "test/echo", std::make_shared<connector::bayeux::BayeuxServiceProviderImpl>(nullptr));
        served.connector->registerServiceProvider("test/held", held);
        served.router->addRoute("/echo", Address("test/echo"));
        served.router->addRoute("/held", Address("test/held"));
        server = std::make_unique<HttpServer>(served.connector, 0);
    }

    std::unique_ptr<websocket::stream<beast::tcp_stream>> open(const std::string& target)
    {
        auto ws = std::make_unique<websocket::stream<beast::tcp_stream>>(ioc);
        beast::get_lowest_layer(*ws).expires_after(std::chrono::seconds(10));
        beast::get_lowest_layer(*ws).connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), server->port()));
        ws->handshake("127.0.0.1", target);
        return ws;
    }

    // Reads until the server closes; its close code.
    static unsigned closeCode(websocket::stream<beast::tcp_stream>& ws)
    {
        beast::flat_buffer buffer;
        beast::error_code error;
        while (!error) {
            ws.read(buffer, error);
            buffer.consume(buffer.size());
        }
        EXPECT_EQ(error, websocket::error::closed);
        return ws.reason().code;
    }

    Served served;
    std::shared_ptr<HeldSocketStage> held = std::make_shared<HeldSocketStage>();
    net::io_context ioc;
    std::unique_ptr<HttpServer> server;
};

TEST_F(WebSocketServerTest, FramesComeBackWithTheirKindAndAnEmptyFrameStaysEmpty)
{
    auto ws = open("/echo");
    beast::flat_buffer buffer;
    ws->text(true);
    ws->write(net::buffer(std::string("hello")));
    ws->read(buffer);
    EXPECT_TRUE(ws->got_text());
    EXPECT_EQ(beast::buffers_to_string(buffer.data()), "hello");
    buffer.consume(buffer.size());

    ws->binary(true);
    const std::string bytes("\x00\xff\x01", 3);
    ws->write(net::buffer(bytes));
    ws->read(buffer);
    EXPECT_FALSE(ws->got_text());
    EXPECT_EQ(beast::buffers_to_string(buffer.data()), bytes);
    buffer.consume(buffer.size());

    ws->text(true);
    ws->write(net::buffer(std::string()));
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
    ws->read(buffer);
    held->toClient->complete();
    EXPECT_EQ(closeCode(*ws), 1000u);
    EXPECT_EQ(held->fromClient->received(), (std::vector<std::string>{"to the service"}));

    held->toClient = std::make_shared<FramePublisher>();
    held->fromClient = std::make_shared<FrameRecorder>();
    auto failing = open("/held");
    held->toClient->fail(std::make_exception_ptr(std::runtime_error("secret detail")));
    EXPECT_EQ(closeCode(*failing), 1011u);
    EXPECT_EQ(failing->reason().reason, "");
}

TEST_F(WebSocketServerTest, StoppingTheServerClosesOpenSocketsWith1001)
{
    auto ws = open("/echo");
    std::thread stopping([this] { server->stop(); });
    EXPECT_EQ(closeCode(*ws), 1001u);
    stopping.join();
}

TEST_F(WebSocketServerTest, AWebSocketAnswerToAPlainRequestIsAFailure)
{
    const Reply reply = ask(server->port(), bhttp::verb::get, "/held");
    EXPECT_EQ(reply.status, 500u);
}

} // namespace

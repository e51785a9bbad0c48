/*
 * Lets tests talk to a loopback HTTP server: stages that answer with what they received, a
 * blocking client, and a connector that already has a router. A stage drains the request's body
 * stream through bodyOf, which subscribes a collector and sleeps until the stream ends, then puts
 * the text into a ready 200 response. On the client side ask opens a connection for a single
 * exchange and copies the response into plain strings and a map, so that a test compares values
 * without Beast types. The server itself is started by the test, over the connector of a Served to
 * which it has added its stages and routes.
 */
#pragma once
// A connector with a router and test stages behind a real loopback server, and clients for it.

#include "platform/connector/Connector.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/http/HttpLayer.hpp"
#include "platform/connector/http/HttpRequest.hpp"
#include "platform/connector/http/HttpResponse.hpp"
#include "platform/connector/http/HttpResponseMakers.hpp"
#include "platform/connector/http/HttpServer.hpp"
#include "platform/connector/http/HttpServiceProvider.hpp"
#include "platform/connector/reactive_streams/ScriptedPublisher.hpp"
#include "platform/connector/reactive_streams/SubscriberAPI.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace http_test {

namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

// The whole body of a request as a text (blocking).
inline std::string bodyOf(const connector::http::HttpRequest::BodyPublisher& publisher)
{
    // A null publisher gives an empty text at once; without this check the subscribe below would
    // dereference null.
    if (!publisher) {
        return {};
    }
    struct Collect final : connector::reactive_streams::SubscriberAPI<connector::common::DataBuffer> {
        std::mutex mutex;
        std::condition_variable cv;
        std::string text;
        bool done = false;
        void onSubscription(std::weak_ptr<connector::reactive_streams::Subscription> s) override
        {
            // The subscription comes as a weak pointer and is held just for this call. Unbounded
            // demand is requested here because onNext makes no request of its own, so a smaller
            // demand would leave the stream stuck.
            if (auto held = s.lock()) {
                held->request(connector::reactive_streams::Subscription::unbounded);
            }
        }
        void onNext(connector::common::DataBuffer&& chunk) override
        {
            std::lock_guard<std::mutex> lock(mutex);
            text += chunk.toString();
        }
        void onComplete() override { finish(); }
        // A failure ends the wait just as completion does: the exception is dropped and the caller
        // gets the text collected so far.
        void onError(std::exception_ptr&&) override { finish(); }
        connector::Future<bool> getFuture() override { return connector::makeReadyFuture(true); }
        void finish()
        {
            // The flag changes under the mutex that the waiter holds while it checks the flag, so
            // the notification cannot fall between that check and its sleep.
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
            cv.notify_all();
        }
    };
    auto collect = std::make_shared<Collect>();
    publisher->subscribe(collect);
    std::unique_lock<std::mutex> lock(collect->mutex);
    // The predicate covers a stream that ended inside subscribe, before this wait began: done is
    // then already true and nothing sleeps. There is no time limit, so a stream that does not end
    // blocks the calling thread.
    collect->cv.wait(lock, [&] { return collect->done; });
    return collect->text;
}

// Answers 200 with what it saw: the method, path, headers and cookies as "name: value" lines, the
// peer and port attributes, then an empty line and the body.
class EchoStage final : public connector::http::HttpServiceProvider {
public:
    connector::Future<std::unique_ptr<connector::Message>>
    handle(std::unique_ptr<connector::http::HttpRequest>&& request, connector::Address&&,
           std::shared_ptr<connector::Context>&& context) override
    {
        std::string seen = request->getMethod() + " " + request->getPath() + "\n";
        // The copy into a multimap sorts the lines by name and keeps repeated names, so the echoed
        // text does not depend on the order of the request's own container.
        std::multimap<std::string, std::string> headers(request->getHeaders().begin(), request->getHeaders().end());
        for (const auto& [name, value] : headers) {
            seen += "header " + name + ": " + value + "\n";
        }
        std::multimap<std::string, std::string> cookies(request->getCookies().begin(), request->getCookies().end());
        for (const auto& [name, value] : cookies) {
            seen += "cookie " + name + ": " + value + "\n";
        }
        const auto peer = context->attribute(connector::http::peerAttribute);
        // The pointer form of any_cast gives null when the attribute is unset or holds another
        // type; the line is then left out instead of an exception being thrown.
        if (const auto* text = boost::any_cast<std::string>(&peer)) {
            seen += "peer " + *text + "\n";
        }
        const auto port = context->attribute(connector::http::portAttribute);
        if (const auto* number = boost::any_cast<std::uint16_t>(&port)) {
            seen += "port " + std::to_string(*number) + "\n";
        }
        seen += "\n" + bodyOf(request->getBodyPublisher());
        return connector::http::makeReadyHttpResponse(200, seen);
    }
};

// Answers with the request body alone.
class BodyEchoStage final : public connector::http::HttpServiceProvider {
public:
    connector::Future<std::unique_ptr<connector::Message>>
    handle(std::unique_ptr<connector::http::HttpRequest>&& request, connector::Address&&,
           std::shared_ptr<connector::Context>&&) override
    {
        return connector::http::makeReadyHttpResponse(200, bodyOf(request->getBodyPublisher()));
    }
};

struct Reply {
    unsigned status = 0;
    // Names are kept as the server spelled them and the lookup is case-sensitive. A field that is
    // sent twice keeps its last value.
    std::map<std::string, std::string> headers;
    std::string body;
};

// One request on a connection of its own.
inline Reply ask(std::uint16_t port, bhttp::verb method, const std::string& target,
                 const std::map<std::string, std::string>& headers = {}, const std::string& body = {})
{
    net::io_context ioc;
    beast::tcp_stream stream(ioc);
    stream.expires_after(std::chrono::seconds(10));
    stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    // Beast writes the version as major times ten plus minor, so 11 is HTTP/1.1.
    bhttp::request<bhttp::string_body> request(method, target, 11);
    request.set(bhttp::field::host, "127.0.0.1:" + std::to_string(port));
    for (const auto& [name, value] : headers) {
        // set replaces a field of the same name, so a caller can override the Host given above.
        request.set(name, value);
    }
    request.body() = body;
    // Has to follow the body, since the Content-Length is derived from it.
    request.prepare_payload();
    bhttp::write(stream, request);
    beast::flat_buffer buffer;
    bhttp::response<bhttp::string_body> response;
    // Without an error code argument a failed read throws, so a server that closes early ends the
    // test with an exception and not with an empty reply.
    bhttp::read(stream, buffer, response);
    Reply reply;
    reply.status = response.result_int();
    for (const auto& field : response) {
        reply.headers[std::string(field.name_string())] = std::string(field.value());
    }
    reply.body = response.body();
    beast::error_code ignored;
    // The reply is complete by now, so an error here, such as the server having closed first, is
    // ignored and not thrown.
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    return reply;
}

// A connector with the router provider at "connector/http/router" and the given stages.
struct Served {
    std::shared_ptr<connector::Connector> connector = std::make_shared<connector::Connector>();
    std::shared_ptr<connector::http::HttpRouter> router = std::make_shared<connector::http::HttpRouter>();

    Served()
    {
        // The provider gets the same router object that the member keeps, so a test can still add
        // routes through router after construction.
        connector->registerServiceProvider("connector/http/router",
                                           std::make_shared<connector::http::HttpRouterServiceProvider>(router));
    }
};

} // namespace http_test

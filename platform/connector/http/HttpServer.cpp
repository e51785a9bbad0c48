#include "platform/connector/http/HttpServer.hpp"

#include "platform/connector/Address.hpp"
#include "platform/connector/ChainContext.hpp"
#include "platform/connector/Connector.hpp"
#include "platform/connector/common/DataBuffer.hpp"
#include "platform/connector/http/HttpLayer.hpp"
#include "platform/connector/http/HttpRequest.hpp"
#include "platform/connector/http/HttpResponse.hpp"
#include "platform/connector/http/WebSocket.hpp"
#include "platform/connector/http/WebSocketFrame.hpp"
#include "platform/connector/reactive_streams/PublisherAPI.hpp"
#include "platform/connector/reactive_streams/ScriptedPublisher.hpp"
#include "platform/connector/reactive_streams/SubscriberAPI.hpp"
#include "platform/connector/reactive_streams/Subscription.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

namespace connector::http {

namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
namespace websocket = boost::beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

thread_local bool onServerThread = false;

std::mutex defaultsMutex;
HttpServerOptions defaults;

// The process's one listener.
std::mutex listenerMutex;
std::weak_ptr<HttpServer::Impl> listener;

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string upperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Whether a header line (after the request line) is folded onto the one before it: a line break
// followed by a blank. Such a line may be read as its own field by one reader and as part of the
// one before by another, so the request is refused rather than unfolded.
bool hasFoldedLine(std::string_view header)
{
    for (std::size_t at = header.find("\r\n"); at != std::string_view::npos; at = header.find("\r\n", at + 2)) {
        if (at + 2 < header.size() && (header[at + 2] == ' ' || header[at + 2] == '\t')) {
            return true;
        }
    }
    return false;
}

// A browser names the page's origin on a web-socket upgrade; only the server's own pages may open one.
bool ownOrigin(std::string_view origin, std::uint16_t port)
{
    const std::string suffix = ":" + std::to_string(port);
    return origin == "http://127.0.0.1" + suffix || origin == "http://localhost" + suffix;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

void addCookies(const std::string& header, HttpRequest::FieldMap& cookies)
{
    std::size_t start = 0;
    while (start <= header.size()) {
        std::size_t end = header.find(';', start);
        if (end == std::string::npos) {
            end = header.size();
        }
        const std::string pair = trimmed(header.substr(start, end - start));
        if (!pair.empty()) {
            const std::size_t equals = pair.find('=');
            std::string name = trimmed(pair.substr(0, equals));
            std::string value = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
            if (!name.empty()) {
                cookies.emplace(std::move(name), std::move(value));
            }
        }
        start = end + 1;
    }
}

// Bodies are parsed into and written from the connector's own buffers: a body that came in a string
// would be copied once more on the way into the chain, and an answer's once more on the way out.
struct DataBufferBody {
    using value_type = common::DataBuffer;

    static std::uint64_t size(const value_type& body) { return body.size(); }

    class reader {
    public:
        template <bool isRequest, class Fields>
        reader(bhttp::header<isRequest, Fields>&, value_type& target) : body(target)
        {
        }

        void init(const boost::optional<std::uint64_t>& length, beast::error_code& error)
        {
            // The parser has held the announced length against its body limit already.
            if (length && *length <= std::numeric_limits<std::size_t>::max()) {
                body.reserve(body.size() + static_cast<std::size_t>(*length));
            }
            error = {};
        }

        template <class ConstBufferSequence>
        std::size_t put(const ConstBufferSequence& buffers, beast::error_code& error)
        {
            std::size_t taken = 0;
            for (const auto buffer : beast::buffers_range_ref(buffers)) {
                body.append(buffer.data(), buffer.size());
                taken += buffer.size();
            }
            error = {};
            return taken;
        }

        void finish(beast::error_code& error) { error = {}; }

    private:
        value_type& body;
    };

    class writer {
    public:
        using const_buffers_type = net::const_buffer;

        template <bool isRequest, class Fields>
        writer(const bhttp::header<isRequest, Fields>&, const value_type& source) : body(source)
        {
        }

        void init(beast::error_code& error) { error = {}; }

        boost::optional<std::pair<const_buffers_type, bool>> get(beast::error_code& error)
        {
            error = {};
            return {{net::const_buffer(body.data(), body.size()), false}};
        }

    private:
        const value_type& body;
    };
};

common::DataBuffer bufferOf(const char* text)
{
    common::DataBuffer buffer;
    buffer.append(text, std::strlen(text));
    return buffer;
}

using BeastRequest = bhttp::request<DataBufferBody>;
using BeastResponse = bhttp::response<DataBufferBody>;

// The body moves into the connector's request; the rest of the request stays for the answer.
std::unique_ptr<HttpRequest> toConnectorRequest(BeastRequest& request)
{
    HttpRequest::FieldMap headers;
    HttpRequest::FieldMap cookies;
    for (const auto& field : request) {
        std::string name = lowerCase(std::string(field.name_string()));
        std::string value(field.value());
        if (name == "cookie") {
            addCookies(value, cookies);
        }
        headers.emplace(std::move(name), std::move(value));
    }
    HttpRequest::BodyPublisher body;
    if (!request.body().empty()) {
        std::vector<common::DataBuffer> chunks(1);
        chunks.front() = std::move(request.body());
        body = std::make_shared<reactive_streams::ScriptedPublisher<common::DataBuffer>>(std::move(chunks));
    }
    // A token the parser does not know as a method (it reads them case-sensitively) goes on in upper
    // case: "post" and "PoSt" are other methods than POST and must not read as "post".
    std::string method(request.method_string());
    method = request.method() == bhttp::verb::unknown ? upperCase(std::move(method)) : lowerCase(std::move(method));
    return std::make_unique<HttpRequest>(std::move(method), std::string(request.target()),
                                         std::move(headers), std::move(cookies), std::move(body));
}

// Collects an answer's body; fails when the stream fails or does not end in time.
class BodyCollector final : public reactive_streams::SubscriberAPI<common::DataBuffer> {
public:
    void onSubscription(std::weak_ptr<reactive_streams::Subscription> subscription) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            link = subscription;
        }
        if (auto held = subscription.lock()) {
            held->request(reactive_streams::Subscription::unbounded);
        }
    }
    void onNext(common::DataBuffer&& chunk) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        text.append(std::move(chunk));
    }
    void onComplete() override { finish(true); }
    void onError(std::exception_ptr&&) override { finish(false); }
    Future<bool> getFuture() override { return makeReadyFuture(true); }

    // The body, or nothing when it failed or timed out.
    std::optional<common::DataBuffer> wait(std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!done.wait_for(lock, timeout, [this] { return ended; })) {
            auto held = link.lock();
            lock.unlock();
            if (held) {
                held->cancel();
            }
            return std::nullopt;
        }
        if (!succeeded) {
            return std::nullopt;
        }
        return std::move(text);
    }

private:
    void finish(bool success)
    {
        std::lock_guard<std::mutex> lock(mutex);
        ended = true;
        succeeded = success;
        done.notify_all();
    }

    std::mutex mutex;
    std::condition_variable done;
    std::weak_ptr<reactive_streams::Subscription> link;
    common::DataBuffer text;
    bool ended = false;
    bool succeeded = false;
};

// What the chain answered, ready for the IO thread.
struct Outcome {
    unsigned status = 500;
    HttpResponse::FieldMap headers;
    common::DataBuffer body;
    std::shared_ptr<WebSocket> webSocket;
};

Outcome failure()
{
    Outcome outcome;
    outcome.status = 500;
    outcome.headers.emplace("content-type", "text/plain");
    outcome.body = bufferOf("Internal Server Error");
    return outcome;
}

} // namespace

// A connection the server can end when it stops.
class Connection {
public:
    virtual ~Connection() = default;
    virtual void shutdown() = 0;
    // Once the IO thread has stopped: closes the socket and drops what keeps the connection alive.
    virtual void release() = 0;
    // IO thread, at the connection cap: ends the connection if it is waiting for a request or still
    // inside its request header, and tells whether it did.
    virtual bool evict() { return false; }
};

class HttpServer::Impl : public std::enable_shared_from_this<HttpServer::Impl> {
public:
    Impl(std::weak_ptr<Connector> target, HttpServerOptions settings)
        : connector(std::move(target)), options(settings), acceptor(ioc)
    {
    }

    ~Impl() { stop(); }

    void listen(std::uint16_t port)
    {
        const tcp::endpoint endpoint(net::ip::make_address_v4("127.0.0.1"), port);
        boost::system::error_code error;
        acceptor.open(endpoint.protocol(), error);
        if (!error) {
            acceptor.set_option(net::socket_base::reuse_address(true), error);
        }
        if (!error) {
            acceptor.bind(endpoint, error);
        }
        if (!error) {
            acceptor.listen(net::socket_base::max_listen_connections, error);
        }
        if (error) {
            throw std::runtime_error("Cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + error.message());
        }
        boundPort = acceptor.local_endpoint().port();
        work.emplace(net::make_work_guard(ioc));
        for (std::size_t i = 0; i < std::max<std::size_t>(1, options.deliveryThreads); ++i) {
            auto& lane = httpLanes.emplace_back(std::make_unique<Lane>());
            lane->thread = std::thread([context = &lane->context] {
                onServerThread = true;
                // What escapes a handler costs its connection, not the lane.
                while (true) {
                    try {
                        context->run();
                        return;
                    } catch (...) {
                    }
                }
            });
        }
        accept();
        ioThread = std::thread([this] {
            onServerThread = true;
            ioc.run();
        });
    }

    // Runs fn on the IO thread unless the server has stopped.
    bool post(std::function<void()> fn)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopped) {
            return false;
        }
        net::post(ioc, std::move(fn));
        return true;
    }

    void stop() noexcept
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopped || !work) {
                stopped = true;
                return;
            }
            stopped = true;
        }
        if (onServerThread) {
            // A stage of this server asked for the stop: it is done from a thread of its own.
            std::thread([self = shared_from_this()] { self->finishStop(); }).detach();
            return;
        }
        finishStop();
    }

    void finishStop() noexcept
    {
        try {
            auto closed = std::make_shared<std::promise<void>>();
            std::future<void> done = closed->get_future();
            net::post(ioc, [this, closed] {
                boost::system::error_code ignored;
                acceptor.close(ignored);
                for (auto& weak : connections) {
                    if (auto connection = weak.lock()) {
                        connection->shutdown();
                    }
                }
                closed->set_value();
            });
            done.wait_for(std::chrono::seconds(5));
            // The HTTP connections end once their pending reads and writes see the shut socket, and
            // their threads once the chains still running have answered.
            for (auto& lane : httpLanes) {
                lane->work.reset();
            }
            for (auto& lane : httpLanes) {
                if (lane->thread.joinable()) {
                    lane->thread.join();
                }
            }
            // The closing handshakes of the web sockets need the IO thread a little longer.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (open.load() > 0 && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            work.reset();
            ioc.stop();
            if (ioThread.joinable()) {
                ioThread.join();
            }
            for (auto& weak : connections) {
                if (auto connection = weak.lock()) {
                    connection->release();
                }
            }
        } catch (...) {
            // Stopping must not fail: what is left goes with the IO context.
        }
    }

    // Whether stop has begun (any thread).
    bool isStopping()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return stopped;
    }

    void remember(const std::shared_ptr<Connection>& connection)
    {
        connections.erase(std::remove_if(connections.begin(), connections.end(),
                                         [](const std::weak_ptr<Connection>& weak) { return weak.expired(); }),
                          connections.end());
        connections.push_back(connection);
    }

    // Held by a connection for its life: counts the open connections.
    std::shared_ptr<void> slot()
    {
        open.fetch_add(1);
        return std::shared_ptr<void>(nullptr, [this](void*) { open.fetch_sub(1); });
    }

    void accept();

    // IO thread: ends the oldest connection that can give its place to a new one.
    bool evictOldest()
    {
        for (auto& weak : connections) {
            if (auto connection = weak.lock(); connection && connection->evict()) {
                return true;
            }
        }
        return false;
    }

    std::weak_ptr<Connector> connector;
    const HttpServerOptions options;
    // Before the IO contexts: the connections their handlers hold count themselves out here.
    std::mutex mutex;
    bool stopped = false;
    std::uint16_t boundPort = 0;
    std::atomic<std::size_t> open{0};
    // HTTP connections are dealt out in turn to lanes of one thread each, which read each request,
    // send it through the chains and write the answer: a request costs no hand-over between threads.
    // A stage that blocks holds its lane, and the connections there wait for it. Before the IO
    // context: an accept still pending there holds a socket of a lane.
    struct Lane {
        net::io_context context{1};
        std::optional<net::executor_work_guard<net::io_context::executor_type>> work{net::make_work_guard(context)};
        std::thread thread;
    };
    std::vector<std::unique_ptr<Lane>> httpLanes;
    // The listener and the web sockets, on one IO thread.
    net::io_context ioc;
    tcp::acceptor acceptor;
    std::optional<net::executor_work_guard<net::io_context::executor_type>> work;
    std::thread ioThread;
    // IO thread only.
    std::size_t nextLane = 0;
    std::vector<std::weak_ptr<Connection>> connections;
};

namespace {

using Impl = HttpServer::Impl;

// The frames the client sends, as a publisher: a frame is read from the connection only when the
// subscriber has asked for one.
class IncomingFrames final : public reactive_streams::PublisherAPI<WebSocketFrame>,
                             public std::enable_shared_from_this<IncomingFrames> {
public:
    using Subscriber = reactive_streams::SubscriberAPI<WebSocketFrame>;

    explicit IncomingFrames(std::function<void()> wanted) : onDemand(std::move(wanted)) {}

    Future<bool> getFuture() override { return makeReadyFuture(true); }

    void subscribe(std::shared_ptr<Subscriber> subscriber) override
    {
        if (!subscriber) {
            throw std::invalid_argument("Cannot subscribe an empty subscriber.");
        }
        // Subscribers hold their subscription weakly: it lives as long as the publisher.
        auto given = std::make_shared<Link>(weak_from_this());
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (target || ended) {
                throw std::invalid_argument("Only one subscription allowed.");
            }
            target = subscriber;
            link = given;
        }
        subscriber->onSubscription(given);
    }

    // IO thread: takes one unit of demand, if there is any.
    bool takeDemand()
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (demand == 0 || !target) {
            return false;
        }
        if (demand != reactive_streams::Subscription::unbounded) {
            --demand;
        }
        return true;
    }

    void deliver(WebSocketFrame&& frame)
    {
        std::shared_ptr<Subscriber> subscriber = current();
        if (subscriber) {
            try {
                subscriber->onNext(std::move(frame));
            } catch (...) {
                // A subscriber that refuses a frame loses that frame only.
            }
        }
    }

    void end(std::exception_ptr error)
    {
        std::shared_ptr<Subscriber> subscriber;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (ended) {
                return;
            }
            ended = true;
            subscriber = std::move(target);
        }
        if (!subscriber) {
            return;
        }
        try {
            if (error) {
                subscriber->onError(std::move(error));
            } else {
                subscriber->onComplete();
            }
        } catch (...) {
        }
    }

private:
    class Link final : public reactive_streams::Subscription {
    public:
        explicit Link(std::weak_ptr<IncomingFrames> owner) : frames(std::move(owner)) {}
        void request(std::uint64_t count) override
        {
            if (auto owner = frames.lock()) {
                owner->more(count);
            }
        }
        void cancel() override
        {
            if (auto owner = frames.lock()) {
                owner->drop();
            }
        }

    private:
        std::weak_ptr<IncomingFrames> frames;
    };

    std::shared_ptr<Subscriber> current()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return target;
    }

    void more(std::uint64_t count)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            const auto unbounded = reactive_streams::Subscription::unbounded;
            demand = count > unbounded - demand ? unbounded : demand + count;
        }
        onDemand();
    }

    void drop()
    {
        std::shared_ptr<Subscriber> released;
        std::lock_guard<std::mutex> lock(mutex);
        released = std::move(target);
        demand = 0;
    }

    std::mutex mutex;
    std::shared_ptr<Subscriber> target;
    std::shared_ptr<reactive_streams::Subscription> link;
    std::uint64_t demand = 0;
    bool ended = false;
    std::function<void()> onDemand;
};

// The upgraded connection's socket with the bytes the HTTP side read past the upgrade request in
// front of it: a client may send its first frames without waiting for the 101.
class PrefixedStream {
public:
    using executor_type = beast::tcp_stream::executor_type;
    using next_layer_type = beast::tcp_stream;

    PrefixedStream(beast::tcp_stream&& stream, std::string ahead) : stream(std::move(stream)), ahead(std::move(ahead)) {}

    executor_type get_executor() noexcept { return stream.get_executor(); }
    next_layer_type& next_layer() noexcept { return stream; }
    const next_layer_type& next_layer() const noexcept { return stream; }

    template <class MutableBuffers, class Handler>
    auto async_read_some(const MutableBuffers& buffers, Handler&& handler)
    {
        if (taken == ahead.size()) {
            return stream.async_read_some(buffers, std::forward<Handler>(handler));
        }
        const std::size_t n = net::buffer_copy(buffers, net::buffer(ahead.data() + taken, ahead.size() - taken));
        taken += n;
        if (taken == ahead.size()) {
            ahead = std::string();
            taken = 0;
        }
        return net::async_initiate<Handler, void(beast::error_code, std::size_t)>(
            [this, n](auto&& done) {
                net::post(stream.get_executor(), beast::bind_front_handler(std::move(done), beast::error_code(), n));
            },
            handler);
    }

    template <class ConstBuffers, class Handler>
    auto async_write_some(const ConstBuffers& buffers, Handler&& handler)
    {
        return stream.async_write_some(buffers, std::forward<Handler>(handler));
    }

    template <class Handler>
    friend void async_teardown(beast::role_type role, PrefixedStream& prefixed, Handler&& handler)
    {
        using beast::websocket::async_teardown;
        async_teardown(role, prefixed.stream, std::forward<Handler>(handler));
    }

private:
    beast::tcp_stream stream;
    std::string ahead;
    std::size_t taken = 0;
};

class WebSocketConnection;

// The frames the service sends, taken one at a time and written to the client.
class OutgoingFrames final : public reactive_streams::SubscriberAPI<WebSocketFrame> {
public:
    OutgoingFrames(std::weak_ptr<WebSocketConnection> connection, std::weak_ptr<Impl> server)
        : connection(std::move(connection)), server(std::move(server))
    {
    }

    void onSubscription(std::weak_ptr<reactive_streams::Subscription> subscription) override;
    void onNext(WebSocketFrame&& frame) override;
    void onComplete() override;
    void onError(std::exception_ptr&& error) override;
    Future<bool> getFuture() override { return makeReadyFuture(true); }

    void requestOne()
    {
        if (auto held = link()) {
            held->request(1);
        }
    }

    void cancel()
    {
        if (auto held = link()) {
            held->cancel();
        }
    }

private:
    std::shared_ptr<reactive_streams::Subscription> link()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return subscription.lock();
    }

    std::mutex mutex;
    std::weak_ptr<reactive_streams::Subscription> subscription;
    std::weak_ptr<WebSocketConnection> connection;
    std::weak_ptr<Impl> server;
};

class WebSocketConnection final : public Connection, public std::enable_shared_from_this<WebSocketConnection> {
public:
    WebSocketConnection(PrefixedStream&& stream, Impl& owner, std::shared_ptr<void> slot,
                        std::shared_ptr<WebSocket> socket)
        : ws(std::move(stream)), server(owner.weak_from_this()), owner(owner), slot(std::move(slot)),
          service(std::move(socket))
    {
    }

    void accept(const BeastRequest& request)
    {
        beast::get_lowest_layer(ws).expires_never();
        ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws.async_accept(request, [self = shared_from_this()](beast::error_code error) { self->accepted(error); });
    }

    void shutdown() override { close(websocket::close_code::going_away); }
    void release() override
    {
        boost::system::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
        keepOpen.reset();
    }

    // IO thread.
    void send(WebSocketFrame&& frame)
    {
        if (closing) {
            return;
        }
        queued += frame.payload.size();
        queue.push_back(std::move(frame));
        writeNext();
    }

    void close(websocket::close_code code)
    {
        if (closing) {
            return;
        }
        closing = true;
        pendingClose = code;
        if (!writing) {
            startClose();
        }
    }

    void readIfWanted()
    {
        // A client that does not read what it is sent is not read from either, until that drains.
        if (reading || closing || !incoming || queued > owner.options.webSocketOutgoingLimit ||
            !incoming->takeDemand()) {
            return;
        }
        reading = true;
        ws.async_read(buffer, [self = shared_from_this()](beast::error_code error, std::size_t) { self->read(error); });
    }

private:
    void accepted(beast::error_code error)
    {
        if (error) {
            return;
        }
        // Open until it ends: nothing else holds the connection while it waits for demand.
        keepOpen = shared_from_this();
        std::weak_ptr<WebSocketConnection> weak = weak_from_this();
        std::weak_ptr<Impl> weakServer = server;
        incoming = std::make_shared<IncomingFrames>([weak, weakServer] {
            if (auto owner = weakServer.lock()) {
                owner->post([weak] {
                    if (auto self = weak.lock()) {
                        self->readIfWanted();
                    }
                });
            }
        });
        outgoing = std::make_shared<OutgoingFrames>(weak, weakServer);
        owner.remember(shared_from_this());
        // A handshake that completes after the stop went through the open connections was not among
        // them: it ends here the way they did.
        if (owner.isStopping()) {
            close(websocket::close_code::going_away);
            return;
        }
        try {
            if (auto subscriber = service->getFrameSubscriber()) {
                incoming->subscribe(subscriber);
            }
            if (auto publisher = service->getFramePublisher()) {
                publisher->subscribe(outgoing);
            } else {
                close(websocket::close_code::normal);
            }
        } catch (...) {
            close(websocket::close_code::internal_error);
        }
    }

    void read(beast::error_code error)
    {
        reading = false;
        if (error) {
            const bool clean = error == websocket::error::closed;
            ended(clean ? nullptr : std::make_exception_ptr(std::runtime_error("The web socket closed.")));
            return;
        }
        common::DataBuffer payload;
        const auto data = buffer.cdata();
        payload.reserve(data.size());
        payload.append(data.data(), data.size());
        buffer.consume(buffer.size());
        const std::uint8_t kind = ws.got_text() ? WebSocketFrame::textFrame : WebSocketFrame::binaryFrame;
        incoming->deliver(WebSocketFrame(std::move(payload), kind));
        readIfWanted();
    }

    // The connection is gone: the service's streams end too.
    void ended(std::exception_ptr error)
    {
        auto self = std::move(keepOpen);
        closing = true;
        if (incoming) {
            incoming->end(std::move(error));
        }
        if (outgoing) {
            outgoing->cancel();
        }
    }

    void writeNext()
    {
        if (writing || queue.empty()) {
            if (!writing && closing && pendingClose) {
                startClose();
            }
            return;
        }
        writing = true;
        current = std::move(queue.front());
        queue.pop_front();
        ws.text(current.opcode == WebSocketFrame::textFrame);
        ws.async_write(net::buffer(current.payload.data(), current.payload.size()),
                       [self = shared_from_this()](beast::error_code error, std::size_t) { self->written(error); });
    }

    void written(beast::error_code error)
    {
        writing = false;
        queued -= current.payload.size();
        current = WebSocketFrame();
        if (error) {
            ended(std::make_exception_ptr(std::runtime_error("The web socket closed.")));
            return;
        }
        if (outgoing && !closing) {
            outgoing->requestOne();
        }
        writeNext();
        readIfWanted();
    }

    void startClose()
    {
        const websocket::close_code code = *pendingClose;
        pendingClose.reset();
        ws.async_close(code, [self = shared_from_this()](beast::error_code) {
            self->ended(nullptr);
            boost::system::error_code ignored;
            beast::get_lowest_layer(self->ws).socket().close(ignored);
        });
    }

    websocket::stream<PrefixedStream> ws;
    std::weak_ptr<Impl> server;
    Impl& owner;
    std::shared_ptr<void> slot;
    std::shared_ptr<WebSocket> service;
    std::shared_ptr<IncomingFrames> incoming;
    std::shared_ptr<OutgoingFrames> outgoing;
    beast::flat_buffer buffer;
    std::deque<WebSocketFrame> queue;
    WebSocketFrame current;
    // The payload bytes of the queue and of the frame being written.
    std::size_t queued = 0;
    std::optional<websocket::close_code> pendingClose;
    std::shared_ptr<WebSocketConnection> keepOpen;
    bool reading = false;
    bool writing = false;
    bool closing = false;
};

void OutgoingFrames::onSubscription(std::weak_ptr<reactive_streams::Subscription> given)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        subscription = given;
    }
    requestOne();
}

void OutgoingFrames::onNext(WebSocketFrame&& frame)
{
    auto shared = std::make_shared<WebSocketFrame>(std::move(frame));
    if (auto owner = server.lock()) {
        owner->post([weak = connection, shared] {
            if (auto target = weak.lock()) {
                target->send(std::move(*shared));
            }
        });
    }
}

void OutgoingFrames::onComplete()
{
    if (auto owner = server.lock()) {
        owner->post([weak = connection] {
            if (auto target = weak.lock()) {
                target->close(websocket::close_code::normal);
            }
        });
    }
}

void OutgoingFrames::onError(std::exception_ptr&&)
{
    if (auto owner = server.lock()) {
        owner->post([weak = connection] {
            if (auto target = weak.lock()) {
                target->close(websocket::close_code::internal_error);
            }
        });
    }
}

// An HTTP connection, on the HTTP threads: one request at a time is read, sent through the chains
// and answered on the thread that read it. Only the stop reaches it from another thread, and it only
// shuts the socket; the connection then ends on its own thread.
class HttpConnection final : public Connection, public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(tcp::socket&& socket, Impl& owner)
        : stream(std::move(socket)), owner(owner), slot(owner.slot()), descriptor(stream.socket().native_handle())
    {
        boost::system::error_code error;
        const auto remote = stream.socket().remote_endpoint(error);
        if (!error) {
            peer = remote.address().to_string();
        }
        // Each answer leaves in one write; waiting to gather more only delays it.
        stream.socket().set_option(tcp::no_delay(true), error);
        // The parser reads as much as the buffer holds, and a buffer that starts empty stays at the
        // parser's 512 bytes for good (each read is consumed before the next): a 4 KiB body would
        // take nine reads, each with its wait and its timer.
        buffer.reserve(readBufferSize);
    }

    void start() { readRequest(); }

    // Once the threads have stopped.
    void release() override { closeSocket(); }

    bool evict() override
    {
        int waiting = phaseWaiting;
        if (!phase.compare_exchange_strong(waiting, phaseEvicted)) {
            return false;
        }
        shutdown();
        return true;
    }

    // Any thread: the socket is shut, not closed, so that its descriptor cannot be taken by another
    // while this connection still uses it; pending reads and writes then fail on its own thread.
    void shutdown() override
    {
        std::lock_guard<std::mutex> lock(socketMutex);
        if (!closed) {
            ::shutdown(descriptor, SHUT_RDWR);
        }
    }

private:
    void closeSocket()
    {
        std::lock_guard<std::mutex> lock(socketMutex);
        if (closed) {
            return;
        }
        closed = true;
        boost::system::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream.socket().close(ignored);
    }

    // Each request begins with its header, read here whole before the parser sees it: so the header
    // has a deadline of its own, and a folded line can be refused before anything is answered.
    void readRequest()
    {
        parser.emplace();
        parser->header_limit(static_cast<std::uint32_t>(owner.options.headerLimit));
        parser->body_limit(owner.options.bodyLimit);
        phase.store(phaseWaiting);
        // A new connection has its header deadline from the start; a kept one waits for its next
        // request up to the idle timeout, and then for the rest of the header.
        headerStarted = firstRequest || buffer.size() > 0;
        firstRequest = false;
        stream.expires_after(headerStarted ? owner.options.headerTimeout : owner.options.idleTimeout);
        readHeader();
    }

    void readHeader()
    {
        const auto data = buffer.cdata();
        const std::string_view received(static_cast<const char*>(data.data()), data.size());
        const std::size_t end = received.find("\r\n\r\n");
        if (end != std::string_view::npos) {
            // The header is complete: the connection is no longer one that may give its place away.
            int waiting = phaseWaiting;
            if (!phase.compare_exchange_strong(waiting, phaseBusy)) {
                return closeSocket();
            }
            if (hasFoldedLine(received.substr(0, end + 2))) {
                return refuse(bhttp::status::bad_request, "Bad Request");
            }
            stream.expires_after(owner.options.readTimeout);
            bhttp::async_read(stream, buffer, *parser,
                              [self = shared_from_this()](beast::error_code error, std::size_t) { self->read(error); });
            return;
        }
        if (received.size() > owner.options.headerLimit) {
            int waiting = phaseWaiting;
            if (!phase.compare_exchange_strong(waiting, phaseBusy)) {
                return closeSocket();
            }
            return refuse(bhttp::status::request_header_fields_too_large, "Request Header Fields Too Large");
        }
        if (!received.empty() && !headerStarted) {
            headerStarted = true;
            stream.expires_after(owner.options.headerTimeout);
        }
        stream.async_read_some(buffer.prepare(readBufferSize),
                               [self = shared_from_this()](beast::error_code error, std::size_t n) {
                                   self->buffer.commit(n);
                                   if (error) {
                                       return self->closeSocket();
                                   }
                                   self->readHeader();
                               });
    }

    void read(beast::error_code error)
    {
        if (error == bhttp::error::header_limit) {
            return refuse(bhttp::status::request_header_fields_too_large, "Request Header Fields Too Large");
        }
        if (error == bhttp::error::body_limit) {
            return refuse(bhttp::status::payload_too_large, "Payload Too Large");
        }
        if (error == bhttp::error::end_of_stream || error == beast::error::timeout || error == net::error::eof ||
            error == net::error::operation_aborted || error == net::error::connection_reset ||
            error == bhttp::error::partial_message) {
            return closeSocket();
        }
        if (error) {
            return refuse(bhttp::status::bad_request, "Bad Request");
        }
        stream.expires_never();
        request = parser->release();
        if (owner.isStopping()) {
            return closeSocket();
        }
        if (websocket::is_upgrade(request)) {
            const auto origin = request.find(bhttp::field::origin);
            if (origin != request.end() &&
                !ownOrigin(std::string_view(origin->value().data(), origin->value().size()), owner.boundPort)) {
                return refuse(bhttp::status::forbidden, "Forbidden");
            }
        }
        answer(ask());
    }

    // The request through the chains, and what came back.
    Outcome ask()
    {
        try {
            std::shared_ptr<Connector> target = owner.connector.lock();
            if (!target) {
                return failure();
            }
            auto context = ChainContext::begin(target);
            context->setAttribute(peerAttribute, boost::any(peer), 2);
            context->setAttribute(portAttribute, boost::any(owner.boundPort), 2);
            const auto host = request.find(bhttp::field::host);
            if (host != request.end()) {
                context->setAttribute(hostAttribute, boost::any(std::string(host->value())), 2);
            }
            std::unique_ptr<Message> answer =
                context->forward(toConnectorRequest(request), Address("connector/http/router")).get();
            if (auto* response = dynamic_cast<HttpResponse*>(answer.get())) {
                Outcome outcome;
                outcome.status = response->getStatusCode();
                outcome.headers = std::move(response->getHeaders());
                if (const auto& body = response->getBodyPublisher()) {
                    auto collector = std::make_shared<BodyCollector>();
                    body->subscribe(collector);
                    std::optional<common::DataBuffer> text = collector->wait(owner.options.answerTimeout);
                    if (!text) {
                        return failure();
                    }
                    outcome.body = std::move(*text);
                }
                return outcome;
            }
            if (dynamic_cast<WebSocket*>(answer.get()) != nullptr && websocket::is_upgrade(request)) {
                Outcome outcome;
                outcome.webSocket.reset(static_cast<WebSocket*>(answer.release()));
                return outcome;
            }
        } catch (...) {
            // The chain failed: the client gets the fixed text only.
        }
        return failure();
    }

    void answer(Outcome&& outcome)
    {
        if (outcome.webSocket) {
            return upgrade(std::move(outcome.webSocket));
        }
        response.emplace(static_cast<bhttp::status>(outcome.status), request.version());
        for (const auto& header : outcome.headers) {
            response->insert(header.first, header.second);
        }
        response->body() = std::move(outcome.body);
        response->keep_alive(request.keep_alive() && !websocket::is_upgrade(request));
        response->prepare_payload();
        // A HEAD answer announces the length of the body it leaves out; sending the body would be
        // read as the start of the next answer on this connection.
        if (request.method() == bhttp::verb::head) {
            response->body() = common::DataBuffer();
        }
        write();
    }

    // The socket moves to the IO thread, where the web sockets live.
    void upgrade(std::shared_ptr<WebSocket> service)
    {
        stream.expires_never();
        int handed = -1;
        {
            std::lock_guard<std::mutex> lock(socketMutex);
            boost::system::error_code error;
            handed = stream.socket().release(error);
            closed = true;
            if (error) {
                handed = -1;
            }
        }
        if (handed < 0) {
            return;
        }
        Impl& server = owner;
        auto upgraded = std::make_shared<BeastRequest>(std::move(request));
        // What the client sent behind its upgrade request is the start of its frames.
        const auto early = buffer.cdata();
        std::string ahead(static_cast<const char*>(early.data()), early.size());
        buffer.consume(buffer.size());
        const bool posted = server.post([&server, handed, upgraded, service, slot = std::move(slot),
                                         ahead = std::move(ahead)]() mutable {
            tcp::socket socket(server.ioc);
            boost::system::error_code error;
            socket.assign(tcp::v4(), handed, error);
            if (error) {
                ::close(handed);
                return;
            }
            auto connection = std::make_shared<WebSocketConnection>(
                PrefixedStream(beast::tcp_stream(std::move(socket)), std::move(ahead)), server, std::move(slot),
                std::move(service));
            connection->accept(*upgraded);
        });
        if (!posted) {
            ::close(handed);
        }
    }

    void refuse(bhttp::status status, const char* text)
    {
        response.emplace(status, 11);
        response->set(bhttp::field::content_type, "text/plain");
        response->body() = bufferOf(text);
        response->keep_alive(false);
        response->prepare_payload();
        refusing = true;
        write();
    }

    // After a refusal the client may still be sending: closing at once would reset the connection
    // and lose the answer. The sending side closes first and what still arrives is read and dropped,
    // for a short while at most.
    void lingerClose()
    {
        boost::system::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream.expires_after(std::chrono::seconds(1));
        drain();
    }

    void drain()
    {
        stream.async_read_some(net::buffer(scratch), [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) {
                self->closeSocket();
                return;
            }
            self->drain();
        });
    }

    void write()
    {
        stream.expires_after(owner.options.readTimeout);
        bhttp::async_write(stream, *response, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (!error && self->refusing) {
                self->lingerClose();
                return;
            }
            if (error || self->response->need_eof()) {
                self->closeSocket();
                return;
            }
            self->readRequest();
        });
    }

    static constexpr std::size_t readBufferSize = 16 * 1024;
    // Waiting: for a request, or inside its header (the connection may be evicted); busy: with a
    // request; evicted: by the IO thread, which has shut the socket.
    static constexpr int phaseWaiting = 0;
    static constexpr int phaseBusy = 1;
    static constexpr int phaseEvicted = 2;

    beast::tcp_stream stream;
    Impl& owner;
    std::shared_ptr<void> slot;
    const int descriptor;
    std::mutex socketMutex;
    bool closed = false;
    std::string peer;
    beast::flat_buffer buffer;
    std::optional<bhttp::request_parser<DataBufferBody>> parser;
    BeastRequest request;
    std::optional<BeastResponse> response;
    std::array<char, 4096> scratch{};
    bool refusing = false;
    std::atomic<int> phase{phaseBusy};
    bool firstRequest = true;
    bool headerStarted = false;
};

} // namespace

void HttpServer::Impl::accept()
{
    Lane& lane = *httpLanes[nextLane];
    nextLane = (nextLane + 1) % httpLanes.size();
    acceptor.async_accept(lane.context, [this, &lane](beast::error_code error, tcp::socket socket) {
        if (error == net::error::operation_aborted || !acceptor.is_open()) {
            return;
        }
        if (!error) {
            // Connections that hold a place without asking anything (idle, or trickling a header) give
            // it up to the new one: a local process that opens many cannot lock the other clients out.
            if (open.load() >= options.maxConnections && !evictOldest()) {
                boost::system::error_code ignored;
                socket.close(ignored);
            } else {
                auto connection = std::make_shared<HttpConnection>(std::move(socket), *this);
                remember(connection);
                net::post(lane.context, [connection] { connection->start(); });
            }
        }
        accept();
    });
}

HttpServer::HttpServer(std::weak_ptr<Connector> connector, std::uint16_t port)
    : HttpServer(std::move(connector), port, defaultOptions())
{
}

HttpServer::HttpServer(std::weak_ptr<Connector> connector, std::uint16_t port, HttpServerOptions options)
    : impl(std::make_shared<Impl>(std::move(connector), options))
{
    std::lock_guard<std::mutex> lock(listenerMutex);
    if (auto previous = listener.lock()) {
        previous->stop();
    }
    impl->listen(port);
    listener = impl;
}

HttpServer::~HttpServer()
{
    stop();
}

std::uint16_t HttpServer::port() const noexcept
{
    return impl->boundPort;
}

void HttpServer::stop() noexcept
{
    impl->stop();
}

bool HttpServer::running() const noexcept
{
    std::lock_guard<std::mutex> lock(impl->mutex);
    return !impl->stopped;
}

std::size_t HttpServer::openConnections() const noexcept
{
    return impl->open.load();
}

HttpServerOptions HttpServer::defaultOptions()
{
    std::lock_guard<std::mutex> lock(defaultsMutex);
    return defaults;
}

void HttpServer::setDefaultOptions(const HttpServerOptions& options)
{
    std::lock_guard<std::mutex> lock(defaultsMutex);
    defaults = options;
}

} // namespace connector::http

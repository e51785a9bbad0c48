// Keep-alive POSTs on loopback through the connector's HTTP server, its router and the local-host
// filter to an echo stage ("plain"), the same with the pairing-key stage in front, which unscrambles
// each request body and scrambles each answer ("paired"), and the same request and client loop
// against a minimal boost.beast keep-alive server that echoes the body ("beast", the baseline of the
// server's own cost).
//
// The ratios are measured side by side: each iteration sends one request of each kind compared, in
// alternating order, on connections of their own, and times each; a ratio is that of the medians of
// the request times (the machine is shared: the median leaves out the requests that waited for a
// core), the one of the means beside it. Counters: the ratios, the median times in microseconds, and
// the heap allocations (operator new and the C allocation functions, every thread of the process:
// server and client) per request, counted on runs of one kind of request. The client allocates
// nothing per request, so the allocations are the server's. self_ratio, the plain echo beside itself,
// checks the method: it must be 1.
//
// What gate_ratio includes: the stage's own steps and its codec (unscrambling and scrambling are the
// gate's work), and the scrambled bodies being a third longer on the wire both ways (the format's).
//
// Goals: gate_ratio (paired over plain, 4 KiB) at most 1.05; server_ratio (plain over beast, 92 B and
// 4 KiB) at most 1.5; no lost request with 50 concurrent keep-alive clients.

#include "connector/pairingkey/PairingKeyCodec.hpp"
#include "connector/pairingkey/v1/PairingKeyHttpServiceProvider.hpp"
#include "platform/connector/Address.hpp"
#include "platform/connector/Connector.hpp"
#include "platform/connector/common/DataBuffer.hpp"
#include "platform/connector/http/HttpLayer.hpp"
#include "platform/connector/http/HttpResponseMakers.hpp"
#include "platform/connector/http/HttpServer.hpp"
#include "platform/connector/reactive_streams/SubscriberAPI.hpp"

#include "tests/propagation/support/AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using connector::Address;
using Clock = std::chrono::steady_clock;

const std::string pairingKey = "bench-key-12";

// Answers with the request's body.
class EchoStage final : public connector::http::HttpServiceProvider {
public:
    connector::Future<std::unique_ptr<connector::Message>>
    handle(std::unique_ptr<connector::http::HttpRequest>&& request, Address&&,
           std::shared_ptr<connector::Context>&&) override
    {
        struct Collect final : connector::reactive_streams::SubscriberAPI<connector::common::DataBuffer> {
            std::mutex mutex;
            std::condition_variable cv;
            std::string text;
            bool done = false;
            void onSubscription(std::weak_ptr<connector::reactive_streams::Subscription> s) override
            {
                if (auto held = s.lock()) {
                    held->request(connector::reactive_streams::Subscription::unbounded);
                }
            }
            void onNext(connector::common::DataBuffer&& chunk) override
            {
                std::lock_guard<std::mutex> lock(mutex);
                text.append(reinterpret_cast<const char*>(chunk.data()), chunk.size());
            }
            void onComplete() override { finish(); }
            void onError(std::exception_ptr&&) override { finish(); }
            connector::Future<bool> getFuture() override { return connector::makeReadyFuture(true); }
            void finish()
            {
                std::lock_guard<std::mutex> lock(mutex);
                done = true;
                cv.notify_all();
            }
        };
        std::string body;
        if (const auto& publisher = request->getBodyPublisher()) {
            auto collect = std::make_shared<Collect>();
            publisher->subscribe(collect);
            std::unique_lock<std::mutex> lock(collect->mutex);
            collect->cv.wait(lock, [&] { return collect->done; });
            body = std::move(collect->text);
        }
        return connector::http::makeReadyHttpResponse(200, body);
    }
};

// The baseline: a keep-alive server of boost.beast alone on one thread, answering each request with
// its body as the echo stage does.
class BeastServer {
public:
    BeastServer() : acceptor(ioc, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0))
    {
        accept();
        thread = std::thread([this] { ioc.run(); });
    }
    ~BeastServer()
    {
        ioc.stop();
        thread.join();
    }
    std::uint16_t port() const { return acceptor.local_endpoint().port(); }

private:
    struct Session : std::enable_shared_from_this<Session> {
        // The read buffer as the connector's server sizes it, so both read a request at once, and
        // its answers leave at once as the connector's do.
        explicit Session(tcp::socket&& socket) : stream(std::move(socket))
        {
            buffer.reserve(16 * 1024);
            stream.socket().set_option(tcp::no_delay(true));
        }
        void read()
        {
            request = {};
            bhttp::async_read(stream, buffer, request, [self = shared_from_this()](beast::error_code error, std::size_t) {
                if (!error) {
                    self->answer();
                }
            });
        }
        void answer()
        {
            response = {bhttp::status::ok, request.version()};
            response.set(bhttp::field::content_type, "text/plain");
            response.body() = std::move(request.body());
            response.keep_alive(request.keep_alive());
            response.prepare_payload();
            bhttp::async_write(stream, response, [self = shared_from_this()](beast::error_code error, std::size_t) {
                if (!error) {
                    self->read();
                }
            });
        }
        beast::tcp_stream stream;
        beast::flat_buffer buffer;
        bhttp::request<bhttp::string_body> request;
        bhttp::response<bhttp::string_body> response;
    };

    void accept()
    {
        acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
            if (!error) {
                std::make_shared<Session>(std::move(socket))->read();
                accept();
            }
        });
    }

    net::io_context ioc;
    tcp::acceptor acceptor;
    std::thread thread;
};

struct Servers {
    std::shared_ptr<connector::Connector> connector = std::make_shared<connector::Connector>();
    std::shared_ptr<connector::http::HttpRouter> router = std::make_shared<connector::http::HttpRouter>();
    // A server of one lane, so that the kinds timed side by side are served by the same thread: on
    // lanes of their own each kind had its own thread's wake-ups, and one kind against itself
    // measured anywhere from 0.86 to 1.25. (A process has one listener; the fifty clients share the
    // lane too, the hardest case for losing none.)
    std::unique_ptr<connector::http::HttpServer> server;
    std::unique_ptr<BeastServer> beast;

    Servers()
    {
        using namespace connector::http;
        connector->registerServiceProvider("connector/http/router",
                                           std::make_shared<HttpRouterServiceProvider>(router));
        connector->registerServiceProvider(
            "connector/http/localhostFilter",
            std::make_shared<HttpLocalHostFilterServiceProvider>(
                nullptr, HttpLocalHostFilterServiceProvider::defaultWhiteList(), 404, "Not Found."));
        connector->registerServiceProvider(
            "connector/v1/pairingKey",
            std::make_shared<connector::pairing_key::v1::PairingKeyHttpServiceProvider>(pairingKey));
        connector->registerServiceProvider("bench/echo", std::make_shared<EchoStage>());
        router->addRoute("/plain", Address("connector/http/localhostFilter", "bench/echo"));
        router->addRoute("/paired", Address("connector/http/localhostFilter", "connector/v1/pairingKey", "bench/echo"));
        renew();
    }

    // Both servers anew, on threads of their own.
    void renew()
    {
        using namespace connector::http;
        server.reset();
        beast.reset();
        HttpServerOptions oneLane = HttpServer::defaultOptions();
        oneLane.deliveryThreads = 1;
        server = std::make_unique<HttpServer>(connector, 0, oneLane);
        beast = std::make_unique<BeastServer>();
    }
};

Servers& servers()
{
    static Servers instance;
    return instance;
}

// A keep-alive client that writes one prepared request and reads the answer into its own buffer:
// nothing is allocated per request.
class Client {
public:
    Client(std::uint16_t port, const std::string& target, const std::string& body, std::string expected)
        : socket(ioc), answer(std::move(expected))
    {
        socket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
        socket.set_option(tcp::no_delay(true));
        request = "POST " + target + " HTTP/1.1\r\nHost: localhost\r\nContent-Type: text/plain\r\nContent-Length: " +
                  std::to_string(body.size()) + "\r\n\r\n" + body;
        buffer.resize(answer.size() + 4096);
    }

    // One round trip; false when the answer is not 200 with the expected body.
    bool roundTrip()
    {
        net::write(socket, net::buffer(request));
        std::size_t have = 0;
        std::size_t headerEnd = std::string::npos;
        while (headerEnd == std::string::npos) {
            if (have == buffer.size()) {
                return false;
            }
            have += socket.read_some(net::buffer(buffer.data() + have, buffer.size() - have));
            const char* found = static_cast<const char*>(memmem(buffer.data(), have, "\r\n\r\n", 4));
            if (found != nullptr) {
                headerEnd = static_cast<std::size_t>(found - buffer.data()) + 4;
            }
        }
        if (have < 12 || std::memcmp(buffer.data(), "HTTP/1.1 200", 12) != 0) {
            return false;
        }
        const char* length = static_cast<const char*>(memmem(buffer.data(), headerEnd, "Content-Length: ", 16));
        if (length == nullptr) {
            return false;
        }
        const std::size_t size = std::strtoul(length + 16, nullptr, 10);
        if (headerEnd + size > buffer.size()) {
            return false;
        }
        if (have < headerEnd + size) {
            net::read(socket, net::buffer(buffer.data() + have, headerEnd + size - have));
        }
        return size == answer.size() && std::memcmp(buffer.data() + headerEnd, answer.data(), size) == 0;
    }

private:
    net::io_context ioc;
    tcp::socket socket;
    std::string request;
    std::string answer;
    std::vector<char> buffer;
};

std::string payload(std::size_t size)
{
    std::string text(size, ' ');
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char>('a' + i % 26);
    }
    return text;
}

std::string scrambled(const std::string& text)
{
    connector::common::DataBuffer plain;
    plain.append(text);
    return connector::pairing_key::encodeContent(pairingKey, std::move(plain)).toString();
}

enum Kind { plainKind, pairedKind, beastKind };

Client clientFor(Kind kind, std::size_t size)
{
    const std::string body = payload(size);
    const std::uint16_t port = servers().server->port();
    switch (kind) {
    case pairedKind:
        return Client(port, "/paired", scrambled(body), scrambled(body));
    case beastKind:
        return Client(servers().beast->port(), "/plain", body, body);
    default:
        return Client(port, "/plain", body, body);
    }
}

double allocationsPerRequest(long allocations, benchmark::IterationCount requests)
{
    return static_cast<double>(allocations) / static_cast<double>(std::max<benchmark::IterationCount>(1, requests));
}

// One kind of request alone: its time and its allocations per request.
void BM_Echo(benchmark::State& state)
{
    const auto kind = static_cast<Kind>(state.range(0));
    Client client = clientFor(kind, static_cast<std::size_t>(state.range(1)));
    client.roundTrip();
    const long before = proptest::heapAllocations();
    for (auto _ : state) {
        if (!client.roundTrip()) {
            state.SkipWithError("wrong answer");
            break;
        }
    }
    state.counters["allocs_per_request"] =
        allocationsPerRequest(proptest::heapAllocations() - before, state.iterations());
}

double median(std::vector<double>& times)
{
    if (times.empty()) {
        return 0.0;
    }
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

double mean(const std::vector<double>& times)
{
    double sum = 0.0;
    for (const double time : times) {
        sum += time;
    }
    return times.empty() ? 0.0 : sum / static_cast<double>(times.size());
}

// Two kinds side by side: the ratio of the second to the first. Two server threads (the beast
// baseline's and the connector's lane) each wake where the system puts them, and that stays so for
// as long as they live: one placement against another measured 0.9 to 1.6 for the same two servers.
// So the run is made of rounds, each on servers and connections of their own, and the times of all
// rounds are taken together.
void sideBySide(benchmark::State& state, Kind measured, Kind baseline, const char* ratioName)
{
    constexpr benchmark::IterationCount roundLength = 2000;
    const auto size = static_cast<std::size_t>(state.range(0));
    std::unique_ptr<Client> firstClient;
    std::unique_ptr<Client> secondClient;
    const auto startRound = [&] {
        firstClient.reset();
        secondClient.reset();
        servers().renew();
        firstClient.reset(new Client(clientFor(measured, size)));
        secondClient.reset(new Client(clientFor(baseline, size)));
        firstClient->roundTrip();
        secondClient->roundTrip();
    };
    startRound();
    benchmark::IterationCount inRound = 0;
    std::vector<double> measuredTimes;
    std::vector<double> baselineTimes;
    measuredTimes.reserve(static_cast<std::size_t>(state.max_iterations));
    baselineTimes.reserve(static_cast<std::size_t>(state.max_iterations));
    bool measuredFirst = true;
    for (auto _ : state) {
        if (++inRound > roundLength) {
            startRound();
            inRound = 1;
        }
        bool good = true;
        for (int turn = 0; turn < 2; ++turn) {
            const bool doMeasured = (turn == 0) == measuredFirst;
            Client& client = doMeasured ? *firstClient : *secondClient;
            const auto start = Clock::now();
            good = client.roundTrip() && good;
            const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            (doMeasured ? measuredTimes : baselineTimes).push_back(micros);
        }
        measuredFirst = !measuredFirst;
        if (!good) {
            state.SkipWithError("wrong answer");
            break;
        }
    }
    const double measuredMean = mean(measuredTimes);
    const double baselineMean = mean(baselineTimes);
    const double measuredMedian = median(measuredTimes);
    const double baselineMedian = median(baselineTimes);
    state.counters[ratioName] = baselineMedian > 0 ? measuredMedian / baselineMedian : 0.0;
    state.counters[std::string(ratioName) + "_mean"] = baselineMean > 0 ? measuredMean / baselineMean : 0.0;
    state.counters["us"] = measuredMedian;
    state.counters["baseline_us"] = baselineMedian;
}

// The pairing-key stage's cost: a paired round trip against the same server's plain echo.
void BM_GateRatio(benchmark::State& state)
{
    sideBySide(state, pairedKind, plainKind, "gate_ratio");
}

// The measurement's own check: the plain echo beside itself, on two connections as the ratios are
// measured, must come out at 1.
void BM_SelfRatio(benchmark::State& state)
{
    sideBySide(state, plainKind, plainKind, "self_ratio");
}

// The server's own cost: its plain echo route against the beast baseline.
void BM_ServerRatio(benchmark::State& state)
{
    sideBySide(state, plainKind, beastKind, "server_ratio");
}

// Fifty keep-alive clients at once on the plain route: every request must be answered.
void BM_FiftyKeepAliveClients(benchmark::State& state)
{
    constexpr int clients = 50;
    constexpr int requestsEach = 40;
    long lost = 0;
    long sent = 0;
    for (auto _ : state) {
        std::atomic<long> failed{0};
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c) {
            threads.emplace_back([&] {
                try {
                    Client client = clientFor(plainKind, 92);
                    for (int r = 0; r < requestsEach; ++r) {
                        if (!client.roundTrip()) {
                            ++failed;
                        }
                    }
                } catch (const std::exception&) {
                    failed += requestsEach;
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        lost += failed.load();
        sent += clients * requestsEach;
    }
    state.counters["lost"] = static_cast<double>(lost);
    state.counters["requests"] = benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kIsRate);
}

void echoArguments(benchmark::internal::Benchmark* bench)
{
    for (const int kind : {plainKind, pairedKind, beastKind}) {
        for (const int size : {92, 4096}) {
            bench->Args({kind, size});
        }
    }
    bench->ArgNames({"kind", "bytes"});
}

BENCHMARK(BM_Echo)->Apply(echoArguments)->UseRealTime()->MinTime(1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GateRatio)->Arg(4096)->ArgName("bytes")->UseRealTime()->MinTime(3.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelfRatio)->Arg(4096)->ArgName("bytes")->UseRealTime()->MinTime(3.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ServerRatio)->Arg(92)->Arg(4096)->ArgName("bytes")->UseRealTime()->MinTime(3.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FiftyKeepAliveClients)->UseRealTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    servers().server->stop();
    benchmark::Shutdown();
    return 0;
}

// Keep-alive POSTs of 4 KiB payloads on loopback through the connector's HTTP server, its router and
// the local-host filter to an echo stage ("plain", the baseline), and the same with the pairing-key
// stage in front, which unscrambles each request body and scrambles each answer ("paired"). After the
// runs the program prints the paired time as a ratio of the plain one. Counters: allocations
// (operator new and the C allocation functions, every thread of the process) per request.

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
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using connector::Address;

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

struct Bench {
    std::shared_ptr<connector::Connector> connector = std::make_shared<connector::Connector>();
    std::shared_ptr<connector::http::HttpRouter> router = std::make_shared<connector::http::HttpRouter>();
    std::unique_ptr<connector::http::HttpServer> server;

    Bench()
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
        server = std::make_unique<HttpServer>(connector, 0);
    }
};

Bench& bench()
{
    static Bench instance;
    return instance;
}

std::map<std::string, double> gTimes;

void run(benchmark::State& state, const std::string& target, const std::string& body, const std::string& expected)
{
    net::io_context ioc;
    beast::tcp_stream stream(ioc);
    stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), bench().server->port()));
    beast::flat_buffer buffer;
    long allocations = 0;
    for (auto _ : state) {
        const long before = proptest::heapAllocations();
        bhttp::request<bhttp::string_body> request(bhttp::verb::post, target, 11);
        request.set(bhttp::field::host, "localhost");
        request.body() = body;
        request.prepare_payload();
        bhttp::write(stream, request);
        bhttp::response<bhttp::string_body> response;
        bhttp::read(stream, buffer, response);
        allocations += proptest::heapAllocations() - before;
        if (response.result_int() != 200 || response.body() != expected) {
            state.SkipWithError("wrong answer");
            break;
        }
    }
    state.counters["allocs_per_request"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
}

std::string payload()
{
    std::string text(4096, ' ');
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

void BM_PlainEcho(benchmark::State& state)
{
    const std::string body = payload();
    run(state, "/plain", body, body);
}

void BM_PairedEcho(benchmark::State& state)
{
    const std::string body = scrambled(payload());
    run(state, "/paired", body, body);
}

BENCHMARK(BM_PlainEcho)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairedEcho)->UseRealTime()->MinTime(2.0)->Unit(benchmark::kMicrosecond);

// Keeps the mean real time of each benchmark for the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs) {
            if (!run.error_occurred && run.iterations > 0) {
                gTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto plain = gTimes.find("BM_PlainEcho/min_time:2.000/real_time");
    const auto paired = gTimes.find("BM_PairedEcho/min_time:2.000/real_time");
    if (plain != gTimes.end() && paired != gTimes.end() && plain->second > 0) {
        std::cout << "paired/plain time per request: " << paired->second / plain->second << " (plain " << plain->second
                  << " us, paired " << paired->second << " us)" << std::endl;
    }
    bench().server->stop();
    benchmark::Shutdown();
    return 0;
}

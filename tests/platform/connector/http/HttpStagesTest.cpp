// The stages of the HTTP layer on their own: routing, the local-host and path filters, the constant
// answer and the response headers.

#include "platform/connector/http/HttpLayer.hpp"

#include "platform/connector/Connector.hpp"
#include "platform/connector/ScriptedContext.hpp"
#include "platform/connector/http/HttpResponse.hpp"
#include "platform/connector/http/HttpResponseMakers.hpp"
#include "tests/platform/connector/http/HttpTestSupport.hpp"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using connector::Address;
using connector::ScriptedContext;
using namespace connector::http;

std::unique_ptr<HttpRequest> request(const std::string& path, const std::string& host = "")
{
    HttpRequest::FieldMap headers;
    if (!host.empty()) {
        headers.emplace("host", host);
    }
    return std::make_unique<HttpRequest>("get", path, std::move(headers));
}

struct Answered {
    unsigned status;
    std::string body;
    HttpResponse::FieldMap headers;
};

Answered answered(connector::Future<std::unique_ptr<connector::Message>>&& future)
{
    auto answer = future.get();
    auto* response = dynamic_cast<HttpResponse*>(answer.get());
    EXPECT_NE(response, nullptr);
    if (response == nullptr) {
        return {0, "", {}};
    }
    return {response->getStatusCode(), http_test::bodyOf(response->getBodyPublisher()), response->getHeaders()};
}

TEST(HttpRouterTest, TheLongestRouteThatIsThePathOrAFolderOfItServesTheEmptyOneLast)
{
    HttpRouter router;
    router.addRoute("", Address("empty"));
    router.addRoute("/dravex/toolbox", Address("toolbox"));
    router.addRoute("/dravex", Address("dravex"));
    router.addRoute("/ui/", Address("ui"));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/dravex/toolbox", "toolbox"},
        {"/dravex/toolbox/x", "toolbox"},
        {"/dravex/toolbox?x=/y", "toolbox"},
        {"/dravex/toolboxx", "dravex"},
        {"/dravexx", "empty"},
        {"/ui/page", "ui"},
        {"/ui", "empty"},
        {"/", "empty"},
        {"", "empty"},
    };
    for (const auto& [path, served] : cases) {
        auto match = router.match(path);
        ASSERT_TRUE(match) << path;
        EXPECT_EQ(match->second[0], served) << path;
    }
    router.removeRoute("");
    EXPECT_FALSE(router.match("/other"));
}

TEST(HttpStagesTest, TheLocalHostFilterAdmitsOnlyLoopbackPeersThatNameThisHost)
{
    HttpLocalHostFilterServiceProvider filter(nullptr, HttpLocalHostFilterServiceProvider::defaultWhiteList(), 404,
                                              "Not Found.");
    struct Case {
        std::string peer;
        std::string host;
        bool admitted;
    };
    const std::vector<Case> cases = {
        {"127.0.0.1", "localhost", true},
        {"127.0.0.1", "LOCALHOST:8080", true},
        {"127.0.0.1", "127.0.0.1:1", true},
        {"::1", "[::1]:443", true},
        {"127.0.0.1", "evil.example", false},
        {"127.0.0.1", "localhost.evil.example", false},
        {"127.0.0.1", "127.0.0.1:", false},
        {"10.0.0.2", "localhost", false},
        {"127.0.0.1", "", false},
        {"", "localhost", false},
        {"::ffff:127.0.0.1", "localhost", true},
    };
    for (const auto& c : cases) {
        auto context = std::make_shared<ScriptedContext>();
        if (!c.peer.empty()) {
            context->setAttribute(peerAttribute, boost::any(c.peer), 2);
        }
        context->answerWith(makeHttpResponse(200, "passed"));
        const Answered result = answered(filter.handle(request("/x", c.host), Address("f", "next"), context));
        EXPECT_EQ(result.status, c.admitted ? 200u : 404u) << c.peer << " " << c.host;
        EXPECT_EQ(result.body, c.admitted ? "passed" : "Not Found.");
        EXPECT_EQ(context->forwardedCount(), c.admitted ? 1u : 0u);
    }
}

TEST(HttpStagesTest, ThePathFilterTheConstantAnswerAndTheResponseHeaders)
{
    HttpPathFilterServiceProvider paths(HttpPathFilterServiceProvider::defaultWhiteList(), 404, "File not found.");
    for (const std::string path : {"/ui/index.html", "/a-b_c~d/%20e", "/"}) {
        auto context = std::make_shared<ScriptedContext>();
        context->answerWith(makeHttpResponse(200, "ok"));
        EXPECT_EQ(answered(paths.handle(request(path), Address("p"), context)).status, 200u) << path;
    }
    for (const std::string path : {"/ui/../secret", "/..", "/a b", "/x\\y", "/<script>"}) {
        auto context = std::make_shared<ScriptedContext>();
        const Answered result = answered(paths.handle(request(path), Address("p"), context));
        EXPECT_EQ(result.status, 404u) << path;
        EXPECT_EQ(result.body, "File not found.");
        EXPECT_EQ(context->forwardedCount(), 0u);
    }

    HttpConstantServiceProvider constant(503, "");
    const Answered unavailable = answered(constant.handle(request("/x"), Address(), nullptr));
    EXPECT_EQ(unavailable.status, 503u);
    EXPECT_EQ(unavailable.body, "");

    HttpResponseHeaderServiceProvider headers(HttpResponseHeaderServiceProvider::defaultHeaderRules());
    auto context = std::make_shared<ScriptedContext>();
    auto given = makeHttpResponse(200, "ok");
    given->getHeaders().emplace("cache-control", "max-age=5");
    context->answerWith(std::move(given));
    const Answered withHeaders = answered(headers.handle(request("/x"), Address("h"), context));
    EXPECT_EQ(withHeaders.headers.find("x-content-type-options")->second, "nosniff");
    EXPECT_EQ(withHeaders.headers.count("cache-control"), 1u);
    EXPECT_EQ(withHeaders.headers.find("cache-control")->second, "max-age=5");
}

} // namespace

#include "connector/pairingkey/v1/PairingKeyHttpServiceProvider.hpp"

#include "connector/api/configuration/OptionValue.hpp"
#include "connector/pairingkey/PairingKeyOptions.hpp"
#include "connector/pairingkey/reactive_streams/OneShotPublisher.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/ScriptedContext.hpp"
#include "platform/connector/configuration/ConfigurationImpl.hpp"
#include "platform/connector/http/HttpLayer.hpp"
#include "platform/connector/http/HttpRequest.hpp"
#include "platform/connector/http/HttpResponse.hpp"
#include "tests/connector/pairingkey/PairingKeyTestSupport.hpp"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using connector::Address;
using connector::Context;
using connector::Message;
using connector::common::DataBuffer;
using connector::configuration::ConfigurationImpl;
using connector::configuration::OptionValue;
using connector::http::HttpRequest;
using connector::http::HttpResponse;
using connector::pairing_key::v1::PairingKeyHttpServiceProvider;
using pairing_key_test::body;
using pairing_key_test::chunked;
using pairing_key_test::jsonText;
using pairing_key_test::readBody;
using pairing_key_test::wireEncoding;

const std::string pairingKey = "0123456789ab";
const std::string keyOption(connector::pairing_key::keyOption);

std::unique_ptr<HttpRequest> request(const std::string& method, const std::vector<std::string>& chunks)
{
    return std::make_unique<HttpRequest>(method, "/messageservice/json/pairingkey", HttpRequest::FieldMap{},
                                         HttpRequest::FieldMap{}, body(chunks));
}

std::unique_ptr<HttpResponse> responseOf(std::unique_ptr<Message> message)
{
    auto* response = dynamic_cast<HttpResponse*>(message.get());
    EXPECT_NE(response, nullptr) << "the answer is not an HTTP response";
    if (response == nullptr) {
        return nullptr;
    }
    message.release();
    return std::unique_ptr<HttpResponse>(response);
}

// The HTTP stage with the configuration store, which replays the current value to new subscribers
// or not (the parameter): the stage must work either way.
class PairingKeyHttp : public testing::TestWithParam<bool> {
protected:
    void setKey(const std::string& key) { store->setOption(keyOption, OptionValue(key), "user"); }

    std::unique_ptr<Message> send(std::unique_ptr<HttpRequest> message)
    {
        return provider->handle(std::move(message), Address("connector/v1/http"), std::shared_ptr<Context>(context)).get();
    }

    // What the next stage received: its body, as text.
    std::string forwardedBody()
    {
        auto forwarded = context->takeForwarded();
        EXPECT_EQ(forwarded.size(), 1u);
        if (forwarded.size() != 1) {
            return "<not forwarded>";
        }
        auto* passed = dynamic_cast<HttpRequest*>(forwarded.front().request.get());
        EXPECT_NE(passed, nullptr);
        EXPECT_EQ(forwarded.front().address, Address("connector/v1/http"));
        return passed == nullptr ? "<not a request>" : readBody(passed->getBodyPublisher());
    }

    std::shared_ptr<ConfigurationImpl> store = std::make_shared<ConfigurationImpl>(GetParam());
    std::shared_ptr<PairingKeyHttpServiceProvider> provider = std::make_shared<PairingKeyHttpServiceProvider>(store);
    std::shared_ptr<connector::ScriptedContext> context = std::make_shared<connector::ScriptedContext>();
};

TEST_P(PairingKeyHttp, WithoutAKeyEveryRequestIsAnswered503AndNothingIsPassedOn)
{
    auto without = std::make_shared<PairingKeyHttpServiceProvider>(std::shared_ptr<ConfigurationImpl>());
    setKey("");
    for (const auto& stage : {provider, without}) {
        for (const std::string method : {"get", "post", "GET"}) {
            auto answer = responseOf(
                stage->handle(request(method, {"body"}), Address("connector/v1/http"), std::shared_ptr<Context>(context))
                    .get());
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->getStatusCode(), 503);
            EXPECT_EQ(readBody(*answer), "");
        }
    }
    EXPECT_EQ(context->forwardedCount(), 0u);
    EXPECT_FALSE(context->hasAttribute("clientType"));
}

TEST_P(PairingKeyHttp, ScramblesTheBodyOfANonGetRequestAndOfItsAnswer)
{
    setKey(pairingKey);
    const std::string payload = R"({"messages":{"ClientType":[{"pklen":"12"}]}})";
    context->answerWith(std::make_unique<HttpResponse>(200, body({"answer ", "in two chunks"})));

    // The scrambled body arrives in chunks of two bytes.
    auto answer = responseOf(send(request("post", chunked(wireEncoding(pairingKey, payload), 2))));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->getStatusCode(), 200);
    EXPECT_EQ(readBody(*answer), wireEncoding(pairingKey, "answer in two chunks"));
    EXPECT_EQ(forwardedBody(), payload);
    EXPECT_EQ(boost::any_cast<std::string>(context->attribute("clientType")), "mobile");
    EXPECT_EQ(context->attributeMode("clientType"), 2);
}

TEST_P(PairingKeyHttp, EveryMethodButPostIsRefused405BeforeItsBodyIsReadWhateverItCarries)
{
    setKey(pairingKey);
    const std::string scrambledBody = wireEncoding(pairingKey, R"({"messages":{"Echo":[{"text":"x"}]}})");
    // The HTTP layer hands a POST as "post" and a client's "post" or "PoSt" as "POST": only "post" is
    // served.
    for (const std::string method : {"get", "GET", "Get", "head", "HEAD", "put", "PUT", "delete", "DELETE", "patch",
                                     "options", "OPTIONS", "trace", "connect", "brew", "", "POST", "Post", "PoSt",
                                     "post ", "posT"}) {
        for (const std::vector<std::string>& chunks :
             {std::vector<std::string>{}, std::vector<std::string>{"plain body"}, std::vector<std::string>{scrambledBody}}) {
            SCOPED_TRACE(method + " with " + std::to_string(chunks.size()) + " chunk(s)");
            auto message = request(method, chunks);
            const auto publisher =
                std::dynamic_pointer_cast<connector::reactive_streams::ScriptedPublisher<DataBuffer>>(
                    message->getBodyPublisher());
            auto answer = responseOf(send(std::move(message)));
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->getStatusCode(), 405);
            const auto allow = answer->getHeaders().equal_range("allow");
            ASSERT_EQ(std::distance(allow.first, allow.second), 1);
            EXPECT_EQ(allow.first->second, "POST");
            EXPECT_EQ(readBody(*answer), "");
            EXPECT_FALSE(publisher->hasSubscriber());
        }
    }
    EXPECT_EQ(context->forwardedCount(), 0u);
    EXPECT_FALSE(context->hasAttribute("clientType"));

    context->answerWith(std::make_unique<HttpResponse>(200));
    send(request("post", {wireEncoding(pairingKey, "lower")}));
    EXPECT_EQ(forwardedBody(), "lower");
}

// A browser names the page a request comes from: only the host's own origin (either of its names,
// at the port the request came in on) is served; any other gets 403 before anything else is looked
// at (the key, the method, the body), a cross-origin preflight too. A request without Origin is no
// browser's and is served as before.
TEST_P(PairingKeyHttp, ARequestFromAnotherOriginIsRefused403BeforeAnythingElse)
{
    setKey(pairingKey);
    struct Case {
        std::string method;
        std::optional<std::string> origin;
        std::optional<std::uint16_t> port;
        bool served;
    };
    const std::vector<Case> cases = {
        {"post", std::nullopt, std::nullopt, true},
        {"post", std::nullopt, 8080, true},
        {"post", "http://127.0.0.1:8080", 8080, true},
        {"post", "http://localhost:8080", 8080, true},
        {"post", "http://127.0.0.1:8081", 8080, false},
        {"post", "http://localhost:3000", 8080, false},
        {"post", "http://127.0.0.2:8080", 8080, false},
        {"post", "https://127.0.0.1:8080", 8080, false},
        {"post", "http://127.0.0.1:8080.evil.example", 8080, false},
        {"post", "null", 8080, false},
        {"post", "", 8080, false},
        // Without the port it came in on, no origin can be told the host's own.
        {"post", "http://127.0.0.1:8080", std::nullopt, false},
        {"options", "http://127.0.0.1:8081", 8080, false},
        {"get", "http://evil.example", 8080, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + " from " + c.origin.value_or("<none>"));
        context = std::make_shared<connector::ScriptedContext>();
        if (c.port) {
            context->setAttribute(connector::http::portAttribute, boost::any(*c.port), 2);
        }
        HttpRequest::FieldMap headers;
        if (c.origin) {
            headers.emplace("origin", *c.origin);
        }
        if (c.method == "options") {
            headers.emplace("access-control-request-method", "POST");
        }
        auto message = std::make_unique<HttpRequest>(c.method, "/messageservice/json/pairingkey", std::move(headers),
                                                     HttpRequest::FieldMap{}, body({wireEncoding(pairingKey, "x")}));
        const auto publisher = std::dynamic_pointer_cast<connector::reactive_streams::ScriptedPublisher<DataBuffer>>(
            message->getBodyPublisher());
        context->answerWith(std::make_unique<HttpResponse>(200));
        auto answer = responseOf(send(std::move(message)));
        ASSERT_TRUE(answer);
        if (c.served) {
            EXPECT_EQ(answer->getStatusCode(), 200);
            EXPECT_EQ(forwardedBody(), "x");
            continue;
        }
        EXPECT_EQ(answer->getStatusCode(), 403);
        EXPECT_EQ(jsonText(*answer), "Cross-origin request refused.");
        for (const auto& header : answer->getHeaders()) {
            EXPECT_NE(header.first.rfind("access-control-", 0), 0u) << header.first;
        }
        EXPECT_FALSE(publisher->hasSubscriber());
        EXPECT_EQ(context->forwardedCount(), 0u);
        EXPECT_FALSE(context->hasAttribute("clientType"));
    }
}

TEST_P(PairingKeyHttp, AnswersOfTheNextStage)
{
    setKey(pairingKey);
    context->answerWith(std::make_unique<HttpResponse>(404, body({"not here"})));
    auto refused = responseOf(send(request("post", {wireEncoding(pairingKey, "x")})));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->getStatusCode(), 403);
    EXPECT_EQ(jsonText(*refused), "Error.");

    auto bare = std::make_unique<HttpResponse>(200);
    const Message* sent = bare.get();
    context->answerWith(std::move(bare));
    auto passed = send(request("post", {wireEncoding(pairingKey, "x")}));
    EXPECT_EQ(passed.get(), sent);
    EXPECT_FALSE(dynamic_cast<HttpResponse&>(*passed).getBodyPublisher());

    context->answerWith(std::make_unique<HttpResponse>(200, body({})));
    auto empty = responseOf(send(request("post", {wireEncoding(pairingKey, "x")})));
    ASSERT_TRUE(empty);
    EXPECT_NE(dynamic_cast<connector::reactive_streams::OneShotPublisher<DataBuffer>*>(empty->getBodyPublisher().get()),
              nullptr);
    EXPECT_EQ(readBody(*empty), "");
}

TEST_P(PairingKeyHttp, AnEmptyBodyPassesEvenWithAKeyTooShortToScrambleWith)
{
    auto fixed = std::make_shared<PairingKeyHttpServiceProvider>("abc");
    context->answerWith(std::make_unique<HttpResponse>(200));
    fixed->handle(request("post", {}), Address("connector/v1/http"), std::shared_ptr<Context>(context)).get();
    EXPECT_EQ(forwardedBody(), "");
}

struct Failure {
    const char* what;
    std::string key;
    std::vector<std::string> chunks;
    std::function<void(connector::ScriptedContext&)> nextStage;
    std::string expected;
    bool forwarded;
};

TEST_P(PairingKeyHttp, FailuresAreAnswered403WithTheStagesOwnTextOrAGenericOne)
{
    const std::vector<Failure> failures = {
        {"body scrambled under another key", pairingKey, {wireEncoding("another key!", "secret body")}, nullptr,
         "Pairing key mismatch", false},
        {"body that is not base64", pairingKey, {"secret body"}, nullptr, "Invalid base64 text.", false},
        {"key too short for a body", "abc", {"c2VjcmV0"}, nullptr, "Invalid pairing key.", false},
        {"body stream that fails", pairingKey, {}, nullptr, "Error.", false},
        {"next stage fails", pairingKey, {wireEncoding(pairingKey, "secret body")},
         [](connector::ScriptedContext& next) { next.failWith(std::make_exception_ptr(std::runtime_error("cannot parse secret body"))); },
         "Error.", true},
        {"next stage gives no future", pairingKey, {wireEncoding(pairingKey, "secret body")},
         [](connector::ScriptedContext& next) { next.answerWithInvalidFuture(); }, "Error.", true},
        // Sorted by the failure's type: a later stage's own base64 decoding is not the client's body.
        {"next stage fails with a text of the codec", pairingKey, {wireEncoding(pairingKey, "secret body")},
         [](connector::ScriptedContext& next) { next.failWith(std::make_exception_ptr(std::invalid_argument("Invalid base64 text."))); },
         "Error.", true},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        setKey(failure.key);
        if (failure.nextStage) {
            failure.nextStage(*context);
        }
        auto message = request("post", failure.chunks);
        if (std::string(failure.what) == "body stream that fails") {
            message->setBodyPublisher(std::make_shared<connector::reactive_streams::ScriptedPublisher<DataBuffer>>(
                std::vector<DataBuffer>{}, std::make_exception_ptr(std::runtime_error("connection reset"))));
        }
        auto answer = responseOf(send(std::move(message)));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->getStatusCode(), 403);
        EXPECT_EQ(answer->getHeaders().find("content-type")->second, "application/json");
        EXPECT_EQ(jsonText(*answer), failure.expected);
        EXPECT_EQ(context->takeForwarded().size(), failure.forwarded ? 1u : 0u);
    }
}

TEST_P(PairingKeyHttp, FollowsTheKeyAndTheBodyLimit)
{
    setKey(pairingKey);
    store->setOption(keyOption, OptionValue(7), "user");
    context->answerWith(std::make_unique<HttpResponse>(200));
    send(request("post", {wireEncoding(pairingKey, "still the old key")}));
    EXPECT_EQ(forwardedBody(), "still the old key");

    const std::string newKey = "a new pairing key";
    setKey(newKey);
    auto refused = responseOf(send(request("post", {wireEncoding(pairingKey, "old")})));
    EXPECT_EQ(jsonText(*refused), "Pairing key mismatch");
    context->answerWith(std::make_unique<HttpResponse>(200));
    send(request("post", {wireEncoding(newKey, "new")}));
    EXPECT_EQ(forwardedBody(), "new");

    // A body longer than the limit is refused before it is unscrambled or passed on.
    const std::string scrambled = wireEncoding(newKey, "fits");
    store->setOption(std::string(connector::pairing_key::maxBodySizeOption),
                     OptionValue(static_cast<unsigned int>(scrambled.size())), "user");
    auto tooLarge = responseOf(send(request("post", chunked(scrambled + "AAAA", 3))));
    EXPECT_EQ(jsonText(*tooLarge), "Request body too large.");
    EXPECT_EQ(context->forwardedCount(), 0u);
    context->answerWith(std::make_unique<HttpResponse>(200));
    send(request("post", chunked(scrambled, 3)));
    EXPECT_EQ(forwardedBody(), "fits");
}

// A key changed while the next stages work applies from its next use: the answer of that very
// request goes back scrambled with the new key, and the next request is read with it.
TEST_P(PairingKeyHttp, AKeyChangedWhileTheNextStageWorksScramblesThatRequestsAnswer)
{
    setKey(pairingKey);
    const std::string newKey = "a new pairing key";
    context->setNextStage([this, &newKey](std::unique_ptr<Message>&&, Address&&) {
        setKey(newKey);
        return connector::makeReadyFuture<std::unique_ptr<Message>>(
            std::make_unique<HttpResponse>(200, body({"answered"})));
    });
    auto answer = responseOf(send(request("post", {wireEncoding(pairingKey, "asked")})));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->getStatusCode(), 200);
    EXPECT_EQ(readBody(*answer), wireEncoding(newKey, "answered"));

    // Changed back, and no change at all while the next one is handled: the old key both ways.
    context->setNextStage([](std::unique_ptr<Message>&&, Address&&) {
        return connector::makeReadyFuture<std::unique_ptr<Message>>(
            std::make_unique<HttpResponse>(200, body({"again"})));
    });
    setKey(pairingKey);
    auto again = responseOf(send(request("post", {wireEncoding(pairingKey, "asked again")})));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getStatusCode(), 200);
    EXPECT_EQ(readBody(*again), wireEncoding(pairingKey, "again"));
}

TEST_P(PairingKeyHttp, AKeySetBeforeTheStageIsSeenAtOnceOnlyWhenTheStoreReplaysIt)
{
    setKey(pairingKey);
    auto later = std::make_shared<PairingKeyHttpServiceProvider>(store);
    later->setRunning(true);
    context->answerWith(std::make_unique<HttpResponse>(200));
    std::unique_ptr<Message> message = request("post", {wireEncoding(pairingKey, "through the generic entry")});
    auto answer = responseOf(
        later->handleMessage(std::move(message), Address("connector/v1/http"), std::shared_ptr<Context>(context)).get());
    ASSERT_TRUE(answer);
    if (GetParam()) {
        EXPECT_EQ(answer->getStatusCode(), 200);
        EXPECT_EQ(forwardedBody(), "through the generic entry");
    } else {
        EXPECT_EQ(answer->getStatusCode(), 503);
        setKey(pairingKey);
        context->answerWith(std::make_unique<HttpResponse>(200));
        later->handle(request("post", {wireEncoding(pairingKey, "after the next write")}), Address("connector/v1/http"),
                      std::shared_ptr<Context>(context))
            .get();
        EXPECT_EQ(forwardedBody(), "after the next write");
    }
}

INSTANTIATE_TEST_SUITE_P(ReplayOnAndOff, PairingKeyHttp, testing::Bool());

} // namespace

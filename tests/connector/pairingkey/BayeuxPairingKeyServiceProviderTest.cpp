#include "connector/pairingkey/BayeuxPairingKeyServiceProvider.hpp"

#include "connector/api/configuration/OptionValue.hpp"
#include "connector/pairingkey/PairingKeyLoggers.hpp"
#include "connector/pairingkey/PairingKeyOptions.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/ScriptedContext.hpp"
#include "platform/connector/configuration/ConfigurationImpl.hpp"
#include "platform/connector/http/HttpRequest.hpp"
#include "platform/connector/http/HttpResponse.hpp"
#include "platform/connector/http/WebSocket.hpp"
#include "platform/connector/http/WebSocketFrame.hpp"
#include "platform/dxruntime/logging/LogRecorder.hpp"
#include "platform/connector/reactive_streams/RecordingSubscriber.hpp"
#include "platform/connector/reactive_streams/ScriptedPublisher.hpp"
#include "tests/connector/pairingkey/PairingKeyTestSupport.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using connector::Address;
using connector::Context;
using connector::Message;
using connector::configuration::ConfigurationImpl;
using connector::configuration::OptionValue;
using connector::http::HttpRequest;
using connector::http::HttpResponse;
using connector::http::WebSocket;
using connector::http::WebSocketFrame;
using connector::pairing_key::BayeuxPairingKeyServiceProvider;
using FrameRecorder = connector::reactive_streams::RecordingSubscriber<WebSocketFrame>;
using FramePublisher = connector::reactive_streams::ScriptedPublisher<WebSocketFrame>;
using Event = FrameRecorder::Event;
using Record = fl::log::LogRecorder::Record;
using pairing_key_test::buffer;
using pairing_key_test::readBody;
using pairing_key_test::text;
using pairing_key_test::wireEncoding;

const std::string channel = "connector::pairing_key::bayeux";
const std::string token(connector::pairing_key::defaultHandshakeToken);
const std::string key12 = "0123456789ab";
const std::string key13 = "0123456789abc";

const Record requested{channel, 8, "Websocket pairing key connection requested"};
const Record accepted{channel, 8, "Websocket pairing key connection accepted"};
const Record rejected{channel, 256, "Websocket pairing key connection rejected"};
const Record badHeaders{channel, 256, "Invalid pairing key request headers or cookies"};
const Record badToken{channel, 256, "Invalid pairing key token"};

// The cookie "pem" of a client that states `stated` after the token.
std::string cookieFor(const std::string& key, const std::string& stated, const std::string& prefix = token)
{
    return wireEncoding(key, prefix + stated);
}

std::unique_ptr<HttpRequest> upgrade(const std::optional<std::string>& cookie,
                                     const std::optional<std::string>& upgradeHeader = std::string("websocket"),
                                     const std::string& method = "get")
{
    HttpRequest::FieldMap headers{{"connection", "Upgrade"}};
    if (upgradeHeader) {
        headers.emplace("upgrade", *upgradeHeader);
    }
    HttpRequest::FieldMap cookies{{"session", "s1"}};
    if (cookie) {
        cookies.emplace("pem", *cookie);
    }
    return std::make_unique<HttpRequest>(method, "/messageservice/async/pairingkey", std::move(headers),
                                         std::move(cookies));
}

WebSocketFrame frame(const std::string& payload, std::uint8_t opcode = WebSocketFrame::textFrame)
{
    return WebSocketFrame(buffer(payload), opcode);
}

std::vector<std::pair<std::string, int>> framesOf(FrameRecorder& recorder)
{
    std::vector<std::pair<std::string, int>> frames;
    for (auto& item : recorder.takeItems()) {
        frames.emplace_back(text(item.payload), item.opcode);
    }
    return frames;
}

bool ended(const FrameRecorder& recorder, Event how)
{
    auto history = recorder.history();
    return !history.empty() && history.back() == how;
}

bool ended(const FrameRecorder& recorder)
{
    return ended(recorder, Event::Complete) || ended(recorder, Event::Error);
}

// The service behind the stage (its two frame streams) and the client in front of it (the HTTP
// layer's two ends of the connection).
struct Connection {
    std::shared_ptr<FramePublisher> serviceOut = std::make_shared<FramePublisher>();
    std::shared_ptr<FrameRecorder> serviceIn = std::make_shared<FrameRecorder>();
    std::shared_ptr<FrameRecorder> clientIn = std::make_shared<FrameRecorder>();
    std::shared_ptr<FramePublisher> clientOut = std::make_shared<FramePublisher>();
    std::unique_ptr<Message> answer;

    std::unique_ptr<Message> webSocket() { return std::make_unique<WebSocket>(serviceOut, serviceIn); }

    // Opens both streams of an accepted connection, as the HTTP layer does.
    void open()
    {
        auto& socket = dynamic_cast<WebSocket&>(*answer);
        socket.getFramePublisher()->subscribe(clientIn);
        clientOut->subscribe(socket.getFrameSubscriber());
    }

    bool closedBothWays() const
    {
        return ended(*clientIn) && serviceOut->cancelled() && clientOut->cancelled() && ended(*serviceIn);
    }
};

class BayeuxPairing : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        fl::log::diagnostic_logger::setEnabledEventTypes(channel, fl::log::diagnostic_logger::allEventTypes);
    }
    void TearDown() override { fl::log::diagnostic_logger::setEnabledEventTypes(channel, 0); }

    void setKey(const std::string& key)
    {
        store->setOption(std::string(connector::pairing_key::keyOption), OptionValue(key), "user");
    }

    std::unique_ptr<Message> send(std::unique_ptr<HttpRequest> request)
    {
        return provider->handle(std::move(request), Address("connector/bayeux/webSocket"), std::shared_ptr<Context>(context))
            .get();
    }

    // An upgrade with cookie that the next stage answers with the connection's web socket.
    Connection connect(const std::string& cookie)
    {
        Connection connection;
        context->answerWith(connection.webSocket());
        connection.answer = send(upgrade(cookie));
        return connection;
    }

    static void expectRefused(const std::unique_ptr<Message>& answer)
    {
        auto* response = dynamic_cast<HttpResponse*>(answer.get());
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->getStatusCode(), 500);
        EXPECT_EQ(readBody(*response), "Bayeux protocol error.");
    }

    fl::log::LogRecorder log;
    std::shared_ptr<ConfigurationImpl> store = std::make_shared<ConfigurationImpl>(GetParam());
    std::shared_ptr<BayeuxPairingKeyServiceProvider> provider = std::make_shared<BayeuxPairingKeyServiceProvider>(store);
    std::shared_ptr<connector::ScriptedContext> context = std::make_shared<connector::ScriptedContext>();
};

TEST_P(BayeuxPairing, AcceptsTheCookieForTheKeyAndScramblesBothDirections)
{
    setKey(key12);
    Connection connection = connect(cookieFor(key12, "12"));
    ASSERT_NE(dynamic_cast<WebSocket*>(connection.answer.get()), nullptr);
    EXPECT_EQ(context->forwardedCount(), 1u);
    EXPECT_EQ(log.recordsOf(channel), (std::vector<Record>{requested, accepted}));
    connection.open();

    connection.serviceOut->push(frame("to the client", WebSocketFrame::binaryFrame));
    connection.serviceOut->push(frame(""));
    EXPECT_EQ(framesOf(*connection.clientIn),
              (std::vector<std::pair<std::string, int>>{{wireEncoding(key12, "to the client"), 2}, {"", 1}}));

    connection.clientOut->push(frame(wireEncoding(key12, "from the client")));
    connection.clientOut->push(frame("", WebSocketFrame::binaryFrame));
    EXPECT_EQ(framesOf(*connection.serviceIn),
              (std::vector<std::pair<std::string, int>>{{"from the client", 1}, {"", 2}}));
}

struct Refusal {
    const char* what;
    std::optional<std::string> cookie;
    std::optional<std::string> upgradeHeader;
    std::vector<Record> logged;
    std::string method = "get";
};

TEST_P(BayeuxPairing, RefusesUpgradesThatDoNotProveTheKey)
{
    setKey(key12);
    const std::vector<Refusal> refusals = {
        {"no upgrade header", cookieFor(key12, "12"), std::nullopt, {requested, badHeaders, rejected}},
        {"upgrade written with a capital", cookieFor(key12, "12"), std::string("Websocket"),
         {requested, badHeaders, rejected}},
        {"no cookie", std::nullopt, std::string("websocket"), {requested, badHeaders, rejected}},
        {"empty cookie", std::string(), std::string("websocket"), {requested, badToken, rejected}},
        {"another token", cookieFor(key12, "12", "X" + token.substr(1)), std::string("websocket"),
         {requested, badToken, rejected}},
        {"token alone", cookieFor(key12, ""), std::string("websocket"), {requested, rejected}},
        {"length 13", cookieFor(key12, "13"), std::string("websocket"), {requested, rejected}},
        {"letters for the length", cookieFor(key12, "twelve"), std::string("websocket"), {requested, rejected}},
        {"made with another key", cookieFor("ba9876543210", "12"), std::string("websocket"), {requested, rejected}},
        {"not base64", std::string("not base64"), std::string("websocket"), {requested, rejected}},
        // An upgrade is a GET, as the HTTP layer hands it ("get"): the proving cookie does not help
        // one by another method, nor a client's "get" (which the layer hands as "GET").
        {"an upgrade by post", cookieFor(key12, "12"), std::string("websocket"), {requested, badHeaders, rejected},
         "post"},
        {"an upgrade by a client's get", cookieFor(key12, "12"), std::string("websocket"),
         {requested, badHeaders, rejected}, "GET"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        log.clear();
        expectRefused(send(upgrade(refusal.cookie, refusal.upgradeHeader, refusal.method)));
        EXPECT_EQ(log.recordsOf(channel), refusal.logged);
    }
    EXPECT_EQ(context->forwardedCount(), 0u);

    // Without a key (or a store) nothing is accepted.
    setKey("");
    log.clear();
    expectRefused(send(upgrade(cookieFor(key12, "12"))));
    EXPECT_EQ(log.recordsOf(channel), (std::vector<Record>{requested, badHeaders, rejected}));
    auto alone = std::make_shared<BayeuxPairingKeyServiceProvider>(nullptr);
    expectRefused(alone->handle(upgrade(cookieFor(key12, "12")), Address("next"), std::shared_ptr<Context>(context)).get());
}

TEST_P(BayeuxPairing, ReadsTheStatedLengthAsDecimalDigitsFollowedByAnything)
{
    setKey(key12);
    for (const std::string stated : {"012", "12abc", " +12"}) {
        SCOPED_TRACE(stated);
        Connection connection = connect(cookieFor(key12, stated));
        EXPECT_NE(dynamic_cast<WebSocket*>(connection.answer.get()), nullptr);
    }
}

TEST_P(BayeuxPairing, AKeyChangeClosesEveryEarlierConnectionBothWays)
{
    setKey(key12);
    const std::string cookie = cookieFor(key12, "12");
    Connection first = connect(cookie);
    Connection second = connect(cookie);
    first.open();
    second.open();
    EXPECT_FALSE(first.closedBothWays());

    setKey(key13);
    EXPECT_TRUE(first.closedBothWays());
    EXPECT_TRUE(second.closedBothWays());
    EXPECT_EQ(provider->trackedStreams(), 0u);

    // Nothing more goes through the old connection in either direction.
    first.serviceOut->push(frame("late"));
    first.clientOut->push(frame(wireEncoding(key12, "late")));
    EXPECT_TRUE(framesOf(*first.clientIn).empty());
    EXPECT_TRUE(framesOf(*first.serviceIn).empty());

    expectRefused(send(upgrade(cookie)));
    Connection renewed = connect(cookieFor(key13, "13"));
    renewed.open();
    renewed.serviceOut->push(frame("new"));
    EXPECT_EQ(framesOf(*renewed.clientIn), (std::vector<std::pair<std::string, int>>{{wireEncoding(key13, "new"), 1}}));
}

// Ends a stream by calling back into the stage, as a service that reacts to a closed connection may.
class ReentrantRecorder : public connector::reactive_streams::SubscriberAPI<WebSocketFrame> {
public:
    explicit ReentrantRecorder(std::weak_ptr<BayeuxPairingKeyServiceProvider> stage) : provider(std::move(stage)) {}
    void onSubscription(std::weak_ptr<connector::reactive_streams::Subscription> subscription) override
    {
        if (auto live = subscription.lock()) {
            live->request(connector::reactive_streams::Subscription::unbounded);
        }
    }
    void onComplete() override
    {
        if (auto live = provider.lock()) {
            seenOnComplete = live->trackedStreams();
        }
    }
    connector::Future<bool> getFuture() override { return connector::makeReadyFuture(true); }
    void onNext(WebSocketFrame&&) override {}
    void onError(std::exception_ptr&&) override {}

    std::weak_ptr<BayeuxPairingKeyServiceProvider> provider;
    std::optional<std::size_t> seenOnComplete;
};

TEST_P(BayeuxPairing, ClosesConnectionsOutsideItsLockAndForgetsEndedOnes)
{
    setKey(key12);
    {
        Connection gone = connect(cookieFor(key12, "12"));
        gone.open();
        EXPECT_EQ(provider->trackedStreams(), 2u);
    }
    Connection current = connect(cookieFor(key12, "12"));
    EXPECT_EQ(provider->trackedStreams(), 2u);

    auto reentrant = std::make_shared<ReentrantRecorder>(provider);
    dynamic_cast<WebSocket&>(*current.answer).getFramePublisher()->subscribe(reentrant);
    setKey(key13);
    EXPECT_EQ(reentrant->seenOnComplete, std::optional<std::size_t>(0));
}

TEST_P(BayeuxPairing, AFrameThatDoesNotDecodeClosesItsConnection)
{
    setKey(key12);
    Connection connection = connect(cookieFor(key12, "12"));
    connection.open();
    log.clear();
    EXPECT_NO_THROW(connection.clientOut->push(frame(wireEncoding("ba9876543210", "forged"))));
    EXPECT_TRUE(ended(*connection.serviceIn, Event::Error));
    EXPECT_EQ(pairing_key_test::failureOf(connection.serviceIn->getFuture()), "Pairing key mismatch");
    EXPECT_TRUE(connection.closedBothWays());
    EXPECT_EQ(log.recordsOf(channel), (std::vector<Record>{{channel, 256, "Websocket pairing key frame rejected"}}));
}

TEST_P(BayeuxPairing, AnswersOtherThanAWebSocketPassAndLateWebSocketsAreRefused)
{
    setKey(key12);
    const std::string cookie = cookieFor(key12, "12");
    auto notFound = std::make_unique<HttpResponse>(404);
    const Message* sent = notFound.get();
    context->answerWith(std::move(notFound));
    EXPECT_EQ(send(upgrade(cookie)).get(), sent);

    context->failWith(std::make_exception_ptr(std::runtime_error("service down")));
    EXPECT_EQ(pairing_key_test::failureOf(
                  provider->handle(upgrade(cookie), Address("next"), std::shared_ptr<Context>(context))),
              "service down");

    // The key changes while the next stages work on an accepted upgrade: the connection does not open.
    Connection changed;
    auto pending = context->answerLater();
    auto answer = provider->handle(upgrade(cookie), Address("next"), std::shared_ptr<Context>(context));
    setKey(key13);
    pending->setValue(changed.webSocket());
    expectRefused(answer.get());

    // The stage is gone when the web socket arrives.
    Connection orphaned;
    setKey(key12);
    pending = context->answerLater();
    answer = provider->handle(upgrade(cookie), Address("next"), std::shared_ptr<Context>(context));
    provider.reset();
    pending->setValue(orphaned.webSocket());
    expectRefused(answer.get());
}

TEST_P(BayeuxPairing, TheHandshakeTokenIsASetting)
{
    setKey(key12);
    EXPECT_EQ(token.size(), 35u);
    const std::string option(connector::pairing_key::handshakeTokenOption);
    store->setOption(option, OptionValue(std::string("AnotherTokenOfTheConnectorsClients1")), "user");
    log.clear();
    expectRefused(send(upgrade(cookieFor(key12, "12"))));
    EXPECT_EQ(log.recordsOf(channel), (std::vector<Record>{requested, badToken, rejected}));
    Connection renewed = connect(cookieFor(key12, "12", "AnotherTokenOfTheConnectorsClients1"));
    EXPECT_NE(dynamic_cast<WebSocket*>(renewed.answer.get()), nullptr);

    // An empty token is not taken.
    store->setOption(option, OptionValue(std::string()), "user");
    Connection still = connect(cookieFor(key12, "12", "AnotherTokenOfTheConnectorsClients1"));
    EXPECT_NE(dynamic_cast<WebSocket*>(still.answer.get()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ReplayOnAndOff, BayeuxPairing, testing::Bool());

TEST(BayeuxPairingKeyServiceProvider, MustBeOwnedByASharedPointerToAcceptAnUpgrade)
{
    auto store = std::make_shared<ConfigurationImpl>();
    store->setOption(std::string(connector::pairing_key::keyOption), OptionValue(key12), "user");
    BayeuxPairingKeyServiceProvider unshared(store);
    EXPECT_THROW(unshared.handle(upgrade(cookieFor(key12, "12")), Address("next"), std::make_shared<connector::ScriptedContext>()),
                 std::bad_weak_ptr);
}

} // namespace

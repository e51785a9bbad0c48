// What the pairing-key stages write to their logs, put in answers and hand on as failures, when
// clients get things wrong: never the key, a cookie or an unscrambled body.

#include "connector/api/configuration/OptionValue.hpp"
#include "connector/pairingkey/BayeuxPairingKeyServiceProvider.hpp"
#include "connector/pairingkey/PairingKeyOptions.hpp"
#include "connector/pairingkey/v1/PairingKeyHttpServiceProvider.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/ScriptedContext.hpp"
#include "platform/connector/configuration/ConfigurationImpl.hpp"
#include "platform/connector/http/HttpRequest.hpp"
#include "platform/connector/http/HttpResponse.hpp"
#include "platform/connector/http/WebSocket.hpp"
#include "platform/dxruntime/logging/LogRecorder.hpp"
#include "platform/connector/reactive_streams/RecordingSubscriber.hpp"
#include "platform/connector/reactive_streams/ScriptedPublisher.hpp"
#include "tests/connector/pairingkey/PairingKeyTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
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
using pairing_key_test::body;
using pairing_key_test::buffer;
using pairing_key_test::wireEncoding;

const std::string key = "s3cr3t-pairing-key";
const std::string secretBody = "confidential payload 4711";
const std::string token(connector::pairing_key::defaultHandshakeToken);

// Fixture that gathers what the stages let out: log takes the records, shown the answer bodies and
// failure texts, and forbidden lists the strings that may appear in neither. The test adds the
// cookies it sends to forbidden and searches everything once at its end.
class PairingKeyPrivacy : public testing::Test {
protected:
    void SetUp() override
    {
        // With every event type on, the most detailed records are searched as well.
        for (const auto* channel : {"connector::pairing_key", "connector::pairing_key::bayeux"}) {
            fl::log::diagnostic_logger::setEnabledEventTypes(channel, fl::log::diagnostic_logger::allEventTypes);
        }
        // The key is in the store before the test builds its stages on it.
        store->setOption(std::string(connector::pairing_key::keyOption), OptionValue(key), "user");
    }

    void TearDown() override
    {
        // The setting belongs to the named channel, not to the fixture, so it would otherwise stay
        // on for later tests in the same process.
        for (const auto* channel : {"connector::pairing_key", "connector::pairing_key::bayeux"}) {
            fl::log::diagnostic_logger::setEnabledEventTypes(channel, 0);
        }
    }

    // Keeps what a client (or the service) would see of an answer.
    void keep(std::unique_ptr<Message> answer)
    {
        // An answer that is null or no HttpResponse adds nothing here; the count of shown at the
        // end of the test then comes out too small.
        if (auto* response = dynamic_cast<HttpResponse*>(answer.get())) {
            shown.push_back(pairing_key_test::readBody(*response));
        }
    }

    fl::log::LogRecorder log;
    std::shared_ptr<ConfigurationImpl> store = std::make_shared<ConfigurationImpl>();
    std::shared_ptr<connector::ScriptedContext> context = std::make_shared<connector::ScriptedContext>();
    std::vector<std::string> shown;
    std::vector<std::string> forbidden{key, secretBody};
};

TEST_F(PairingKeyPrivacy, RejectedRequestsUpgradesAndFramesGiveNothingAway)
{
    auto http = std::make_shared<connector::pairing_key::v1::PairingKeyHttpServiceProvider>(store);
    auto bayeux = std::make_shared<connector::pairing_key::BayeuxPairingKeyServiceProvider>(store);

    // The second and third texts have 25 and 18 characters, neither a multiple of four, so they
    // are not base64. The first one is, but under the stage's key it does not begin with the check
    // phrase.
    const std::vector<std::string> bodies = {
        wireEncoding("another-pairing-key", secretBody), // scrambled under another key
        secretBody,                                       // not scrambled at all
        key,                                              // the key itself
        wireEncoding(key, secretBody),                    // fine, but the next stage fails quoting it
    };
    // The failure quotes both secrets, so a stage that copied the exception's text into its log or
    // its answer would be caught.
    context->failWith(std::make_exception_ptr(std::runtime_error("cannot parse '" + secretBody + "' with " + key)));
    for (const auto& content : bodies) {
        auto request = std::make_unique<HttpRequest>("post", "/messageservice/json/pairingkey", HttpRequest::FieldMap{},
                                                     HttpRequest::FieldMap{}, body({content}));
        // get() would throw if the stage handed the failure on as it is, so even the fourth
        // request has to end in an answer.
        keep(http->handle(std::move(request), Address("next"), std::shared_ptr<Context>(context)).get());
    }

    // The second cookie carries secretBody, so a message that quoted the unscrambled cookie would
    // be found by the search.
    const std::vector<std::string> cookies = {
        wireEncoding(key, token + "13"),                  // wrong length
        wireEncoding(key, "NotTheToken" + secretBody),    // wrong token
        wireEncoding("another-pairing-key", token + "18"), // another key
        key,                                              // the key itself
    };
    for (const auto& cookie : cookies) {
        // The cookie is searched for in the form in which it is sent, in addition to the key and
        // the body.
        forbidden.push_back(cookie);
        auto upgrade = std::make_unique<HttpRequest>("get", "/messageservice/async/pairingkey",
                                                     HttpRequest::FieldMap{{"upgrade", "websocket"}},
                                                     HttpRequest::FieldMap{{"pem", cookie}});
        keep(bayeux->handle(std::move(upgrade), Address("next"), std::shared_ptr<Context>(context)).get());
    }

    // An accepted connection whose client sends a forged frame.
    const std::string goodCookie = wireEncoding(key, token + "18");
    // An accepted cookie is as secret as the key: its decoded bytes XOR the check phrase give the
    // key's first 18 bytes, which here is the whole key.
    forbidden.push_back(goodCookie);
    // The next stage now answers with a socket, and serviceIn stands for the service's end of it,
    // recording what comes through from the client.
    auto serviceIn = std::make_shared<connector::reactive_streams::RecordingSubscriber<WebSocketFrame>>();
    context->answerWith(std::make_unique<WebSocket>(
        std::make_shared<connector::reactive_streams::ScriptedPublisher<WebSocketFrame>>(), serviceIn));
    auto upgrade = std::make_unique<HttpRequest>("get", "/messageservice/async/pairingkey",
                                                 HttpRequest::FieldMap{{"upgrade", "websocket"}},
                                                 HttpRequest::FieldMap{{"pem", goodCookie}});
    auto answer = bayeux->handle(std::move(upgrade), Address("next"), std::shared_ptr<Context>(context)).get();
    auto clientOut = std::make_shared<connector::reactive_streams::ScriptedPublisher<WebSocketFrame>>();
    // The cast to a reference throws if the upgrade was refused, since the answer is then no
    // WebSocket.
    clientOut->subscribe(dynamic_cast<WebSocket&>(*answer).getFrameSubscriber());
    clientOut->push(WebSocketFrame(buffer(wireEncoding("another-pairing-key", secretBody)), 1));
    // The text of a failure that reaches the service is searched like the answers to the client.
    shown.push_back(pairing_key_test::failureOf(serviceIn->getFuture()));

    const auto records = log.records();
    // These two checks keep the loops below from passing on empty lists. shown must hold 4 + 4 + 1
    // = 9 texts: one for each body, each cookie and the forged frame.
    ASSERT_GE(records.size(), 10u);
    ASSERT_EQ(shown.size(), bodies.size() + cookies.size() + 1);
    // forbidden now has 2 + 4 + 1 = 7 entries. The key is among them twice, because it was also
    // sent as a cookie, which only repeats the search.
    for (const auto& secret : forbidden) {
        for (const auto& record : records) {
            EXPECT_EQ(record.text.find(secret), std::string::npos) << record.text;
        }
        for (const auto& seen : shown) {
            EXPECT_EQ(seen.find(secret), std::string::npos) << seen;
        }
    }
}

} // namespace

#include "connector/pairingkey/v1/LengthCheckServiceProvider.hpp"

#include "connector/api/configuration/OptionValue.hpp"
#include "connector/api/container/v1/ContainerRequest.hpp"
#include "connector/api/container/v1/ContainerResponse.hpp"
#include "connector/api/information/v1/ClientType.hpp"
#include "platform/connector/Context.hpp"
#include "platform/connector/ScriptedContext.hpp"
#include "platform/connector/configuration/ConfigurationImpl.hpp"
#include "tests/connector/pairingkey/PairingKeyTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using connector::Address;
using connector::Context;
using connector::Message;
using connector::configuration::ConfigurationImpl;
using connector::configuration::OptionValue;
using connector::container::v1::ContainerRequest;
using connector::container::v1::ContainerResponse;
using connector::container::v1::GroupMap;
using connector::information::v1::ClientType;
using connector::pairing_key::v1::LengthCheckServiceProvider;
using Properties = std::unordered_map<std::string, std::string>;

const std::string incorrect = "Incorrect pairing key.";
const std::string passed = "<passed>";

// A request whose "ClientType" group holds one client-type message with these properties (no group
// at all for std::nullopt).
std::unique_ptr<ContainerRequest> requestWith(const std::optional<Properties>& properties)
{
    GroupMap groups;
    groups["Other"].push_back(std::make_unique<ClientType>(Properties{{"pklen", "99"}}));
    if (properties) {
        groups["ClientType"].push_back(std::make_unique<ClientType>(Properties(*properties)));
    }
    return std::make_unique<ContainerRequest>(std::move(groups));
}

// "<passed>" when the request reached the next stage and its answer came back, else the failure.
std::string outcome(LengthCheckServiceProvider& stage, std::unique_ptr<ContainerRequest> request)
{
    auto context = std::make_shared<connector::ScriptedContext>();
    context->answerWith(std::make_unique<ContainerResponse>());
    auto answer = stage.handle(std::move(request), Address("connector/v1/clientType"), std::move(context));
    const std::string failure = pairing_key_test::failureOf(std::move(answer));
    return failure == "<none>" ? passed : failure;
}

struct Case {
    const char* what;
    std::optional<Properties> properties;
    std::string expected;
};

TEST(LengthCheckServiceProvider, ComparesTheStatedLengthWithTheKeys)
{
    LengthCheckServiceProvider stage(std::string("0123456789ab"));
    const std::vector<Case> cases = {
        {"no client-type group", std::nullopt, passed},
        {"no stated length", Properties{{"other", "1"}}, passed},
        {"12", Properties{{"pklen", "12"}}, passed},
        {"13", Properties{{"pklen", "13"}}, incorrect},
        {"012", Properties{{"pklen", "012"}}, passed},
        {"12abc", Properties{{"pklen", "12abc"}}, passed},
        {" +12 with a blank and a sign", Properties{{"pklen", " +12"}}, passed},
        {"upper-case name", Properties{{"PKLEN", "12"}}, passed},
        {"pklen wins over PKLEN", Properties{{"pklen", "13"}, {"PKLEN", "12"}}, incorrect},
        {"pklen wins when right", Properties{{"pklen", "12"}, {"PKLEN", "13"}}, passed},
        {"letters only", Properties{{"pklen", "abc"}}, incorrect},
        {"empty", Properties{{"pklen", ""}}, incorrect},
        {"too large for 64 bits", Properties{{"pklen", "123456789012345678901234567890"}}, incorrect},
    };
    for (const auto& check : cases) {
        SCOPED_TRACE(check.what);
        EXPECT_EQ(outcome(stage, requestWith(check.properties)), check.expected);
    }
}

TEST(LengthCheckServiceProvider, AGroupThatTheStageCannotReadFailsTheRequest)
{
    LengthCheckServiceProvider stage(std::string("0123456789ab"));
    GroupMap other;
    other["ClientType"].push_back(std::make_unique<ContainerResponse>());
    EXPECT_EQ(outcome(stage, std::make_unique<ContainerRequest>(std::move(other))), incorrect);

    GroupMap empty;
    empty["ClientType"];
    EXPECT_EQ(outcome(stage, std::make_unique<ContainerRequest>(std::move(empty))), passed);

    GroupMap nothing;
    nothing["ClientType"].push_back(nullptr);
    EXPECT_EQ(outcome(stage, std::make_unique<ContainerRequest>(std::move(nothing))), incorrect);
}

class LengthCheckFollowing : public testing::TestWithParam<bool> {};

TEST_P(LengthCheckFollowing, FollowsTheKeysLength)
{
    auto store = std::make_shared<ConfigurationImpl>(GetParam());
    LengthCheckServiceProvider stage(store);
    // Without a key only requests without client-type information pass.
    EXPECT_EQ(outcome(stage, requestWith(std::nullopt)), passed);
    EXPECT_EQ(outcome(stage, requestWith(Properties{})), incorrect);

    const std::string key("connector.pairingKey.key");
    store->setOption(key, OptionValue(std::string(12, 'k')), "user");
    EXPECT_EQ(outcome(stage, requestWith(Properties{{"pklen", "12"}})), passed);
    store->setOption(key, OptionValue(std::string(20, 'k')), "user");
    EXPECT_EQ(outcome(stage, requestWith(Properties{{"pklen", "12"}})), incorrect);
    EXPECT_EQ(outcome(stage, requestWith(Properties{{"pklen", "20"}})), passed);
    store->setOption(key, OptionValue(12), "user");
    EXPECT_EQ(outcome(stage, requestWith(Properties{{"pklen", "20"}})), passed);
}

INSTANTIATE_TEST_SUITE_P(ReplayOnAndOff, LengthCheckFollowing, testing::Bool());

TEST(LengthCheckServiceProvider, ServesRequestsButNoResponsesThroughTheGenericEntry)
{
    auto stage = std::make_shared<LengthCheckServiceProvider>(std::string("0123456789ab"));
    stage->setRunning(true);
    auto context = std::make_shared<connector::ScriptedContext>();
    context->answerWith(std::make_unique<ContainerResponse>());
    std::unique_ptr<Message> request = requestWith(Properties{{"pklen", "12"}});
    EXPECT_EQ(pairing_key_test::failureOf(stage->handleMessage(std::move(request), Address("next"),
                                                               std::shared_ptr<Context>(context))),
              "<none>");
    EXPECT_EQ(context->forwardedCount(), 1u);

    std::unique_ptr<Message> response = std::make_unique<ContainerResponse>();
    EXPECT_EQ(pairing_key_test::failureOf(stage->handleMessage(std::move(response), Address("next"),
                                                               std::shared_ptr<Context>(context))),
              "LengthCheckServiceProvider response handler not implemented.");
    EXPECT_EQ(context->forwardedCount(), 1u);
}

} // namespace

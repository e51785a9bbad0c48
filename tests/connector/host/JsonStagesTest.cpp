// The container service's JSON stages alone, through a chain on a connector: the serializer and its
// forms, the HTTP stage, the client-type and length-check stages, the dispatcher and the echo
// service.

#include "platform/connector/json/JsonServices.hpp"

#include "connector/pairingkey/v1/LengthCheckServiceProvider.hpp"
#include "platform/connector/Connector.hpp"
#include "platform/connector/http/HttpRequest.hpp"
#include "platform/connector/http/HttpResponse.hpp"
#include "platform/connector/reactive_streams/ScriptedPublisher.hpp"
#include "tests/platform/connector/http/HttpTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using connector::Address;
using namespace connector;

class JsonStagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto add = [this](const std::string& address, std::shared_ptr<ServiceProvider> provider) {
            connectorObject->registerServiceProvider(address, std::move(provider));
        };
        add("connector/v1/http", std::make_shared<container::v1::ContainerHttpServiceProvider>(serializer));
        add("connector/v1/pairingKey/lengthCheck",
            std::make_shared<pairing_key::v1::LengthCheckServiceProvider>(std::string("twelve-bytes")));
        add("connector/v1/clientType", std::make_shared<information::v1::ClientTypeServiceProvider>());
        add("connector/v1/container", std::make_shared<container::v1::ContainerDispatcherServiceProviderImpl>(
                                          std::shared_ptr<container::v1::ContainerDispatcher>(dispatcher)));
        add("echo", echo);
    }

    // The body through the chain of the JSON route after the pairing-key stage.
    std::pair<unsigned, std::string> post(const std::string& body)
    {
        std::vector<common::DataBuffer> chunks(1);
        chunks.front().append(body);
        auto request = std::make_unique<http::HttpRequest>(
            "post", "/messageservice/json/pairingkey", http::HttpRequest::FieldMap{}, http::HttpRequest::FieldMap{},
            std::make_shared<reactive_streams::ScriptedPublisher<common::DataBuffer>>(std::move(chunks)));
        auto answer = connectorObject
                          ->send(std::move(request), Address("connector/v1/http", "connector/v1/pairingKey/lengthCheck",
                                                             "connector/v1/clientType", "connector/v1/container"))
                          .get();
        auto* response = dynamic_cast<http::HttpResponse*>(answer.get());
        EXPECT_NE(response, nullptr);
        return {response->getStatusCode(), http_test::bodyOf(response->getBodyPublisher())};
    }

    std::shared_ptr<json::JsonSerializerImpl> serializer = std::make_shared<json::JsonSerializerImpl>();
    std::shared_ptr<container::v1::ContainerJsonSerialization> containerForm =
        std::make_shared<container::v1::ContainerJsonSerialization>(serializer);
    std::shared_ptr<information::v1::InformationJsonSerialization> informationForm =
        std::make_shared<information::v1::InformationJsonSerialization>(serializer);
    std::shared_ptr<container::v1::ContainerDispatcherImpl> dispatcher =
        std::make_shared<container::v1::ContainerDispatcherImpl>();
    std::shared_ptr<common_services::EchoServiceProvider> echo =
        std::make_shared<common_services::EchoServiceProvider>();
    std::shared_ptr<Connector> connectorObject = std::make_shared<Connector>();
};

TEST_F(JsonStagesTest, AContainerOfAClientTypeAndAnEchoComesBackAsTheEchoesAnswer)
{
    const auto [status, body] = post(
        R"({"messages":{"ClientType":[{"properties":{"pklen":"12"}}],"Echo":[{"text":"hello"},{"text":"again"}]}})");
    EXPECT_EQ(status, 200u);
    EXPECT_EQ(nlohmann::json::parse(body),
              nlohmann::json::parse(R"({"messages":{"Echo":[{"text":"hello"},{"text":"again"}]}})"));

    // "pklen" is read as a number: leading zeros pass.
    EXPECT_EQ(post(R"({"messages":{"ClientType":[{"properties":{"pklen":"012"}}],"Echo":[{"text":"x"}]}})").first,
              200u);
}

TEST_F(JsonStagesTest, AWrongLengthFailsAndMalformedOrUnknownBodiesGet400WithNothingPassedOn)
{
    auto answer = [this](const std::string& body) {
        try {
            return std::to_string(post(body).first);
        } catch (const std::exception& failure) {
            return std::string(failure.what());
        }
    };
    EXPECT_EQ(answer(R"({"messages":{"ClientType":[{"properties":{"pklen":"13"}}],"Echo":[{"text":"x"}]}})"),
              "Incorrect pairing key.");
    for (const std::string bad : {R"({"messages":)", R"({"messages":{"Nobody":[{}]}})", R"([1,2])",
                                  R"({"messages":{"Echo":[{"words":"x"}]}})", ""}) {
        EXPECT_EQ(answer(bad), "400") << bad;
    }
}

TEST_F(JsonStagesTest, AGroupWithoutAChainIsNamedInTheFaultAndTheMessageMapsAddTheirs)
{
    {
        // A service's message map gives its group a chain for as long as it lives.
        standin::inputs::DispatcherPtr shared = dispatcher;
        desktop::v1::DesktopMessageMapProvider map(shared, Address("connector/v1/desktop"));
        EXPECT_EQ(dispatcher->groupAddress("Desktop"), Address("connector/v1/desktop"));
        EXPECT_TRUE(dispatcher->hasMessageMap("Desktop"));
        security::v1::SecurityMessageMapProvider security(shared, Address("a"), Address("b"), Address("c"));
        EXPECT_EQ(security.groupNames(), (std::vector<std::string>{"Security", "Security#2", "Security#3"}));
    }
    EXPECT_FALSE(dispatcher->groupAddress("Desktop"));
    EXPECT_FALSE(dispatcher->hasMessageMap("Desktop"));

    serializer->addSerialization("Desktop", informationForm);
    const auto [status, body] = post(R"({"messages":{"Desktop":[{"properties":{}}],"Echo":[{"text":"hi"}]}})");
    EXPECT_EQ(status, 200u);
    const auto json = nlohmann::json::parse(body);
    EXPECT_EQ(json["messages"], nlohmann::json::parse(R"({"Echo":[{"text":"hi"}]})"));
    EXPECT_EQ(json["fault"]["conditions"], nlohmann::json::parse(R"([{"id":"NoService","arguments":["Desktop"]}])"));
    serializer->removeSerialization("Desktop");
}

TEST_F(JsonStagesTest, TheSerializerKnowsItsFormsByNameAndTheyWithdrawWhenTheyGo)
{
    EXPECT_EQ(serializer->typeNames(), (std::vector<std::string>{"ClientType", "ClientTypeResponse", "ContainerRequest",
                                                                 "ContainerResponse", "Echo"}));
    json::EchoMessage hello("hello");
    EXPECT_EQ(serializer->typeNameOf(hello), "Echo");
    EXPECT_EQ(serializer->serialize(hello), R"({"text":"hello"})");
    std::vector<std::unique_ptr<Message>> list;
    list.push_back(std::make_unique<json::EchoMessage>("a"));
    list.push_back(
        std::make_unique<information::v1::ClientType>(std::unordered_map<std::string, std::string>{{"k", "v"}}));
    const std::string listed = serializer->serializeList(list);
    EXPECT_EQ(listed,
              R"([{"message":{"text":"a"},"type":"Echo"},{"message":{"properties":{"k":"v"}},"type":"ClientType"}])");
    auto back = serializer->deserializeList(listed);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(dynamic_cast<information::v1::ClientType&>(*back[1]).properties.at("k"), "v");
    EXPECT_TRUE(serializer->isValid("{}"));
    EXPECT_FALSE(serializer->isValid("{"));
    EXPECT_EQ(serializer->prettyPrint(R"({"a":1})"), "{\n  \"a\": 1\n}");
    EXPECT_THROW(serializer->serialize(Message()), std::invalid_argument);
    EXPECT_THROW(serializer->deserialize("Nobody", "{}"), std::invalid_argument);

    informationForm.reset();
    EXPECT_FALSE(serializer->hasSerialization("ClientType"));
    EXPECT_TRUE(serializer->hasSerialization("ContainerRequest"));
}

} // namespace

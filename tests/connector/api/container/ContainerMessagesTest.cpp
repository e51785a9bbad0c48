#include "connector/api/container/ParallelContainer.hpp"
#include "connector/api/container/ParallelContainerServiceProvider.hpp"
#include "connector/api/container/SequenceContainer.hpp"
#include "connector/api/container/SequenceContainerServiceProvider.hpp"
#include "connector/api/container/v1/ContainerRequest.hpp"
#include "connector/api/container/v1/ContainerResponse.hpp"
#include "connector/api/container/v1/ContainerServiceProvider.hpp"
#include "platform/connector/common/v1/Version.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using connector::Message;
using connector::common::v1::ComputeToken;
using connector::common::v1::Fault;
using connector::common::v1::FaultCondition;
using connector::common::v1::Version;
using connector::container::ParallelContainer;
using connector::container::SequenceContainer;
using connector::container::v1::ContainerRequest;
using connector::container::v1::ContainerResponse;
using connector::container::v1::GroupMap;

int destroyed = 0;

class Counted : public Message {
public:
    ~Counted() override { ++destroyed; }
};

// Two groups, the first with two messages; the raw pointers tell where each message went.
GroupMap twoGroups(std::vector<Message*>& raw)
{
    GroupMap groups;
    for (int index = 0; index < 2; ++index) {
        groups["ClientType"].push_back(std::make_unique<Counted>());
        raw.push_back(groups["ClientType"].back().get());
    }
    groups["connector.v1.information"].push_back(std::make_unique<Counted>());
    raw.push_back(groups["connector.v1.information"].back().get());
    return groups;
}

TEST(ContainerRequest, TakesTheMapAndCopiesTheToken)
{
    std::vector<Message*> raw;
    GroupMap groups = twoGroups(raw);
    ComputeToken token("session-42");

    const ContainerRequest request(std::move(token), std::move(groups));
    EXPECT_TRUE(groups.empty());
    EXPECT_EQ(token.value(), "session-42");
    EXPECT_EQ(request.computeToken, ComputeToken("session-42"));
    ASSERT_EQ(request.messages.size(), 2u);
    const auto& clientType = request.messages.at("ClientType");
    ASSERT_EQ(clientType.size(), 2u);
    EXPECT_EQ(clientType[0].get(), raw[0]);
    EXPECT_EQ(clientType[1].get(), raw[1]);
    EXPECT_EQ(request.messages.at("connector.v1.information")[0].get(), raw[2]);
    EXPECT_EQ(request.id(), "");
    EXPECT_EQ(request.version(), Version());
}

TEST(ContainerRequest, ConstructorFormsGiveIdentifierTokenAndVersion)
{
    const ContainerRequest empty;
    EXPECT_EQ(empty.id(), "");
    EXPECT_TRUE(empty.computeToken.empty());
    EXPECT_TRUE(empty.messages.empty());
    EXPECT_EQ(empty.version(), Version());

    GroupMap groups;
    groups["ClientType"];
    const ContainerRequest mapOnly(std::move(groups));
    EXPECT_EQ(mapOnly.id(), "");
    EXPECT_TRUE(mapOnly.computeToken.empty());
    // An empty group is a valid payload.
    ASSERT_EQ(mapOnly.messages.count("ClientType"), 1u);
    EXPECT_TRUE(mapOnly.messages.at("ClientType").empty());

    ComputeToken token("t");
    const ContainerRequest identified("request-7", std::move(token), GroupMap());
    EXPECT_EQ(identified.id(), "request-7");
    EXPECT_EQ(identified.computeToken.value(), "t");
    EXPECT_EQ(token.value(), "t");
    EXPECT_EQ(identified.version(), Version());
}

TEST(ContainerResponse, FaultIsEmptyUnlessGiven)
{
    const ContainerResponse empty;
    EXPECT_EQ(empty.fault, nullptr);
    EXPECT_TRUE(empty.messages.empty());
    EXPECT_EQ(empty.id(), "");

    std::vector<Message*> raw;
    GroupMap groups = twoGroups(raw);
    const ContainerResponse mapOnly(std::move(groups));
    EXPECT_TRUE(groups.empty());
    EXPECT_EQ(mapOnly.fault, nullptr);
    EXPECT_EQ(mapOnly.messages.at("ClientType")[1].get(), raw[1]);

    auto fault = std::make_unique<Fault>("code", "message", std::vector<FaultCondition>{{"cond", {"a", "b"}}});
    const Fault* givenFault = fault.get();
    const ContainerResponse failed("response-1", GroupMap(), std::move(fault));
    EXPECT_EQ(fault, nullptr);
    EXPECT_EQ(failed.fault.get(), givenFault);
    EXPECT_EQ(failed.id(), "response-1");
    EXPECT_EQ(failed.version(), Version());
}

TEST(Containers, OwnTheirMessagesAndKeepTheirOrder)
{
    destroyed = 0;
    {
        std::vector<Message*> raw;
        GroupMap groups = twoGroups(raw);
        ContainerRequest request(std::move(groups));
        ContainerResponse response(twoGroups(raw));
    }
    EXPECT_EQ(destroyed, 6);

    destroyed = 0;
    std::vector<std::unique_ptr<Message>> list;
    list.push_back(std::make_unique<Counted>());
    list.push_back(nullptr); // accepted as built: nothing looks inside
    list.push_back(std::make_unique<Counted>());
    Message* first = list[0].get();
    Message* last = list[2].get();
    {
        const SequenceContainer sequence(std::move(list));
        EXPECT_TRUE(list.empty());
        ASSERT_EQ(sequence.messages.size(), 3u);
        EXPECT_EQ(sequence.messages[0].get(), first);
        EXPECT_EQ(sequence.messages[1], nullptr);
        EXPECT_EQ(sequence.messages[2].get(), last);
    }
    EXPECT_EQ(destroyed, 2);

    std::vector<std::unique_ptr<Message>> parallelList;
    parallelList.push_back(std::make_unique<Counted>());
    {
        const ParallelContainer parallel(std::move(parallelList));
        EXPECT_TRUE(parallelList.empty());
        EXPECT_EQ(parallel.messages.size(), 1u);
    }
    EXPECT_EQ(destroyed, 3);
}

} // namespace

#include "connector/api/json/OpaqueMessage.hpp"
#include "connector/api/json/OpaqueServiceProvider.hpp"
#include "connector/api/shadowfiles/LoadClientTypeFile.hpp"
#include "platform/connector/common/DataBuffer.hpp"
#include "platform/connector/reactive_streams/PublisherAPI.hpp"
#include "tests/connector/api/DispatchTable.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using connector::common::DataBuffer;
using connector::json::OpaqueMessage;
using connector::json::OpaqueServiceProvider;
using connector::reactive_streams::PublisherAPI;
using connector::reactive_streams::SubscriberAPI;

// A publisher that nobody subscribes to here: the message only holds it.
class IdlePublisher final : public PublisherAPI<DataBuffer> {
public:
    connector::Future<bool> getFuture() override { return connector::makeReadyFuture(true); }
    void subscribe(std::shared_ptr<SubscriberAPI<DataBuffer>>) override {}
};

TEST(OpaqueMessage, SharesItsPublisherWithTheSender)
{
    auto publisher = std::make_shared<IdlePublisher>();
    std::weak_ptr<IdlePublisher> watch = publisher;
    {
        OpaqueMessage message("{\"channel\":\"/a\"}", publisher);
        EXPECT_EQ(message.text, "{\"channel\":\"/a\"}");
        EXPECT_EQ(message.data.get(), publisher.get());
        EXPECT_EQ(publisher.use_count(), 2);
    }
    // The message let go of its share only.
    EXPECT_EQ(publisher.use_count(), 1);
    EXPECT_FALSE(watch.expired());

    // A message may also be the publisher's last owner.
    auto last = std::make_unique<OpaqueMessage>("", std::move(publisher));
    EXPECT_FALSE(watch.expired());
    last.reset();
    EXPECT_TRUE(watch.expired());

    OpaqueMessage empty("", nullptr);
    EXPECT_EQ(empty.data, nullptr);
}

TEST(OpaqueServiceProvider, TheRequestReachesTheOnlyHandle)
{
    connapi_testing::expectEachRequestReachesItsSlot<OpaqueServiceProvider>(
        std::make_unique<OpaqueMessage>("{}", std::make_shared<IdlePublisher>()));
    auto provider = connapi_testing::runningRecorder<OpaqueServiceProvider, OpaqueMessage>();
    connapi_testing::expectRefused(provider,
                                   std::make_unique<connector::shadow_files::v1::LoadClientTypeFile>(u"a", u"b"));
}

} // namespace

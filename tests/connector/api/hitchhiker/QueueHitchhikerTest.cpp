#include "connector/api/hitchhiker/QueueHitchhiker.hpp"
#include "connector/api/hitchhiker/HitchhikerServiceProvider.hpp"
#include "connector/api/json/OpaqueMessage.hpp"
#include "tests/connector/api/DispatchTable.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using connector::hitchhiker::v1::HitchhikerServiceProvider;
using connector::hitchhiker::v1::QueueHitchhiker;

int ridersDestroyed = 0;

class Rider final : public connector::Message {
public:
    ~Rider() override { ++ridersDestroyed; }
};

TEST(QueueHitchhiker, AnEmptyMessageIsValidAndDelivered)
{
    QueueHitchhiker empty("queue-1", nullptr);
    EXPECT_EQ(empty.text, "queue-1");
    EXPECT_EQ(empty.message, nullptr);

    connapi_testing::expectEachRequestReachesItsSlot<HitchhikerServiceProvider>(
        std::make_unique<QueueHitchhiker>("queue-1", nullptr));
}

TEST(QueueHitchhiker, TakesOverTheMessageAndDestroysItWithItself)
{
    ridersDestroyed = 0;
    std::unique_ptr<connector::Message> rider = std::make_unique<Rider>();
    const connector::Message* raw = rider.get();
    {
        QueueHitchhiker queued("queue-2", std::move(rider));
        EXPECT_EQ(rider, nullptr);
        EXPECT_EQ(queued.message.get(), raw);
        EXPECT_EQ(ridersDestroyed, 0);
    }
    EXPECT_EQ(ridersDestroyed, 1);
}

TEST(HitchhikerServiceProvider, MessagesOfOtherFamiliesAreRefused)
{
    auto provider = connapi_testing::runningRecorder<HitchhikerServiceProvider, QueueHitchhiker>();
    connapi_testing::expectRefused(provider, std::make_unique<connector::json::OpaqueMessage>("{}", nullptr));
}

} // namespace

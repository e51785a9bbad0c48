#include "connector/api/hitchhiker/QueueHitchhiker.hpp"
#include "connector/api/shadowfiles/LoadClientTypeFile.hpp"
#include "connector/api/shadowfiles/LoadClientTypeFileResponse.hpp"
#include "connector/api/shadowfiles/MobileConfigurationService.hpp"
#include "connector/api/shadowfiles/ShadowServiceProvider.hpp"
#include "platform/connector/common/v1/Message.hpp"
#include "platform/connector/common/v1/Response.hpp"
#include "tests/connector/api/DispatchTable.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

namespace {

using namespace connector::shadow_files::v1;

TEST(ShadowFilesMessages, RequestCopiesBothTextsEvenEmptyOnes)
{
    const std::u16string first = u"mobile";
    LoadClientTypeFile load(first, u"/client/types.json");
    EXPECT_EQ(load.first, u"mobile");
    EXPECT_EQ(load.second, u"/client/types.json");
    EXPECT_EQ(first, u"mobile");

    LoadClientTypeFile empty(u"", u"");
    EXPECT_EQ(empty.first, u"");
    EXPECT_EQ(empty.second, u"");
    static_assert(!std::is_base_of_v<connector::common::v1::Message, LoadClientTypeFile>);
}

TEST(ShadowFilesMessages, ResponseCarriesItsFlagAndNoFaults)
{
    EXPECT_FALSE(LoadClientTypeFileResponse(false).result);
    EXPECT_TRUE(LoadClientTypeFileResponse(true).result);
    std::unique_ptr<connector::Message> answer = std::make_unique<LoadClientTypeFileResponse>(false);
    EXPECT_EQ(dynamic_cast<connector::common::v1::Response*>(answer.get()), nullptr);
}

class FixedMobileConfiguration final : public MobileConfigurationService {
public:
    std::string clientType() const override { return "phone"; }
    void setClientType(const std::string&) override {}
    std::u16string configurationFolder() const override { return u""; }
    connector::Future<bool> reload() override { return connector::makeReadyFuture(true); }
};

TEST(MobileConfigurationService, RunsFromTheMomentItIsBuilt)
{
    FixedMobileConfiguration configuration;
    EXPECT_TRUE(configuration.isRunning());
}

TEST(ShadowServiceProvider, TheRequestReachesTheOnlyHandle)
{
    connapi_testing::expectEachRequestReachesItsSlot<ShadowServiceProvider>(
        std::make_unique<LoadClientTypeFile>(u"", u""));
    auto provider = connapi_testing::runningRecorder<ShadowServiceProvider, LoadClientTypeFile>();
    connapi_testing::expectRefused(provider,
                                   std::make_unique<connector::hitchhiker::v1::QueueHitchhiker>("text", nullptr));
}

} // namespace

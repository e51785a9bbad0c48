#include "connector/api/file/ListFolder.hpp"
#include "connector/api/filesharing/CreateShare.hpp"
#include "connector/api/filesharing/CreateShareResponse.hpp"
#include "connector/api/filesharing/DeleteShare.hpp"
#include "connector/api/filesharing/DeleteShareResponse.hpp"
#include "connector/api/filesharing/FileSharingServiceProvider.hpp"
#include "connector/api/filesharing/GetShareInfo.hpp"
#include "connector/api/filesharing/GetShareInfoResponse.hpp"
#include "connector/api/filesharing/UpdateShare.hpp"
#include "connector/api/filesharing/UpdateShareResponse.hpp"
#include "tests/connector/api/DispatchTable.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using namespace connector::file_sharing::v1;
using connector::common::v1::Fault;
using connector::common::v1::Version;

std::vector<Share> twoShares()
{
    return {Share{u"p1", u"s1", {u"i1", u"i2"}}, Share{u"p2", u"s2", {}}};
}

std::vector<Fault> oneFault()
{
    std::vector<Fault> faults;
    faults.emplace_back("share.denied", "Not allowed.",
                        std::vector<connector::common::v1::FaultCondition>{{"share.owner", {"someone"}}});
    return faults;
}

TEST(FileSharingRequests, ListsKeepTheirOrderAndEveryFormHasTheDefaultVersion)
{
    CreateShare created(twoShares());
    EXPECT_EQ(created.shares, twoShares());
    EXPECT_EQ(created.id(), "");
    EXPECT_EQ(created.version(), Version());

    UpdateShare updated("u1", twoShares());
    EXPECT_EQ(updated.id(), "u1");
    EXPECT_EQ(updated.shares[1].primaryText, u"p2");
    EXPECT_EQ(updated.version(), Version());

    GetShareInfo info("g1", {u"b", u"a"});
    EXPECT_EQ(info.shareTexts, (std::vector<std::u16string>{u"b", u"a"}));
    EXPECT_EQ(info.version(), Version());

    DeleteShare none(std::vector<std::u16string>{});
    EXPECT_TRUE(none.shareTexts.empty());
}

TEST(FileSharingResponses, AnswersBuiltFromFaultsCarryNoShares)
{
    GetShareInfoResponse info(oneFault());
    EXPECT_TRUE(info.shares.empty());
    EXPECT_EQ(info.faults(), oneFault());
    EXPECT_EQ(info.id(), "");
    EXPECT_EQ(info.version(), Version());

    UpdateShareResponse updated(oneFault());
    EXPECT_TRUE(updated.shares.empty());
    EXPECT_EQ(updated.faults(), oneFault());
}

TEST(FileSharingResponses, PayloadAndIdentifierForms)
{
    UpdateShareResponse updated(twoShares());
    EXPECT_EQ(updated.shares, twoShares());
    EXPECT_TRUE(updated.faults().empty());

    GetShareInfoResponse info("g1", twoShares(), oneFault());
    EXPECT_EQ(info.id(), "g1");
    EXPECT_EQ(info.shares, twoShares());
    EXPECT_EQ(info.faults(), oneFault());

    CreateShareResponse created;
    EXPECT_TRUE(created.faults().empty());
    DeleteShareResponse deleted("d1", oneFault());
    EXPECT_EQ(deleted.id(), "d1");
    EXPECT_EQ(deleted.faults(), oneFault());
    EXPECT_EQ(deleted.version(), Version());
}

TEST(FileSharingServiceProvider, EachRequestReachesItsOwnHandleEvenWithEmptyLists)
{
    connapi_testing::expectEachRequestReachesItsSlot<FileSharingServiceProvider>(
        std::make_unique<CreateShare>(std::vector<Share>{}), std::make_unique<UpdateShare>(twoShares()),
        std::make_unique<DeleteShare>(std::vector<std::u16string>{}),
        std::make_unique<GetShareInfo>(std::vector<std::u16string>{u"a"}));
}

TEST(FileSharingServiceProvider, MessagesOfOtherFamiliesAreRefused)
{
    EXPECT_STREQ(typeid(connector::ServiceMessage<FileSharingServiceProvider>).name(),
                 "N9connector14ServiceMessageINS_12file_sharing2v126FileSharingServiceProviderEEE");
    auto provider = connapi_testing::runningRecorder<FileSharingServiceProvider, CreateShare, UpdateShare, DeleteShare,
                                                     GetShareInfo>();
    connapi_testing::expectRefused(provider, std::make_unique<connector::file::v1::ListFolder>(u"/f"));
}

} // namespace

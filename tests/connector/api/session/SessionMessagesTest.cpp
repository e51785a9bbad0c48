#include "connector/api/filesharing/DeleteShare.hpp"
#include "connector/api/session/DeleteSession.hpp"
#include "connector/api/session/DeleteSessionResponse.hpp"
#include "connector/api/session/ListSession.hpp"
#include "connector/api/session/ListSessionResponse.hpp"
#include "connector/api/session/LoadSession.hpp"
#include "connector/api/session/LoadSessionResponse.hpp"
#include "connector/api/session/NewSession.hpp"
#include "connector/api/session/NewSessionResponse.hpp"
#include "connector/api/session/SaveSession.hpp"
#include "connector/api/session/SaveSessionResponse.hpp"
#include "connector/api/session/SessionServiceProvider.hpp"
#include "tests/connector/api/DispatchTable.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using namespace connector::session::v1;
using connector::common::v1::Fault;
using connector::common::v1::Version;

SessionData fullRecord()
{
    std::vector<CommandHistoryItem> history;
    history.emplace_back(u"x = 1", "ok");
    history.emplace_back(u"plot(x)", "ok");
    return SessionData(u"work", std::move(history), u"detail",
                       std::make_unique<std::vector<std::u16string>>(std::vector<std::u16string>{u"t1"}), "{\"k\":1}");
}

void expectDefaultRecord(const SessionData& data)
{
    EXPECT_EQ(data.sessionName, u"default");
    EXPECT_TRUE(data.commandHistory.empty());
    EXPECT_EQ(data.detailText, u"");
    EXPECT_EQ(data.textList, nullptr);
    EXPECT_EQ(data.jsonText, "{}");
}

std::vector<Fault> oneFault()
{
    std::vector<Fault> faults;
    faults.emplace_back("session.missing", "No such session.");
    return faults;
}

TEST(SessionData, TextListIsAbsentOnlyWhenNoListIsGiven)
{
    SessionData without(u"s", {}, u"", nullptr, "");
    EXPECT_EQ(without.textList, nullptr);

    SessionData withEmpty(u"s", {}, u"", std::make_unique<std::vector<std::u16string>>(), "");
    ASSERT_NE(withEmpty.textList, nullptr);
    EXPECT_TRUE(withEmpty.textList->empty());

    SessionData full = fullRecord();
    EXPECT_EQ(full.sessionName, u"work");
    ASSERT_EQ(full.commandHistory.size(), 2U);
    EXPECT_EQ(full.commandHistory[1].commandText, u"plot(x)");
    EXPECT_EQ(full.commandHistory[1].labelText, "ok");
    EXPECT_EQ(full.detailText, u"detail");
    ASSERT_NE(full.textList, nullptr);
    EXPECT_EQ(*full.textList, std::vector<std::u16string>{u"t1"});
    EXPECT_EQ(full.jsonText, "{\"k\":1}");
}

TEST(SessionRequests, SaveSessionTakesTheWholeRecordAndLeavesTheSenderEmpty)
{
    SessionData record = fullRecord();
    SaveSession save(std::move(record), u"request");

    EXPECT_EQ(save.sessionData.sessionName, u"work");
    EXPECT_EQ(save.sessionData.commandHistory.size(), 2U);
    EXPECT_EQ(save.sessionData.detailText, u"detail");
    ASSERT_NE(save.sessionData.textList, nullptr);
    EXPECT_EQ(save.sessionData.jsonText, "{\"k\":1}");
    EXPECT_EQ(save.requestText, u"request");

    EXPECT_EQ(record.sessionName, u"");
    EXPECT_TRUE(record.commandHistory.empty());
    EXPECT_EQ(record.detailText, u"");
    EXPECT_EQ(record.textList, nullptr);
    EXPECT_EQ(record.jsonText, "");
}

TEST(SessionRequests, EveryFormCarriesTheDefaultVersion)
{
    SaveSession save("s1", fullRecord(), u"r");
    NewSession created(u"a", u"b");
    DeleteSession deleted("d1", u"a", u"b");
    LoadSession loaded(u"a", u"b");
    ListSession listed("l1", u"r");
    const std::pair<const connector::common::v1::Message*, std::string> cases[] = {
        {&save, "s1"}, {&created, ""}, {&deleted, "d1"}, {&loaded, ""}, {&listed, "l1"},
    };
    for (const auto& [message, id] : cases) {
        EXPECT_EQ(message->id(), id);
        EXPECT_EQ(message->version(), Version());
    }
    EXPECT_EQ(deleted.firstText, u"a");
    EXPECT_EQ(deleted.secondText, u"b");
    EXPECT_EQ(listed.requestText, u"r");
}

TEST(SessionResponses, AnswersBuiltFromFaultsCarryTheDefaultRecordOrNoNames)
{
    NewSessionResponse created{std::vector<Fault>{}};
    expectDefaultRecord(created.sessionData);
    EXPECT_TRUE(created.faults().empty());
    EXPECT_EQ(created.version(), Version());

    LoadSessionResponse loaded(oneFault());
    expectDefaultRecord(loaded.sessionData);
    EXPECT_EQ(loaded.faults(), oneFault());

    ListSessionResponse listed(oneFault());
    EXPECT_TRUE(listed.sessionNames.empty());
    EXPECT_EQ(listed.id(), "");
}

TEST(SessionResponses, PayloadAndIdentifierFormsKeepWhatTheyAreGiven)
{
    LoadSessionResponse loaded(fullRecord());
    EXPECT_EQ(loaded.sessionData.sessionName, u"work");
    EXPECT_TRUE(loaded.faults().empty());

    NewSessionResponse created("n1", fullRecord(), oneFault());
    EXPECT_EQ(created.id(), "n1");
    EXPECT_EQ(created.sessionData.detailText, u"detail");
    EXPECT_EQ(created.faults(), oneFault());
    EXPECT_EQ(created.version(), Version());

    ListSessionResponse listed("l1", {u"a", u"b"}, {});
    EXPECT_EQ(listed.sessionNames, (std::vector<std::u16string>{u"a", u"b"}));

    SaveSessionResponse saved;
    EXPECT_TRUE(saved.faults().empty());
    DeleteSessionResponse deleted("d1", oneFault());
    EXPECT_EQ(deleted.id(), "d1");
    EXPECT_EQ(deleted.faults(), oneFault());
    EXPECT_EQ(deleted.version(), Version());
}

TEST(SessionServiceProvider, EachRequestReachesItsOwnHandle)
{
    connapi_testing::expectEachRequestReachesItsSlot<SessionServiceProvider>(
        std::make_unique<SaveSession>(fullRecord(), u"r"), std::make_unique<NewSession>(u"a", u"b"),
        std::make_unique<DeleteSession>(u"a", u"b"), std::make_unique<LoadSession>(u"a", u"b"),
        std::make_unique<ListSession>(u"r"));
}

TEST(SessionServiceProvider, MessagesOfOtherFamiliesAreRefused)
{
    EXPECT_STREQ(typeid(connector::ServiceMessage<SessionServiceProvider>).name(),
                 "N9connector14ServiceMessageINS_7session2v122SessionServiceProviderEEE");
    auto provider = connapi_testing::runningRecorder<SessionServiceProvider, SaveSession, NewSession, DeleteSession,
                                                     LoadSession, ListSession>();
    connapi_testing::expectRefused(
        provider, std::make_unique<connector::file_sharing::v1::DeleteShare>(std::vector<std::u16string>{u"share"}));
    connapi_testing::expectRefused(provider, std::make_unique<SaveSessionResponse>());
}

} // namespace

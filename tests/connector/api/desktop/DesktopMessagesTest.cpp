#include "connector/api/desktop/CurrentFolder.hpp"
#include "connector/api/desktop/DesktopServiceProvider.hpp"
#include "connector/api/desktop/TabCompletion.hpp"
#include "connector/api/desktop/TabCompletionResponse.hpp"
#include "connector/api/desktop/Variable.hpp"
#include "connector/api/desktop/VariableChange.hpp"
#include "connector/api/desktop/VariableChangeResponse.hpp"
#include "connector/api/desktop/VariableResponse.hpp"
#include "connector/api/desktop/Workspace.hpp"
#include "connector/api/desktop/WorkspaceResponse.hpp"
#include "connector/api/editor/SyntaxHighlighting.hpp"
#include "tests/connector/api/DispatchTable.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace connector::desktop::v1;
using connector::common::v1::Fault;
using connector::common::v1::Version;

std::vector<Fault> oneFault()
{
    std::vector<Fault> faults;
    faults.emplace_back("desktop.closed", "The desktop is closed.");
    return faults;
}

TEST(DesktopRequests, OnlyCurrentFolderLetsItsCreatorChooseTheVersion)
{
    CurrentFolder chosen("c1", u"/work", Version(2, 5));
    EXPECT_EQ(chosen.id(), "c1");
    EXPECT_EQ(chosen.version(), Version(2, 5));
    EXPECT_EQ(chosen.path, u"/work");

    CurrentFolder plain(u"/home");
    EXPECT_EQ(plain.id(), "");
    EXPECT_EQ(plain.version(), Version());

    std::u16string text = u"pl";
    TabCompletion completion("t1", std::move(text));
    EXPECT_EQ(completion.text, u"pl");
    EXPECT_EQ(text, u"");
    Workspace workspace;
    Variable variable("v1");
    VariableChange change;
    const std::pair<const connector::common::v1::Message*, std::string> cases[] = {
        {&completion, "t1"}, {&workspace, ""}, {&variable, "v1"}, {&change, ""}};
    for (const auto& [message, id] : cases) {
        EXPECT_EQ(message->id(), id);
        EXPECT_EQ(message->version(), Version());
    }
}

TEST(DesktopResponses, TabCompletionResponseForms)
{
    TabCompletionResponse failed(oneFault());
    EXPECT_EQ(failed.text, u"");
    EXPECT_TRUE(failed.completions.empty());
    EXPECT_EQ(failed.faults(), oneFault());

    TabCompletionResponse completed(u"pl", {u"plot", u"plot3"});
    EXPECT_EQ(completed.text, u"pl");
    EXPECT_EQ(completed.completions, (std::vector<std::u16string>{u"plot", u"plot3"}));
    EXPECT_TRUE(completed.faults().empty());

    TabCompletionResponse withId("t1", u"x", {}, oneFault());
    EXPECT_EQ(withId.id(), "t1");
    EXPECT_EQ(withId.faults(), oneFault());
    EXPECT_EQ(withId.version(), Version());
}

TEST(DesktopResponses, PayloadFreeAnswersCarryOnlyTheirFaults)
{
    WorkspaceResponse workspace;
    VariableResponse variable(oneFault());
    VariableChangeResponse change("c1", oneFault());
    EXPECT_TRUE(workspace.faults().empty());
    EXPECT_EQ(variable.faults(), oneFault());
    EXPECT_EQ(variable.id(), "");
    EXPECT_EQ(change.id(), "c1");
    EXPECT_EQ(change.faults(), oneFault());
    for (const connector::common::v1::Response* response :
         std::initializer_list<const connector::common::v1::Response*>{&workspace, &variable, &change}) {
        EXPECT_EQ(response->version(), Version());
    }
}

TEST(DesktopServiceProvider, EachRequestReachesItsOwnHandle)
{
    connapi_testing::expectEachRequestReachesItsSlot<DesktopServiceProvider>(
        std::make_unique<CurrentFolder>(u"/work"), std::make_unique<TabCompletion>(u"pl"),
        std::make_unique<Workspace>(), std::make_unique<Variable>(), std::make_unique<VariableChange>("c1"));
}

TEST(DesktopServiceProvider, MessagesOfOtherFamiliesAreRefused)
{
    auto provider = connapi_testing::runningRecorder<DesktopServiceProvider, CurrentFolder, TabCompletion, Workspace,
                                                     Variable, VariableChange>();
    connapi_testing::expectRefused(provider, std::make_unique<connector::editor::v1::SyntaxHighlighting>(u"x"));
    connapi_testing::expectRefused(provider, std::make_unique<WorkspaceResponse>());
}

} // namespace

#include "connector/api/desktop/TabCompletion.hpp"
#include "connector/api/editor/CodeAnalyzer.hpp"
#include "connector/api/editor/CodeAnalyzerResponse.hpp"
#include "connector/api/editor/EditorServiceProvider.hpp"
#include "connector/api/editor/FormatCode.hpp"
#include "connector/api/editor/FormatCodeResponse.hpp"
#include "connector/api/editor/OpenOrCreateInEditor.hpp"
#include "connector/api/editor/OpenToLineInEditor.hpp"
#include "connector/api/editor/SyntaxHighlighting.hpp"
#include "connector/api/editor/SyntaxHighlightingResponse.hpp"
#include "tests/connector/api/DispatchTable.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using namespace connector::editor::v1;
using connector::common::v1::Fault;
using connector::common::v1::Version;

std::vector<Fault> oneFault()
{
    std::vector<Fault> faults;
    faults.emplace_back("editor.busy", "The editor is busy.");
    return faults;
}

TEST(EditorResponses, AnswersBuiltFromFaultsCarryFixedEmptyPayloads)
{
    FormatCodeResponse formatted(oneFault());
    EXPECT_EQ(formatted.text, u"");
    for (std::int32_t number :
         {formatted.number1, formatted.number2, formatted.number3, formatted.number4, formatted.number5}) {
        EXPECT_EQ(number, -1);
    }
    EXPECT_EQ(formatted.faults(), oneFault());
    EXPECT_EQ(formatted.version(), Version());

    SyntaxHighlightingResponse highlighted(oneFault());
    EXPECT_FALSE(highlighted.flag);
    EXPECT_TRUE(highlighted.shortValues.empty());
    EXPECT_TRUE(highlighted.firstValues.empty());
    EXPECT_TRUE(highlighted.secondValues.empty());

    CodeAnalyzerResponse analysed(oneFault());
    EXPECT_TRUE(analysed.analyzerMessages.empty());
    EXPECT_EQ(analysed.faults(), oneFault());
}

TEST(EditorResponses, PayloadAndIdentifierFormsKeepEveryField)
{
    std::u16string text = u"x = 1;";
    FormatCodeResponse formatted(std::move(text), 1, -2, 3, 0, 5);
    EXPECT_EQ(formatted.text, u"x = 1;");
    EXPECT_EQ(text, u"");
    EXPECT_EQ(formatted.number2, -2);
    EXPECT_EQ(formatted.number5, 5);
    EXPECT_TRUE(formatted.faults().empty());

    FormatCodeResponse withId("f1", u"y", 6, 7, 8, 9, 10, oneFault());
    EXPECT_EQ(withId.id(), "f1");
    EXPECT_EQ(withId.number1, 6);
    EXPECT_EQ(withId.number5, 10);
    EXPECT_EQ(withId.faults(), oneFault());
    EXPECT_EQ(withId.version(), Version());

    std::vector<std::uint16_t> shortValues{1, 65535};
    SyntaxHighlightingResponse highlighted("h1", true, std::move(shortValues), {2, 3}, {4}, {});
    EXPECT_TRUE(highlighted.flag);
    EXPECT_EQ(highlighted.shortValues, (std::vector<std::uint16_t>{1, 65535}));
    EXPECT_TRUE(shortValues.empty());
    EXPECT_EQ(highlighted.firstValues, (std::vector<std::uint32_t>{2, 3}));
    EXPECT_EQ(highlighted.secondValues, (std::vector<std::uint32_t>{4}));
    EXPECT_TRUE(highlighted.faults().empty());

    CodeAnalyzerResponse none(std::vector<CodeAnalyzerMessage>{});
    EXPECT_TRUE(none.analyzerMessages.empty());
    EXPECT_TRUE(none.faults().empty());

    std::vector<CodeAnalyzerMessage> findings;
    findings.emplace_back(u"unused variable", -4, 1, 2, 4294967295U);
    CodeAnalyzerResponse analysed("a1", std::move(findings), {});
    ASSERT_EQ(analysed.analyzerMessages.size(), 1U);
    const CodeAnalyzerMessage& finding = analysed.analyzerMessages[0];
    EXPECT_EQ(finding.text, u"unused variable");
    EXPECT_EQ(finding.number, -4);
    EXPECT_EQ(finding.value1, 1U);
    EXPECT_EQ(finding.value2, 2U);
    EXPECT_EQ(finding.value3, 4294967295U);
}

TEST(EditorRequests, FirstTextsAreMovedInAndSecondTextsAndPathsCopied)
{
    std::u16string text = u"code";
    const std::u16string aux = u"options";
    FormatCode format(std::move(text), aux, -1, 0, 7);
    EXPECT_EQ(format.text, u"code");
    EXPECT_EQ(text, u"");
    EXPECT_EQ(format.auxText, u"options");
    EXPECT_EQ(aux, u"options");
    EXPECT_EQ(format.number1, -1);
    EXPECT_EQ(format.number3, 7);

    CodeAnalyzer analyse("c1", u"code", aux);
    EXPECT_EQ(analyse.id(), "c1");
    EXPECT_EQ(analyse.auxText, u"options");

    const std::pair<const connector::common::v1::Message*, std::string> versioned[] = {{&format, ""}, {&analyse, "c1"}};
    for (const auto& [message, id] : versioned) {
        EXPECT_EQ(message->id(), id);
        EXPECT_EQ(message->version(), Version());
    }

    OpenToLineInEditor toLine(u"/a.m", -3, -9, true);
    EXPECT_EQ(toLine.path, u"/a.m");
    EXPECT_EQ(toLine.line, -3);
    EXPECT_EQ(toLine.number, -9);
    EXPECT_TRUE(toLine.flag);
    EXPECT_EQ(OpenOrCreateInEditor(u"/b.m").path, u"/b.m");
}

TEST(EditorRequests, OpenRequestsCarryNoIdentifierAndNoVersion)
{
    static_assert(!std::is_base_of_v<connector::common::v1::Message, OpenOrCreateInEditor>);
    static_assert(!std::is_base_of_v<connector::common::v1::Message, OpenToLineInEditor>);
    // A serialiser that asks for the common base finds none.
    std::unique_ptr<connector::Message> open = std::make_unique<OpenOrCreateInEditor>(u"/a.m");
    EXPECT_EQ(dynamic_cast<connector::common::v1::Message*>(open.get()), nullptr);
    std::unique_ptr<connector::Message> highlight = std::make_unique<SyntaxHighlighting>(u"x");
    EXPECT_NE(dynamic_cast<connector::common::v1::Message*>(highlight.get()), nullptr);
}

TEST(EditorServiceProvider, EachRequestReachesItsOwnHandle)
{
    connapi_testing::expectEachRequestReachesItsSlot<EditorServiceProvider>(
        std::make_unique<SyntaxHighlighting>(u"x"), std::make_unique<FormatCode>(u"x", u"", 1, 2, 3),
        std::make_unique<CodeAnalyzer>(u"x", u""), std::make_unique<OpenOrCreateInEditor>(u"/a.m"),
        std::make_unique<OpenToLineInEditor>(u"/a.m", 3, 0, false));
}

TEST(EditorServiceProvider, MessagesOfOtherFamiliesAreRefused)
{
    auto provider = connapi_testing::runningRecorder<EditorServiceProvider, SyntaxHighlighting, FormatCode,
                                                     CodeAnalyzer, OpenOrCreateInEditor, OpenToLineInEditor>();
    connapi_testing::expectRefused(provider, std::make_unique<connector::desktop::v1::TabCompletion>(u"pl"));
}

} // namespace

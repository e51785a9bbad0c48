#include "platform/blockdiagram/modelutil/DxArrayUtil.hpp"

#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/dxarray/NStrings.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Pieces = std::unique_ptr<NStrings, void (*)(NStrings*)>;

std::vector<std::string> split(const char* text, const char* delimiter = ",")
{
    const Pieces pieces(vnu::DxArrayUtil::SafeDelimitedStringToNStringsUtil(text, delimiter), free_NStrings);
    std::vector<std::string> out;
    for (int i = 0; i < pieces->n; ++i) {
        out.emplace_back(pieces->strings[i] == nullptr ? "<absent>" : pieces->strings[i]);
    }
    return out;
}

std::string join(std::vector<const char*> entries, const char* delimiter = ",")
{
    std::vector<char*> view;
    for (const char* e : entries) {
        view.push_back(const_cast<char*>(e));
    }
    const NStrings strings{static_cast<int>(view.size()), view.data()};
    char* joined = vnu::DxArrayUtil::SafeNStringsToDelimitedStringUtil(&strings, delimiter);
    std::string out = joined == nullptr ? "<null>" : joined;
    utFree(joined);
    return out;
}

using Texts = std::vector<std::string>;

} // namespace

TEST(DxArrayUtil, SplittingGivesThePiecesInOrderWithAbsentOnesForEmptyPieces)
{
    struct Case {
        const char* text;
        const char* delimiter;
        Texts expected;
    };
    const Case cases[] = {
        {nullptr, ",", {}},
        {"", ",", {}},
        {"on", ",", {"on"}},
        {"on,off,maybe", ",", {"on", "off", "maybe"}},
        {" on ,\toff ", ",", {"on", "off"}},
        {"a,,b", ",", {"a", "<absent>", "b"}},
        {"a,", ",", {"a", "<absent>"}},
        {" , ", ",", {"<absent>", "<absent>"}},
        {"a::b:c", "::", {"a", "b:c"}},
        {"a,b", "", {"a,b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split(c.text, c.delimiter), c.expected) << (c.text == nullptr ? "null" : c.text);
    }
}

TEST(DxArrayUtil, JoiningPutsTheDelimiterBetweenEntriesAndNothingElse)
{
    EXPECT_EQ(join({"a", nullptr, "c"}), "a,,c");
    EXPECT_EQ(join({"x"}, "::"), "x");
    EXPECT_EQ(join({"x", "y"}, "::"), "x::y");
    EXPECT_EQ(join({}), "");
    char* none = vnu::DxArrayUtil::SafeNStringsToDelimitedStringUtil(nullptr, ",");
    EXPECT_STREQ(none, "");
    utFree(none);

    uttesting::failAllocationsAfter(0);
    EXPECT_EQ(join({"a"}), "<null>");
    uttesting::failAllocationsAfter(-1);
}

TEST(NStrings, ANewListHasNullEntriesAndFreeingReleasesThem)
{
    NStrings* list = new_NStrings(2);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->n, 2);
    EXPECT_EQ(list->strings[0], nullptr);
    list->strings[1] = static_cast<char*>(std::malloc(4)); // freed with the list (the leak checker watches)
    free_NStrings(list);
    free_NStrings(nullptr);

    NStrings* none = new_NStrings(-3);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->n, 0);
    free_NStrings(none);
}

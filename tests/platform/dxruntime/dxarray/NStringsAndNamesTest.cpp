#include "platform/dxruntime/dxarray/NStrings.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The pieces of a list, an absent piece as "<none>".
std::vector<std::string> pieces(const char* text, const char* delimiter)
{
    std::unique_ptr<NStrings, void (*)(NStrings*)> list(delimited_string_to_NStrings(text, delimiter, nullptr),
                                                        free_NStrings);
    std::vector<std::string> out;
    for (int i = 0; i < list->n; ++i) {
        out.emplace_back(list->strings[i] == nullptr ? "<none>" : list->strings[i]);
    }
    return out;
}

} // namespace

TEST(DelimitedStringToNStrings, SplitsAtTheDelimiterDroppingBlanks)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(pieces("a,b", ","), (V{"a", "b"}));
    EXPECT_EQ(pieces(" a ,\tb\t", ","), (V{"a", "b"}));
    EXPECT_EQ(pieces("a,,b,", ","), (V{"a", "<none>", "b", "<none>"}));
    EXPECT_EQ(pieces("", ","), V{});
    EXPECT_EQ(pieces(nullptr, ","), V{});
    EXPECT_EQ(pieces("a::b", "::"), (V{"a", "b"}));
    EXPECT_EQ(pieces("a,b", nullptr), (V{"a,b"}));
}

TEST(DxIsValidMatName, ALetterThenLettersDigitsAndUnderscoresAndNoKeyword)
{
    for (const char* good : {"a", "dsm_1", "A9", "x_"}) {
        EXPECT_TRUE(dxIsValidMatName(good)) << good;
    }
    const std::string longest(63, 'a');
    EXPECT_TRUE(dxIsValidMatName(longest.c_str()));
    const std::string tooLong(64, 'a');
    for (const char* bad : {"1b", "_a", "", "a b", "a-b", "for", "end", tooLong.c_str()}) {
        EXPECT_FALSE(dxIsValidMatName(bad)) << bad;
    }
    EXPECT_FALSE(dxIsValidMatName(nullptr));
}

TEST(DxIsValidDvfName, AFunctionNameFollowsTheVariableNameRule)
{
    EXPECT_TRUE(dxIsValidDvfName("step_1"));
    EXPECT_TRUE(matrix::detail::noninlined::dx_array_api::dxIsValidDvfName("f"));
    for (const char* bad : {"1abc", "", "while", "a.b"}) {
        EXPECT_FALSE(dxIsValidDvfName(bad)) << bad;
    }
    EXPECT_FALSE(dxIsValidDvfName(nullptr));
}

TEST(DxSafeCreateCellMatrix, MakesAnEmptyCellArray)
{
    dxArray* cells = dxSafeCreateCellMatrix(3, 1);
    ASSERT_NE(cells, nullptr);
    EXPECT_TRUE(dxIsCell(cells));
    EXPECT_EQ(dxGetNumberOfElements(cells), 3U);
    EXPECT_EQ(dxGetCell(cells, 0), nullptr);
    dxDestroyArray(cells);
}

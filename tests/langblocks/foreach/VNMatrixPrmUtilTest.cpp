/*
 * Exercises the conversions of VNMatrixPrmUtil between cell arrays, comma-separated text and
 * vectors of flags, choices or owned C strings, together with the checks that refuse bad values.
 * Most calls hand back a diagnostic, null on success, and write their result through a reference;
 * the tests compare both after turning them into plain strings. A shared fixture supplies a block
 * whose path appears in expected messages, one reusable list of owned strings, and a count of live
 * arrays taken before and after each test. Out-of-memory paths are reached by counters that refuse
 * allocations after a given number.
 */
#include "langblocks/foreach/VNMatrixPrmUtil.hpp"

#include "langblocks/foreach/VNImplicitIteratorPrmDescList.hpp"
#include "langblocks/foreach/VNLangImplicitIteratorUtil.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "tests/langblocks/foreach/ForEachTestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using fetest::cell;
using fetest::describe;
using fetest::Diagnostic;
using fetest::entries;
using fetest::texts;
using U = VNMatrixPrmUtil;

// Every test leaves no array value and no refused allocation behind.
class MatrixPrmUtil : public ::testing::Test {
protected:
    // The count is a baseline, so arrays that already exist before the test are not held against
    // it.
    void SetUp() override { mLive = dxtesting::numLiveArrays(); }
    void TearDown() override
    {
        // Refusals are lifted here as well as in the tests, because a test that ends early, or one
        // that leaves a refusal set, would otherwise starve the next one.
        uttesting::failAllocationsAfter(-1);
        dxtesting::failAllocationsAfter(-1);
        // Local array holders of the test body are destroyed before TearDown runs, so a higher
        // count means that a conversion kept or lost an array.
        EXPECT_EQ(dxtesting::numLiveArrays(), mLive) << "array values left behind";
    }

    // The fixture's one list, now holding owned copies of the texts (nullptr stays null); what it held
    // before is freed, and so is what it holds at the end.
    std::vector<char*>& list(std::vector<const char*> items)
    {
        // The same vector is refilled on each call, so a reference from an earlier call shows the
        // new entries, and entry pointers taken earlier are dangling.
        freeList();
        for (const char* item : items) {
            mList.push_back(utStrdup(item));
        }
        return mList;
    }

    void freeList()
    {
        for (char* entry : mList) {
            utFree(entry);
        }
        // Without the clear, the next call or the destructor would free the same pointers again.
        mList.clear();
    }

    ~MatrixPrmUtil() override { freeList(); }

    // The order of these members matters: block is made by builder, and path is read from block,
    // so each needs the one before it to be initialized.
    vntest::DiagramBuilder builder;
    VNBlock& block = builder.block(CONSTANT_BLOCK, u"C", 0, 1);
    std::string path = fl::i18n::to_string(block.getFullPath(false));
    std::vector<char*> mList;

private:
    std::size_t mLive = 0;
};

// Takes ownership of the text: it is copied, then freed, and the caller's pointer must not be read
// afterwards. Null becomes "<null>", which keeps it distinct from an empty string.
std::string takeText(char* text)
{
    std::string s = text == nullptr ? "<null>" : text;
    utFree(text);
    return s;
}

} // namespace

TEST_F(MatrixPrmUtil, CellArrayChecksNameTheFirstBadElementCountingFromOne)
{
    using Check = std::function<vnsvDiagnosticImpl*(const VNBlock*, const dxArray_tag*)>;
    // The three checks take different arguments; wrapping them in one signature lets a single
    // table of cases mix them.
    const Check plain = [](const VNBlock* b, const dxArray_tag* v) { return U::CharDxArrayDiag(b, "Partition", v); };
    const Check onOff = [](const VNBlock* b, const dxArray_tag* v) {
        return U::BoolCharDxArrayDiag(b, "Partition", v);
    };
    const Check partition = [](const VNBlock* b, const dxArray_tag* v) {
        return U::EnumCharDxArrayDiag(b, "Partition", v, &ImplicitInputIterOpt_EnumStr);
    };
    const Check states = [](const VNBlock* b, const dxArray_tag* v) {
        return U::EnumCharDxArrayDiag(b, "Partition", v,
                                      &VNImplicitIteratorPrmDescList::ImplicitIterStateType_EnumStr());
    };
    const std::string notCells = "Vantric:blocks:InvalidDxArrayParam(Partition, " + path + ")";
    // k is the position of the element counted from one, as the diagnostic reports it.
    const auto notText = [&](int k) {
        return "Vantric:blocks:InvalidStringCellArray(Partition, " + path + ", " + std::to_string(k) + ")";
    };
    const auto notChoice = [&](int k) {
        return "Vantric:blocks:InvalidEnumStringCellArray(Partition, " + path + ", " + std::to_string(k) + ")";
    };
    struct Case {
        const char* what;
        Check check;
        fetest::Array value;
        std::string expected;
    };
    // An empty expected string marks a value the check accepts. Elements are tested in order and
    // the first failure ends the check: for "on", a number, "maybe" the number at 2 is reported,
    // not the unknown word at 3. Null and empty elements pass but still count, so "maybe" after an
    // empty element is at position 2.
    Case cases[] = {
        {"no value", plain, nullptr, notCells},
        {"an empty cell array", plain, cell({}), notCells},
        {"a character array", plain, fetest::Array(dxCreateString("on")), notCells},
        {"a number as third element", plain, cell({"a", "b", "#3"}), notText(3)},
        {"only null and empty elements", plain, cell({"<null>", "<empty>", ""}), ""},
        {"positions run over all dimensions", plain, cell({"a", "b", "#1", "c"}, 2), notText(3)},
        {"on, off and the phased-out yes and no", onOff, cell({"on", "off", "yes", "no"}), ""},
        {"maybe as second element", onOff, cell({"on", "maybe"}), notChoice(2)},
        {"the first failing element decides", onOff, cell({"on", "#1", "maybe"}), notText(2)},
        {"empty elements are not looked up", onOff, cell({"<empty>", "maybe"}), notChoice(2)},
        {"hidden choices of a text table", partition, cell({"Along dimension", "None", "off"}), ""},
        {"a message table", states, cell({"Same state for all iterations", "One state for all iterations", "held"}),
         notChoice(3)},
    };
    for (const Case& c : cases) {
        const Diagnostic d(c.check(&block, c.value.get()));
        EXPECT_EQ(describe(d.get()), c.expected) << c.what;
    }
    // Without a block or a parameter name the diagnostic is still made, with both places left
    // blank.
    const Diagnostic noBlock(U::CharDxArrayDiag(nullptr, nullptr, nullptr));
    EXPECT_EQ(describe(noBlock.get()), "Vantric:blocks:InvalidDxArrayParam(, )");
}

TEST_F(MatrixPrmUtil, FlagsConvertThroughTheYesNoTable)
{
    // yes and no are still read, with the notice that they are being phased out.
    ASSERT_EQ(YES_NO_EnumStr.numEntries, 4);
    // Each row reads text, value, visibility. "on" and "yes" share the value 1, "off" and "no" the
    // value 0, yet flags written as text further down come out as "on" and "off".
    const std::vector<std::string> rows{"on 1 0", "off 0 0", "no 0 2", "yes 1 2"};
    for (int i = 0; i < 4; ++i) {
        const EnumStrValue& r = YES_NO_EnumStr.entries[i];
        EXPECT_EQ(std::string(r.text) + " " + std::to_string(r.value) + " " + std::to_string(r.visibility),
                  rows[static_cast<std::size_t>(i)]);
        // Just the last two rows, "no" and "yes", carry a notice.
        EXPECT_EQ(r.noticeId == nullptr, i < 2);
    }
    EXPECT_STREQ(YES_NO_EnumStr.entries[3].noticeId, "Vantric:ObsoleteYesNoValue");
    // Searching backwards from position 0 can match at the start alone, so this compares the
    // beginning of the notice and leaves the rest open.
    EXPECT_EQ(std::string(YES_NO_EnumStr.entries[2].noticeText).rfind("the use of 'yes' and 'no' as property", 0), 0U);

    const fetest::Array yesEmptyOff = cell({"yes", "<empty>", "off"});
    // The vector starts with one entry to show that the result replaces the old contents: three
    // elements give three flags, not four.
    std::vector<bool> flags{true};
    EXPECT_EQ(U::CharDxArray2BoolVector(yesEmptyOff.get(), flags, false), nullptr);
    EXPECT_EQ(flags, (std::vector<bool>{true, false, false}));
    // Changing the default from false to true alters the empty element alone; "yes" and "off" keep
    // their own values.
    U::CharDxArray2BoolVector(yesEmptyOff.get(), flags, true);
    EXPECT_EQ(flags, (std::vector<bool>{true, true, false}));

    // A word the table does not hold is -1, which reads as true; an absent piece takes the default.
    EXPECT_EQ(U::CommaSeparatedCharString2BoolVector("on,off,maybe", flags, false), nullptr);
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true}));
    U::CommaSeparatedCharString2BoolVector("no,,yes", flags, true);
    EXPECT_EQ(flags, (std::vector<bool>{false, true, true}));

    char* text = nullptr;
    EXPECT_EQ(U::BoolVector2CommaSeparatedCharString({true, false, true}, text), nullptr);
    EXPECT_EQ(takeText(text), "on,off,on");
    text = utStrdup("old");
    // The conversion overwrites the pointer without freeing what it held, so the old text must be
    // kept and freed by the caller. An empty vector yields null, not an empty string.
    char* const old = text;
    EXPECT_EQ(U::BoolVector2CommaSeparatedCharString({}, text), nullptr);
    EXPECT_EQ(text, nullptr);
    utFree(old);

    // The result is a column: two flags make a 2-by-1 cell array.
    const fetest::Array column(U::BoolVector2CharDxArray({false, true}));
    EXPECT_EQ(dxGetM(column.get()), 2U);
    EXPECT_EQ(dxGetN(column.get()), 1U);
    EXPECT_EQ(texts(column.get()), (std::vector<std::string>{"off", "on"}));
}

TEST_F(MatrixPrmUtil, ChoiceConversionsKeepUnknownWordsAsMinusOne)
{
    std::vector<ImplicitInpIterOpt> choices{IMPLICIT_INP_ITER_ON};
    // The trailing comma opens a fourth, empty piece, which takes the default. "None" maps to the
    // same value as "off", and "bogus" becomes -1 without a diagnostic, so a caller that needs
    // valid choices has to check them separately.
    EXPECT_EQ(U::CommaSeparatedCharString2EnumVector("on,None,bogus,", choices, &ImplicitInputIterOpt_EnumStr,
                                                     IMPLICIT_INP_ITER_OFF),
              nullptr);
    EXPECT_EQ(choices, (std::vector<ImplicitInpIterOpt>{IMPLICIT_INP_ITER_ON, IMPLICIT_INP_ITER_OFF,
                                                        static_cast<ImplicitInpIterOpt>(-1), IMPLICIT_INP_ITER_OFF}));

    // Empty and null elements both take the default, here on, while the unknown "x" still gives
    // -1.
    const fetest::Array partition = cell({"Along dimension", "<empty>", "<null>", "x"});
    U::CharDxArray2EnumVector(partition.get(), choices, &ImplicitInputIterOpt_EnumStr, IMPLICIT_INP_ITER_ON);
    EXPECT_EQ(choices, (std::vector<ImplicitInpIterOpt>{IMPLICIT_INP_ITER_ON, IMPLICIT_INP_ITER_ON,
                                                        IMPLICIT_INP_ITER_ON, static_cast<ImplicitInpIterOpt>(-1)}));

    char* text = nullptr;
    EXPECT_EQ(U::EnumVector2CommaSeparatedCharString(
                  std::vector<ImplicitInpIterOpt>{IMPLICIT_INP_ITER_ON, IMPLICIT_INP_ITER_OFF}, text,
                  &ImplicitInputIterOpt_EnumStr),
              nullptr);
    EXPECT_EQ(takeText(text), "on,off");

    const std::vector<ImplicitOutIterOpt> outputs{IMPLICIT_OUT_ITER_OFF, IMPLICIT_OUT_ITER_ON};
    const fetest::Array column(U::EnumVector2CharDxArray(outputs, &ImplicitOutputIterOpt_EnumStr));
    EXPECT_EQ(texts(column.get()), (std::vector<std::string>{"off", "on"}));
    // Starts empty and is read back with the opposite default to the first entry, so an "off" that
    // was lost would show up as on.
    std::vector<ImplicitOutIterOpt> back;
    U::CharDxArray2EnumVector(column.get(), back, &ImplicitOutputIterOpt_EnumStr, IMPLICIT_OUT_ITER_ON);
    EXPECT_EQ(back, outputs);
}

TEST_F(MatrixPrmUtil, StringListsOwnTheirEntries)
{
    // The three old entries are freed, two new ones made.
    std::vector<char*>& three = list({"x", "y", "z"});
    // Read after list() has run, so the strings it freed itself are not counted.
    const long before = uttesting::numReleased();
    EXPECT_EQ(U::CommaSeparatedCharString2CharVector("a,b", three), nullptr);
    EXPECT_EQ(uttesting::numReleased() - before, 3);
    EXPECT_EQ(entries(three), (std::vector<std::string>{"a", "b"}));

    std::vector<char*>& one = list({"old"});
    const fetest::Array value = cell({"p", "<empty>", "<null>", ""});
    EXPECT_EQ(U::CharDxArray2CharVector(value.get(), one), nullptr);
    // Empty text, an empty element and a null element all end up as a null entry, which keeps its
    // place in the list.
    EXPECT_EQ(entries(one), (std::vector<std::string>{"p", "<null>", "<null>", "<null>"}));

    // A null entry becomes one blank in the cell array and an empty field in the text.
    std::vector<char*>& withNull = list({"a", nullptr, "c"});
    const fetest::Array column(U::CharVector2CharDxArray(withNull));
    EXPECT_EQ(dxGetN(column.get()), 1U);
    EXPECT_EQ(texts(column.get()), (std::vector<std::string>{"a", " ", "c"}));
    char* text = nullptr;
    EXPECT_EQ(U::CharVector2CommaSeparatedCharString(withNull, text), nullptr);
    EXPECT_EQ(takeText(text), "a,,c");
    // text still holds the pointer that takeText freed; the call may only overwrite it, and does
    // so with null for an empty list.
    EXPECT_EQ(U::CharVector2CommaSeparatedCharString({}, text), nullptr);
    EXPECT_EQ(text, nullptr);

    // Text written from a list reads back as the same list.
    std::vector<char*>& dims = list({"2", "[1 3]", "k+1"});
    // An assertion that stops the test, since text is read and freed next. Blanks and brackets
    // survive the trip because the text is split at commas alone.
    ASSERT_EQ(U::CharVector2CommaSeparatedCharString(dims, text), nullptr);
    std::vector<char*> again;
    U::CommaSeparatedCharString2CharVector(text, again);
    utFree(text);
    EXPECT_EQ(entries(again), entries(dims));
    // These copies belong to a local vector that the fixture does not know, so they are freed
    // here.
    for (char* entry : again) {
        utFree(entry);
    }
}

TEST_F(MatrixPrmUtil, JoiningRefusesAnEntryHoldingACommaAndLeavesTheResultAlone)
{
    char sentinel = '\0';
    // Points at a local character rather than allocated memory: an unchanged address proves that
    // the refused call did not write its result.
    char* text = &sentinel;
    // Joined, "max(1,2)" would read back as two entries, "max(1" and "2)". The diagnostic names
    // the entry and its position from one.
    const Diagnostic d(U::CharVector2CommaSeparatedCharString(list({"a", "max(1,2)"}), text));
    EXPECT_EQ(describe(d.get()), "Vantric:blocks:ListEntryHoldsComma(max(1,2), 2)");
    EXPECT_EQ(text, &sentinel);

    const EnumStrValue rows[] = {{"x,y", 1}, {"z", 0}};
    const EnumStrs table{2, rows};
    // Flags go through the same template as choices: false selects "z" and true selects "x,y", so
    // the second entry is the one refused.
    const Diagnostic e(U::EnumVector2CommaSeparatedCharString(std::vector<bool>{false, true}, text, &table));
    EXPECT_EQ(describe(e.get()), "Vantric:blocks:ListEntryHoldsComma(x,y, 2)");
    EXPECT_EQ(text, &sentinel);
}

TEST_F(MatrixPrmUtil, TheEvaluationTextOfACellArrayStaysWithinItsBraces)
{
    struct Case {
        const char* text;
        const char* expected; // null: refused
    };
    // Accepted texts are wrapped in braces unchanged. Quoted parts are skipped, so the brace in
    // "x}" does not count and the doubled quote in 'it''s' does not end the string. Refused are a
    // brace that closes the outer pair early, an open quote, unmatched or crossed brackets, a
    // comment sign and a line break outside quotes.
    const Case cases[] = {
        {"'a','b'", "{'a','b'}"},
        {nullptr, "{}"},
        {"'it''s', \"x}\", [1 2], {3}", "{'it''s', \"x}\", [1 2], {3}}"},
        {"'a'}; delete_everything(); {'b'", nullptr},
        {"'a", nullptr},
        {"a)", nullptr},
        {"(a]", nullptr},
        {"'a' % }", nullptr},
        {"'a'\n}", nullptr},
        {"x'", nullptr},
    };
    for (const Case& c : cases) {
        char* out = nullptr;
        const Diagnostic d(U::CharString2CellArrayEvalStr(c.text, out));
        if (c.expected != nullptr) {
            EXPECT_EQ(d.get(), nullptr) << c.text;
            EXPECT_EQ(takeText(out), c.expected) << (c.text == nullptr ? "null" : c.text);
        } else {
            // The null text belongs to an accepted row, so c.text can be appended here.
            EXPECT_EQ(describe(d.get()), std::string("Vantric:blocks:InvalidCellArrayExpressionText(") + c.text + ")");
            EXPECT_EQ(out, nullptr) << c.text;
        }
    }
}

TEST_F(MatrixPrmUtil, RunningOutOfMemoryLosesNothing)
{
    char* out = nullptr;
    // The number is how many allocations still succeed: 0 refuses the very next one, 1 lets one
    // through.
    uttesting::failAllocationsAfter(0);
    const Diagnostic evalText(U::CharString2CellArrayEvalStr("1", out));
    EXPECT_TRUE(vnsvIsOutOfMemoryDiagnostic(evalText.get()));
    EXPECT_EQ(out, nullptr);

    // Lifted before list() is called, because it copies its strings and needs memory itself.
    uttesting::failAllocationsAfter(-1);
    std::vector<char*>& kept = list({"a", "b"});
    char sentinel = '\0';
    out = &sentinel;
    uttesting::failAllocationsAfter(0);
    const Diagnostic joined(U::CharVector2CommaSeparatedCharString(kept, out));
    EXPECT_TRUE(vnsvIsOutOfMemoryDiagnostic(joined.get()));
    EXPECT_EQ(out, &sentinel);

    // The second copy fails: the first is released, the list keeps its entries.
    uttesting::failAllocationsAfter(1);
    // Splitting reports the shortage by throwing, unlike joining above, which returns a
    // diagnostic.
    EXPECT_THROW(U::CommaSeparatedCharString2CharVector("c,d", kept), fl::except::bad_alloc);
    uttesting::failAllocationsAfter(-1);
    EXPECT_EQ(entries(kept), (std::vector<std::string>{"a", "b"}));

    // The second element cannot be made: the cell array goes again, the diagnostic is thrown.
    dxtesting::failAllocationsAfter(2);
    try {
        // Two allocations are allowed: the cell array and the element "a". The third, for "b", is
        // refused, and the live count in TearDown shows whether the half-filled array was
        // released.
        U::CharVector2CharDxArray(kept);
        ADD_FAILURE() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_TRUE(vnsvIsOutOfMemoryDiagnostic(&e.diagnostic()));
    }
}

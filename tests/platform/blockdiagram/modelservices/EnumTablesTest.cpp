/*
 * Defines enumeration tables as file statics, one with message identifiers and one with plain
 * texts, and checks lookups from value to text and back. Two counter readings around the tables
 * show that building them does not touch the message catalogue; texts are fetched when a lookup
 * needs them. The last test covers the deleter, which must free tables made at run time and leave
 * the static ones usable.
 */
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/modelservices/SmartEnumValuesDeleter.hpp"
#include "messages/Vantric/dialog.hpp"
#include "messages/VnTest/odd-words.hpp"
#include "platform/blockdiagram/VnFeature.hpp"
#include "platform/blockdiagram/modelservices/EnumMsgIds.hpp"
#include "platform/blockdiagram/modelservices/EnumStrs.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/i18n/MessageCatalog.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// A file's statics as every modelling source file ends: the field keys, the tables, the switches.
long lookupsBeforeStatics = fl::i18n::MessageCatalog::lookup_count();

} // namespace

VN_FILE_STATICS();

namespace {

// The position in the array is not the value: entries 0 and 2 both carry 0, so the order of
// entries decides which one a search by value finds.
EnumMsgIdPairs TestChoice_values[] = {
    {std::make_shared<Vantric::dialog::Classic_CB>(), 0},
    {std::make_shared<VnTest::odd_words::delete_>(), 1},
    {std::make_shared<VnTest::odd_words::_3D_View>(), 0, ENUM_STR_HIDDEN},
    {std::make_shared<VnTest::odd_words::Lines>(), 2, ENUM_STR_WITH_NOTICE, "VnTest:odd-words:Lines", "phased out"},
};
// The count is written by hand and has to match the array, here 4 entries.
EnumMsgIds TestChoice_EnumStr(4, TestChoice_values, false);

const EnumStrValue TestPlain_values[] = {{"auto", 100}, {"double", 0}, {"int8", 2}, {"Along dimension", 1, ENUM_STR_HIDDEN}};
const EnumStrs TestPlain_EnumStr = {4, TestPlain_values};

// Statics of one file are initialised from top to bottom, so this must stay below the tables, and
// lookupsBeforeStatics above them, for the difference to cover their construction.
long lookupsAfterStatics = fl::i18n::MessageCatalog::lookup_count();

} // namespace

VN_DEFINE_FEATURE(TestEnumTablesSwitch, "A switch among a file's statics", "tests/EnumTablesTest", "Tests", 1, 0, nullptr);

TEST(EnumTables, FileStaticsBuildTheirTablesWithoutCatalogueLookups)
{
    EXPECT_EQ(lookupsAfterStatics, lookupsBeforeStatics);
    EXPECT_EQ(vn_file_diagnostic_field_keys.STAGE, u"STAGE");
    EXPECT_EQ(VNFEAT_TestEnumTablesSwitch->peek(), 0);
}

TEST(EnumTables, MessageTableLooksValuesAndTextsUpBothWays)
{
    const vnsvStringOrID* choice = EnumMsgIds_EnumValue_to_MsgId(&TestChoice_EnumStr, 1);
    ASSERT_NE(choice, nullptr);
    // getID gives a pointer to the shared pointer, hence the two dereferences.
    EXPECT_EQ((*choice->getID())->getKey(), "delete");
    EXPECT_EQ(EnumMsgIds_EnumValue_to_MsgId(&TestChoice_EnumStr, 7), nullptr);

    // A value that two entries share answers with the first; hidden and notice entries stay valid.
    EXPECT_STREQ(EnumMsgIds_EnumValue_to_string(&TestChoice_EnumStr, 0, false), "Classic");
    EXPECT_STREQ(EnumMsgIds_EnumValue_to_string(&TestChoice_EnumStr, 2, true), "one\ntwo\ttab \\ backslash");
    EXPECT_EQ(EnumMsgIds_EnumValue_to_string(&TestChoice_EnumStr, 7, false), nullptr);
    EXPECT_EQ(EnumMsgIds_string_to_EnumValue(&TestChoice_EnumStr, "a keyword as key", false), 1);
    // This text belongs to the hidden entry 2. Two texts therefore lead to 0, while 0 leads back
    // to Classic alone.
    EXPECT_EQ(EnumMsgIds_string_to_EnumValue(&TestChoice_EnumStr, "a key starting with a digit", false), 0);
    // Matching is case sensitive, and -1 is the answer for an unknown text as well as for a null
    // one.
    EXPECT_EQ(EnumMsgIds_string_to_EnumValue(&TestChoice_EnumStr, "classic", false), -1);
    EXPECT_EQ(EnumMsgIds_string_to_EnumValue(&TestChoice_EnumStr, nullptr, false), -1);
    EXPECT_EQ(TestChoice_values[2].visibility(), ENUM_STR_HIDDEN);
    EXPECT_STREQ(TestChoice_values[3].noticeText(), "phased out");
    EXPECT_EQ(TestChoice_values[0].noticeId(), nullptr);
}

TEST(EnumTables, PlainTableLooksValuesAndTextsUp)
{
    EXPECT_STREQ(utEnumStrs_EnumValue_to_string(&TestPlain_EnumStr, 1), "Along dimension");
    EXPECT_EQ(utEnumStrs_EnumValue_to_string(&TestPlain_EnumStr, 5), nullptr);
    EXPECT_EQ(utOldEnumStrs_string_to_EnumValue(&TestPlain_EnumStr, "int8"), 2);
    EXPECT_EQ(utOldEnumStrs_string_to_EnumValue(&TestPlain_EnumStr, "INT8"), -1);
}

TEST(EnumTables, DeleterFreesRunTimeTablesAndLeavesStaticOnesAlone)
{
    const auto id = std::make_shared<Vantric::dialog::Classic_CB>();
    {
        auto* pairs = new EnumMsgIdPairs[2]{{id, 0}, {id, 1}};
        std::shared_ptr<const EnumMsgIds> owned(new EnumMsgIds(2, pairs, false), SmartEnumValuesDeleter(true));
        // One reference is held by id and one by each of the two pairs: 1 + 2 = 3.
        EXPECT_EQ(id.use_count(), 3);
    }
    EXPECT_EQ(id.use_count(), 1); // both entries destroyed with their array

    // A run-time table without an entry array: only the table goes.
    std::shared_ptr<const EnumMsgIds>(new EnumMsgIds(3, nullptr, false), SmartEnumValuesDeleter(true)).reset();

    {
        // The table has static storage, so deleting it when borrowed ends would be undefined
        // behaviour; false keeps the deleter from doing so.
        std::shared_ptr<const EnumMsgIds> borrowed(&TestChoice_EnumStr, SmartEnumValuesDeleter(false));
    }
    EXPECT_EQ(TestChoice_EnumStr.numEntries(), 4);
    EXPECT_NE(EnumMsgIds_EnumValue_to_MsgId(&TestChoice_EnumStr, 0), nullptr);

    // A plain table from the services allocator: texts, rows, then the table (the sanitizer checks).
    auto* rows = static_cast<EnumStrValue*>(utCalloc(2, sizeof(EnumStrValue)));
    // The texts are copied with utStrdup because the deleter frees them one by one; a string
    // literal in a row of an owned table could not be freed.
    rows[0] = {utStrdup("on"), 1, 0, nullptr, nullptr};
    rows[1] = {utStrdup("off"), 0, 0, nullptr, nullptr};
    auto* plain = static_cast<EnumStrs*>(utMalloc(sizeof(EnumStrs)));
    *plain = {2, rows};
    std::shared_ptr<const EnumStrs>(plain, SmartEnumValuesDeleter(true)).reset();
    // A default-constructed deleter behaves as if given false, and the table can still be read
    // afterwards.
    std::shared_ptr<const EnumStrs>(&TestPlain_EnumStr, SmartEnumValuesDeleter()).reset();
    EXPECT_STREQ(utEnumStrs_EnumValue_to_string(&TestPlain_EnumStr, 100), "auto");
}

/*
 * Checks the generated message classes and the base they share. The static assertions pin down
 * which constructor arguments are accepted, so a violation breaks the build rather than a test
 * run. The tests then follow the arguments into the base, where each hole holds a typed value, and
 * check how catalogue and key are joined into a name. The generated classes only differ in how
 * they are built; storage, comparison and naming are reached through the base.
 */
#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/dialog.hpp"
#include "messages/VantricBlock/Foundation.hpp"
#include "messages/VnTest/odd-words.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

using resource_core::BaseMsgID;
using resource_core::MsgArgument;

namespace {

// A message built with the wrong number or kinds of arguments does not compile.
using Mixed = Vantric::DataType::OutputPortCannotAcceptMixedDataType;
// Integers of different widths and signedness fit an integer hole, and a UTF-16 text hole takes a
// standard string, a pointer or the shared string type.
static_assert(std::is_constructible_v<Mixed, int, std::u16string>);
static_assert(std::is_constructible_v<Mixed, std::uint8_t, const char16_t*>);
static_assert(std::is_constructible_v<Mixed, long long, vnsvString>);
// Too few or too many arguments are refused: none, one and three for a message with two holes.
// Swapped arguments and byte text in a UTF-16 hole are refused as well.
static_assert(!std::is_constructible_v<Mixed>);
static_assert(!std::is_constructible_v<Mixed, int>);
static_assert(!std::is_constructible_v<Mixed, int, std::u16string, int>);
static_assert(!std::is_constructible_v<Mixed, std::u16string, int>);
static_assert(!std::is_constructible_v<Mixed, int, const char*>);
static_assert(!std::is_constructible_v<Mixed, int, std::string>);
// C++ would convert double, bool and char16_t to an integer silently, so the constructor has to
// exclude them explicitly. A plain int64 parameter would let all three through.
static_assert(!std::is_constructible_v<Mixed, double, std::u16string>);
static_assert(!std::is_constructible_v<Mixed, bool, std::u16string>);
static_assert(!std::is_constructible_v<Mixed, char16_t, std::u16string>);
// This message takes byte text, as its use with "1+" further down shows, so UTF-16 text is refused
// here.
static_assert(!std::is_constructible_v<VantricBlock::Foundation::InvRealExpr, std::u16string>);
static_assert(!std::is_constructible_v<VantricBlock::Foundation::InvRealExpr, int>);
static_assert(!std::is_constructible_v<Vantric::dialog::Classic_CB, int>);
static_assert(std::is_default_constructible_v<Vantric::dialog::Classic_CB>);
// Generated classes add no data: slicing to the base loses nothing.
static_assert(sizeof(Mixed) == sizeof(BaseMsgID));

} // namespace

TEST(MessageId, KnownMessagesHaveTheirCatalogueKeyAndHoles)
{
    const Mixed mixed(3, u"m/b");
    EXPECT_EQ(mixed.getCatalog(), "Vantric:DataType");
    EXPECT_EQ(mixed.getKey(), "OutputPortCannotAcceptMixedDataType");
    ASSERT_EQ(mixed.getNumHoles(), 2u);
    // Equality covers the stored alternative as well as the value, so this also proves that the
    // int 3 was widened to a 64-bit integer.
    EXPECT_EQ(mixed.getArguments()[0], MsgArgument(std::int64_t{3}));
    EXPECT_EQ(mixed.getArguments()[1], MsgArgument(std::u16string(u"m/b")));

    const Vantric::dialog::Classic_CB classic;
    EXPECT_EQ(classic.getCatalog(), "Vantric:dialog");
    EXPECT_EQ(classic.getKey(), "Classic_CB");
    EXPECT_TRUE(classic.getArguments().empty());
}

TEST(MessageId, EachArgumentKindIsStoredIntoItsOwnAlternative)
{
    char array[] = "arr";
    char* mutablePointer = array;
    // The explicit length keeps the zero in the middle; built from the literal alone, the string
    // would end after "a".
    const std::string withZero("a\0b", 3);
    const std::u16string u16WithZero(u"x\0y", 3);
    // Built from three characters like the string above, but expected to arrive as just "s": the
    // shared string is read up to its first zero, whereas standard strings are copied whole.
    const vnsvString shared(std::u16string_view(u"s\0t", 3));

    struct Case {
        const char* what;
        // Held by value as the base, so each HoleKinds object is sliced on the way in. The
        // arguments live in the base and survive that.
        BaseMsgID message;
        MsgArgument expected2;
        MsgArgument expected3;
    };
    const Case cases[] = {
        {"literals", VnTest::odd_words::HoleKinds(short{-5}, "bytes", u"text"), std::string("bytes"), std::u16string(u"text")},
        {"character array, shared string up to its zero", VnTest::odd_words::HoleKinds(1u, array, shared), std::string("arr"),
         std::u16string(u"s")},
        {"non-const pointer, whole standard strings", VnTest::odd_words::HoleKinds(2, mutablePointer, u16WithZero),
         std::string("arr"), u16WithZero},
        {"standard byte string keeps its zero", VnTest::odd_words::HoleKinds(3, withZero, std::u16string_view(u"v")), withZero,
         std::u16string(u"v")},
        {"null pointers are empty texts",
         VnTest::odd_words::HoleKinds(4, static_cast<const char*>(nullptr), static_cast<const char16_t*>(nullptr)),
         std::string(), std::u16string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.message.getNumHoles(), 3u);
        // Alternative 0 is the 64-bit integer, whichever integer type went in: the cases pass
        // short, unsigned and int.
        EXPECT_EQ(c.message.getArguments()[0].index(), 0u);
        EXPECT_EQ(c.message.getArguments()[1], c.expected2);
        EXPECT_EQ(c.message.getArguments()[2], c.expected3);
    }
    // The loop checks only the kind of the first hole, so its value is checked here: -5 keeps its
    // sign, and an unsigned 64-bit 7 ends up in the signed alternative.
    EXPECT_EQ(VnTest::odd_words::HoleKinds(short{-5}, "b", u"t").getArguments()[0], MsgArgument(std::int64_t{-5}));
    EXPECT_EQ(VnTest::odd_words::HoleKinds(std::uint64_t{7}, "b", u"t").getArguments()[0], MsgArgument(std::int64_t{7}));

    const VnTest::odd_words::Reordered ordered(10, 20);
    EXPECT_EQ(ordered.getArguments(), (std::vector<MsgArgument>{std::int64_t{10}, std::int64_t{20}}));
}

TEST(MessageId, BaseStartsWithIntegerZeroHolesAndNamesItsIdentifier)
{
    // With two holes the valid indexes are 0 and 1. Setting a hole may change its kind, here from
    // integer to text, and index 2 throws.
    BaseMsgID id("Vantric:blocks", "Some", 2);
    EXPECT_EQ(id.getArguments(), (std::vector<MsgArgument>{std::int64_t{0}, std::int64_t{0}}));
    id.setArgument(1, std::string("x"));
    EXPECT_EQ(id.getArguments()[1], MsgArgument(std::string("x")));
    EXPECT_THROW(id.setArgument(2, std::int64_t{1}), std::out_of_range);

    EXPECT_EQ(id.getName(), "Vantric:blocks:Some");
    // This catalogue name is shortened to its first part, but only on an exact match: one extra
    // letter at the end leaves the name whole.
    EXPECT_EQ(BaseMsgID("Dravex:legacy_two_part", "K", 0).getName(), "Dravex:K");
    EXPECT_EQ(resource_core::makeExternalCatalogName("Dravex:legacy_two_part"), "Dravex");
    EXPECT_EQ(resource_core::makeExternalCatalogName("Dravex:legacy_two_partx"), "Dravex:legacy_two_partx");
    EXPECT_EQ(resource_core::makeExternalCatalogName("Vantric:modelReference"), "Vantric:modelReference");

    // Messages are equal only if their arguments are too; catalogue and key alone do not decide.
    EXPECT_EQ(BaseMsgID(Mixed(1, u"a")), BaseMsgID(Mixed(1, u"a")));
    EXPECT_NE(BaseMsgID(Mixed(1, u"a")), BaseMsgID(Mixed(2, u"a")));
}

TEST(MessageId, CatalogueWordsAndKeysThatAreNoIdentifiersKeepTheirText)
{
    EXPECT_EQ(VantricBlock::Foundation::InvRealExpr("1+").getName(), "VantricBlock:Foundation:InvRealExpr");
    // A keyword, a leading digit or a hyphen cannot stand in a C++ name, so the classes are called
    // delete_ and _3D_View and the namespace odd_words. The reported key and catalogue keep the
    // table's spelling.
    EXPECT_EQ(VnTest::odd_words::delete_().getName(), "VnTest:odd-words:delete");
    EXPECT_EQ(VnTest::odd_words::_3D_View().getKey(), "3D-View");
    EXPECT_EQ(VnTest::odd_words::_3D_View::catalog_id, std::string("VnTest:odd-words"));
}

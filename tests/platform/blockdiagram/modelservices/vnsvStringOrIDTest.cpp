/*
 * Checks vnsvStringOrID, which holds a message identifier, a shared string or a byte string,
 * together with cached display and value texts. An identifier given as an object is looked up in
 * the catalogue when a text is first read, while text passed in as characters is classified and
 * cached at once. Copies share the identifier but start with empty caches.
 * MessageCatalog::lookup_count is the probe for when the catalogue is used.
 */
#include "messages/Vantric/dialog.hpp"
#include "messages/VnTest/odd-words.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/dxruntime/i18n/MessageCatalog.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <variant>

using fl::i18n::MessageCatalog;

namespace {

// Tests the variant's alternative before its content, since an empty std::string is a different
// state that would look the same when read as text.
bool holdsEmptySharedString(const vnsvStringOrID& s)
{
    return std::holds_alternative<vnsvString>(s.content()) && std::get<vnsvString>(s.content()).empty();
}

} // namespace

TEST(vnsvStringOrID, ACopyHasEmptyCachesAndSharesTheIdentifier)
{
    const auto id = std::make_shared<Vantric::dialog::Classic_CB>();
    const vnsvStringOrID original(id);
    // Fills both caches ahead of the copy; without this, empty caches in the copy would prove
    // nothing.
    original.createValues();
    ASSERT_EQ(original.displayCache().ustring(), u"Classic");
    ASSERT_EQ(original.valueCache().ustring(), u"Classic");

    const vnsvStringOrID copy(original);
    EXPECT_TRUE(copy.displayCache().empty());
    EXPECT_TRUE(copy.valueCache().empty());
    ASSERT_NE(copy.getID(), nullptr);
    EXPECT_EQ(copy.getID()->get(), id.get());
    EXPECT_EQ(id.use_count(), 3); // the test, the original and the copy

    // Assignment follows the same rule as copying, and it also has to drop the caches that "plain"
    // had filled.
    vnsvStringOrID assigned("plain");
    assigned = original;
    EXPECT_TRUE(assigned.displayCache().empty());
    EXPECT_EQ(assigned.getID()->get(), id.get());
}

TEST(vnsvStringOrID, AssignWithNullOrEmptyTextGivesAnEmptySharedStringAndNoLookup)
{
    vnsvStringOrID s(std::make_shared<Vantric::dialog::Classic_CB>());
    // Taken after construction, so the difference covers the assignments and the reading of the
    // empty text.
    const long before = MessageCatalog::lookup_count();
    s.assign(nullptr);
    EXPECT_TRUE(holdsEmptySharedString(s));
    s.assign("");
    EXPECT_TRUE(holdsEmptySharedString(s));
    EXPECT_TRUE(s.getDisplayText().empty());
    EXPECT_EQ(MessageCatalog::lookup_count(), before);

    // The null-pointer constructor is the other empty form: an empty byte string.
    const vnsvStringOrID null(nullptr);
    ASSERT_TRUE(std::holds_alternative<std::string>(null.content()));
    EXPECT_TRUE(std::get<std::string>(null.content()).empty());
    EXPECT_EQ(MessageCatalog::lookup_count(), before);
}

TEST(vnsvStringOrID, AnIdentifierIsLookedUpOnlyWhenItsTextIsFirstRead)
{
    const long before = MessageCatalog::lookup_count();
    const vnsvStringOrID lazy(std::make_shared<VnTest::odd_words::Reordered>(1, 2));
    EXPECT_EQ(MessageCatalog::lookup_count(), before);
    EXPECT_TRUE(lazy.displayCache().empty());

    // The first read may cost more than one lookup, so the test asks for an increase and not for
    // an exact number. Reading the value text pays for the display text too, as the unchanged
    // count below shows.
    EXPECT_EQ(lazy.getValueText().ustring(), u"second 2 before first 1");
    const long afterFirstRead = MessageCatalog::lookup_count();
    EXPECT_GT(afterFirstRead, before);
    EXPECT_EQ(lazy.getDisplayText().ustring(), u"second 2 before first 1");
    EXPECT_EQ(lazy.getValueText().ustring(), u"second 2 before first 1");
    EXPECT_EQ(MessageCatalog::lookup_count(), afterFirstRead); // computed once, kept
}

// Text becomes an identifier when it has exactly three parts and the catalogue knows it. Two
// parts, four parts, an unknown key or a trailing space keep it as bytes, unchanged, and the
// display text is then the same text decoded from UTF-8: c3 a9 becomes U+00E9.
TEST(vnsvStringOrID, AssignRecognisesCatalogueIdentifiersAndKeepsOtherTextAsBytes)
{
    struct Case {
        const char* text;
        bool isID;
        std::u16string display;
    };
    const Case cases[] = {
        {"Vantric:dialog:Classic_CB", true, u"Classic"},
        {"Vantric:dialog:NoSuchKey_CB", false, u"Vantric:dialog:NoSuchKey_CB"}, // the catalogue does not know it
        {"Vantric:dialog", false, u"Vantric:dialog"},
        {"a:b:c:d", false, u"a:b:c:d"},
        {"Vantric:dialog:Classic_CB ", false, u"Vantric:dialog:Classic_CB "},
        {"caf\xc3\xa9 au lait", false, u"caf\u00e9 au lait"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const vnsvStringOrID s(c.text);
        EXPECT_EQ(s.getID() != nullptr, c.isID);
        if (c.isID) {
            EXPECT_EQ((*s.getID())->getName(), c.text);
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(s.content()));
            EXPECT_EQ(std::get<std::string>(s.content()), c.text);
        }
        // assign computes both caches at once.
        EXPECT_EQ(s.displayCache().ustring(), c.display);
        EXPECT_EQ(s.valueCache().ustring(), c.display);
    }
}

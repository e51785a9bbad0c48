#include "messages/Vantric/DataType.hpp"
#include "messages/Vantric/dialog.hpp"
#include "messages/VnTest/odd-words.hpp"
#include "platform/dxruntime/i18n/MessageCatalog.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "tests/support/TestCatalogues.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using fl::i18n::MessageCatalog;

TEST(MessageCatalog, AnswersWithTheTableTextsHolesFilled)
{
    struct Case {
        resource_core::BaseMsgID message;
        std::u16string text;
    };
    const Case cases[] = {
        {Vantric::DataType::OutputPortCannotAcceptMixedDataType(3, u"m/b"),
         u"Output port 3 of 'm/b' cannot accept a signal of mixed data types."},
        {Vantric::dialog::Classic_CB(), u"Classic"},
        {VnTest::odd_words::HoleKinds(-5, "b\xc3\xa9", u"t"), u"int -5, bytes b\u00e9, text t; again -5; not a hole {4x}"},
        {VnTest::odd_words::Reordered(1, 2), u"second 2 before first 1"},
        {VnTest::odd_words::Lines(), u"one\ntwo\ttab \\ backslash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.getName());
        EXPECT_EQ(MessageCatalog::get_message(c.message), c.text);
    }
}

TEST(MessageCatalog, AKeyWithoutTextOrUnknownGivesAFallbackNamingCatalogueKeyAndArguments)
{
    EXPECT_EQ(MessageCatalog::get_message(VnTest::odd_words::NoText(7, u"x y")), u"VnTest:odd-words:NoText(7, \"x y\")");
    EXPECT_EQ(MessageCatalog::get_message(resource_core::BaseMsgID("Vantric:dialog", "NoSuchKey_CB", 0)),
              u"Vantric:dialog:NoSuchKey_CB");
    resource_core::BaseMsgID unknown("Nowhere:none", "Key", 2);
    unknown.setArgument(1, std::string("bytes"));
    EXPECT_EQ(MessageCatalog::get_message(unknown), u"Nowhere:none:Key(0, \"bytes\")");

    EXPECT_TRUE(MessageCatalog::has_message("VnTest:odd-words", "NoText"));
    EXPECT_FALSE(MessageCatalog::has_message("VnTest:odd-words", "Missing"));
    EXPECT_FALSE(MessageCatalog::has_message("Nowhere:none", "Key"));

    const long before = MessageCatalog::lookup_count();
    MessageCatalog::get_message(unknown);
    MessageCatalog::has_message("Nowhere:none", "Key");
    EXPECT_EQ(MessageCatalog::lookup_count(), before + 2);
}

// Re-reads another install tree; restores the test tree's catalogues afterwards.
class MessageCatalogInitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = std::filesystem::temp_directory_path() / ("vn-catalogue-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "resources" / "messages");
    }
    void TearDown() override
    {
        EXPECT_TRUE(MessageCatalog::MessageCatalogInit(vn::testing::testInstallRoot()));
        std::filesystem::remove_all(root);
    }
    std::u16string rootText() const { return fl::i18n::to_ustring(root.string()); }
    std::filesystem::path root;
};

TEST_F(MessageCatalogInitTest, AMissingCatalogueIsACleanFailureThatKeepsTheTexts)
{
    EXPECT_FALSE(MessageCatalog::MessageCatalogInit(u"/nonexistent/install/root"));
    EXPECT_FALSE(MessageCatalog::MessageCatalogInit(u""));
    EXPECT_FALSE(MessageCatalog::MessageCatalogInit(rootText())); // the directory holds no catalogue
    std::ofstream(root / "resources" / "messages" / "broken.msgs") << "no catalogue line\n";
    EXPECT_FALSE(MessageCatalog::MessageCatalogInit(rootText()));
    EXPECT_EQ(MessageCatalog::get_message(Vantric::dialog::Classic_CB()), u"Classic");
}

TEST_F(MessageCatalogInitTest, ReadsTheCataloguesOfTheInstallTree)
{
    std::ofstream(root / "resources" / "messages" / "dialog.msgs")
        << "# a comment\ncatalogue Vantric:dialog\nClassic_CB\tKlassisch\r\nHoles\t{1}{2}{12}{}\n\tno key\nBare\n";
    ASSERT_TRUE(MessageCatalog::MessageCatalogInit(rootText()));
    EXPECT_EQ(MessageCatalog::get_message(Vantric::dialog::Classic_CB()), u"Klassisch");
    // Hole numbers the message does not reach stay as written.
    resource_core::BaseMsgID holes("Vantric:dialog", "Holes", 1);
    holes.setArgument(0, std::u16string(u"A"));
    EXPECT_EQ(MessageCatalog::get_message(holes), u"A{2}{12}{}");
    EXPECT_TRUE(MessageCatalog::has_message("Vantric:dialog", "Bare"));
    // Catalogues the new tree lacks are gone with the old one.
    EXPECT_EQ(MessageCatalog::get_message(VnTest::odd_words::Reordered(1, 2)), u"VnTest:odd-words:Reordered(1, 2)");
}

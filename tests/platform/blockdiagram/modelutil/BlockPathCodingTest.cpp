// Block paths encoded with a model name, decoded again; and the diagram name a file name gives.

#include "platform/blockdiagram/modelfileio/vnsFileNameUtils.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/modelutil/BlockPathUtil.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(BlockPathCoding, DecodingUndoesTheEncoding)
{
    const struct {
        std::string path;
        std::string model;
    } cases[] = {{"top/M", "leaf"}, {"top/a|b", "leaf"}, {"top/M", "m|odel"}, {"x", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + c.model);
        std::string encoded;
        ASSERT_EQ(vnu::BlockPathUtil::encodePath(c.path, c.model, nullptr, '|', encoded), nullptr);
        std::string path = "old";
        std::string model = "old";
        ASSERT_EQ(vnu::BlockPathUtil::decodePath(encoded, '|', path, model, nullptr), nullptr);
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(model, c.model);
    }
    // With a third part asked for.
    const std::string third = "t|3";
    std::string encoded;
    ASSERT_EQ(vnu::BlockPathUtil::encodePath("p", "m", &third, '|', encoded), nullptr);
    std::string path;
    std::string model;
    std::string back = "old";
    ASSERT_EQ(vnu::BlockPathUtil::decodePath(encoded, '|', path, model, &back), nullptr);
    EXPECT_EQ(back, third);
    ASSERT_EQ(vnu::BlockPathUtil::decodePath("p|m", '|', path, model, &back), nullptr);
    EXPECT_EQ(back, "");
}

TEST(BlockPathCoding, ATextThatIsNoEncodedPathGivesADiagnosticAndChangesNothing)
{
    for (const char* text : {"", "top/M", "|leaf", "a|b|c", "a||b"}) {
        SCOPED_TRACE(text);
        std::string path = "p";
        std::string model = "m";
        const std::unique_ptr<vnsvDiagnosticImpl> d(vnu::BlockPathUtil::decodePath(text, '|', path, model, nullptr));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->items.at(0).identifier(), "Vantric:General:InternalError");
        EXPECT_EQ(path, "p");
        EXPECT_EQ(model, "m");
    }
    std::string path;
    std::string model;
    EXPECT_NE(std::unique_ptr<vnsvDiagnosticImpl>(vnu::BlockPathUtil::decodePath("a|b", '\0', path, model, nullptr)),
              nullptr);
}

TEST(BlockPathCoding, TheDiagramNameOfAFileName)
{
    const struct {
        const char16_t* file;
        bool folder;
        bool extension;
        bool valid;
        const char16_t* name;
    } cases[] = {
        {u"/m/dir/leaf.vnx", true, true, false, u"leaf"},
        {u"C:\\m\\leaf.MDLP", true, true, false, u"leaf"},
        {u"/m/leaf.vnx", false, true, false, u"/m/leaf"},
        {u"/m/leaf.vnx", true, false, false, u"leaf.vnx"},
        {u"/m/leaf.txt", true, true, false, u"leaf.txt"},
        {u"/m/leaf.txt", true, true, true, u""},
        {u"/m/1leaf.vnx", true, true, true, u""},
        {u"/m/leaf_2.vnx", true, true, true, u"leaf_2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vnsFileNameUtils::GetBlockDiagramName(c.file, c.folder, c.extension, c.valid), c.name);
    }
}

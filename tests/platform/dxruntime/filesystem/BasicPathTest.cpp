#include "platform/dxruntime/filesystem/basic_path.hpp"

#include <gtest/gtest.h>

using fl::filesystem::path;
namespace detail = fl::filesystem::detail;

TEST(BasicPath, AppendJoinsWithOneSeparatorAndIgnoresNothing)
{
    path p(u"/out");
    p.append(static_cast<const char16_t*>(nullptr)).append(u"").append(std::u16string_view());
    EXPECT_EQ(p.ustring(), u"/out");
    p.append(u"sim").append(u"/model.bin");
    EXPECT_EQ(p.ustring(), u"/out/sim/model.bin");
    EXPECT_EQ(path(u"/out/").append(u"a").ustring(), u"/out/a");
    EXPECT_EQ(path().append(u"a").ustring(), u"a");
    EXPECT_EQ(p.parent_path().ustring(), u"/out/sim");
    EXPECT_EQ(path(u"/a").parent_path().ustring(), u"/");
    EXPECT_EQ(path(u"a").parent_path().ustring(), u"");
    EXPECT_EQ(p.native(), "/out/sim/model.bin");
}

TEST(BasicPath, FileNameAndStem)
{
    EXPECT_EQ(detail::extract_filename(u"/a/b/model.vnxc"), u"model.vnxc");
    EXPECT_EQ(detail::extract_stem(u"/a/b/model.vnxc"), u"model");
    EXPECT_EQ(detail::extract_stem(u"model"), u"model");
    EXPECT_EQ(detail::extract_stem(u"a.b.c"), u"a.b");
    EXPECT_EQ(detail::extract_stem(u"/x/.hidden"), u".hidden");
    EXPECT_EQ(detail::extract_stem(u".."), u"..");
    EXPECT_EQ(detail::extract_stem(u"dir/"), u"");
    EXPECT_EQ(detail::concatenate_pathname(u"a//", u"//b"), u"a/b");
}

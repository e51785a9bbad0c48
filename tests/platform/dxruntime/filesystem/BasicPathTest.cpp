#include "platform/dxruntime/filesystem/basic_path.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fl::filesystem::basic_path;

TEST(BasicPathTest, AppendJoinsWithOneSlashAndSkipsNullOrEmptyComponents)
{
    struct Case {
        std::u16string root;
        std::vector<const char16_t*> components;
        std::u16string joined;
    };
    const std::vector<Case> cases = {
        {u"/opt/root", {u"bin", u"macx64"}, u"/opt/root/bin/macx64"},
        {u"/opt/root/", {u"bin"}, u"/opt/root/bin"},
        {u"/opt/root/", {u"/bin"}, u"/opt/root/bin"},
        {u"/opt/root", {nullptr, u"", u"docroot"}, u"/opt/root/docroot"},
        {u"", {u"ui"}, u"ui"},
        {u"/r", {u"zw\u00f6lf"}, u"/r/zw\u00f6lf"},
    };
    for (const auto& c : cases) {
        basic_path<char, char16_t> path(c.root);
        for (const char16_t* component : c.components) {
            path.append(component);
        }
        EXPECT_EQ(path.wide(), c.joined);
    }
    EXPECT_EQ((basic_path<char, char16_t>(u"/r/zw\u00f6lf").native()), "/r/zw\xc3\xb6lf");
}

} // namespace

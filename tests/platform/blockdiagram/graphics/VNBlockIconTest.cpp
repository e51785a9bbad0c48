/*
 * Checks the block icon registry, which maps a key to a resource path with options, and the named
 * text members carried by icon data. In both, a later value under the same key replaces the
 * earlier one.
 */
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"

#include <gtest/gtest.h>

#include <string>

TEST(VNBlockIcon, ARegistrationNamesItsResourceAndALaterOneReplacesIt)
{
    // Registrations are kept for the life of a process: each run of the test has a key of its own.
    static int run = 0;
    const std::string key = "BlockIcon.VNBlockIconTest" + std::to_string(++run);
    EXPECT_EQ(VNBlockIcon::findBlockIcon(key), nullptr);
    EXPECT_EQ(VNBlockIcon::getBlockIconRegistrationCount(key), 0);

    VNBlockIcon::registerBlockIconFromResource(key, u"/root/a.svg", {{"scale", "2"}});
    // The whole resource is replaced, not merged: the scale option of the first registration is
    // gone afterwards. The count still rises to 2, since it counts registrations and not keys.
    VNBlockIcon::registerBlockIconFromResource(key, u"/root/b.svg", {});
    const VNBlockIcon::IconResource* icon = VNBlockIcon::findBlockIcon(key);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->path, u"/root/b.svg");
    EXPECT_TRUE(icon->options.empty());
    EXPECT_EQ(VNBlockIcon::getBlockIconRegistrationCount(key), 2);
}

TEST(VNBlockIcon, IconDataKeepsNamedTextMembers)
{
    VNBlockIcon::IconData data;
    EXPECT_EQ(data.parameters.getMember("unitSys1"), nullptr);
    data.parameters.setMember("unitSys1", u"SI");
    data.parameters.setMember("unitSys1", u"");
    ASSERT_NE(data.parameters.getMember("unitSys1"), nullptr);
    // An empty text is a value of its own: the member still exists and yields a pointer, whereas a
    // name that was not set yields null.
    EXPECT_EQ(*data.parameters.getMember("unitSys1"), u"");
    EXPECT_EQ(data.parameters.members().size(), 1u);
}

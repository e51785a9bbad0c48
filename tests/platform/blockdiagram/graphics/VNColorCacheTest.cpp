/*
 * Checks the shared colour cache, which hands out one counted entry for equal colours, and the
 * copying of font overrides. Each colour obtained from the cache has to be given back once.
 */
#include "platform/blockdiagram/graphics/VNColorCache.hpp"

#include "platform/blockdiagram/graphics/VNFontOverrides.hpp"

#include <gtest/gtest.h>

namespace {

TEST(VNColorCache, EqualColoursShareOneCountedEntry)
{
    VNColorCache& cache = VNColorCache::getInstance();
    const Color_tag teal{0.0, 0.25, 0.25, -1, 3};
    const Color_tag sameTeal = teal;
    const Color_tag* a = cache.getColor(&teal);
    const Color_tag* b = cache.getColor(&sameTeal);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, &teal);
    // The cache is one object for the whole process and may already hold this colour, so the count
    // is compared with this reading and not with a fixed 2.
    const int held = cache.getReferenceCount(a);
    cache.releaseColor(a);
    EXPECT_EQ(cache.getReferenceCount(a), held - 1);
    // Entries are recognised by address, not by colour: `teal` has equal values but is the
    // caller's own object, so releasing it changes no count.
    cache.releaseColor(&teal); // not an entry
    cache.releaseColor(nullptr);
    EXPECT_EQ(cache.getReferenceCount(a), held - 1);
    EXPECT_EQ(cache.getColor(nullptr), nullptr);
    // Gives back the second of the two references taken above.
    cache.releaseColor(b);
}

TEST(VNFontOverrides, ACloneCopiesTheNameOnlyWhenItIsNotInherited)
{
    EXPECT_EQ(VNFontOverrides::clone(nullptr), nullptr);
    VNFontOverrides own{u"Courier", false, 14.0, 2, 1};
    const auto copy = VNFontOverrides::clone(&own);
    EXPECT_EQ(copy->name, u"Courier");
    EXPECT_FALSE(copy->nameInherited);
    EXPECT_EQ(copy->size, 14.0);
    EXPECT_EQ(copy->weight, 2);
    EXPECT_EQ(copy->angle, 1);
    // The name is still Courier in the source, but a clone drops it once it is marked as
    // inherited; the size is copied either way.
    own.nameInherited = true;
    const auto inherited = VNFontOverrides::clone(&own);
    EXPECT_TRUE(inherited->name.empty());
    EXPECT_TRUE(inherited->nameInherited);
    EXPECT_EQ(inherited->size, 14.0);
}

} // namespace

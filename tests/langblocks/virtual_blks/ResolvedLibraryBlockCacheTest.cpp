// The resolved-block cache (on while an object lives, nested objects share one map, known failures
// and library-wide failures) and the reference-string walk.

#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "langblocks/virtual_blks/ResolvedLibraryBlockCache.hpp"
#include "langblocks/virtual_blks/VNReferenceStringIterator.hpp"
#include "tests/langblocks/virtual_blks/LibraryTestSupport.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

class ResolvedLibraryBlockCacheTest : public ::testing::Test {
protected:
    vntest::DiagramBuilder b{u"cachemodel"};
    VNBlock& gain = b.block(GROUND_BLOCK, u"Gain", 0, 1);
    VNBlock& other = b.block(GROUND_BLOCK, u"Other", 0, 1);
    VNBlock& ref = b.block(REFERENCE_BLOCK, u"Ref", 0, 0);
};

TEST_F(ResolvedLibraryBlockCacheTest, WithNoObjectAliveNothingIsStoredOrFound)
{
    ASSERT_FALSE(ResolvedLibraryBlockCache::isCacheOn());
    ResolvedLibraryBlockCache::addToCache(vnsvString(u"lib/Gain"), &gain);
    EXPECT_FALSE(ResolvedLibraryBlockCache::findInCache(vnsvString(u"lib/Gain")).found);
    {
        ResolvedLibraryBlockCache on;
        EXPECT_FALSE(ResolvedLibraryBlockCache::findInCache(vnsvString(u"lib/Gain")).found) << "nothing was stored";
    }
}

TEST_F(ResolvedLibraryBlockCacheTest, UnresolvedLinksAreNeverStoredAndReplaceWhatTheKeyHeld)
{
    ResolvedLibraryBlockCache on;
    const vnsvString key(u"lib/Gain");
    ResolvedLibraryBlockCache::addToCache(key, &ref);
    EXPECT_FALSE(ResolvedLibraryBlockCache::findInCache(key).found);

    // The key's block was replaced by a Reference block, or waits for its reference: the old entry
    // would name the block that went, so it is dropped.
    ResolvedLibraryBlockCache::addToCache(key, &gain);
    ResolvedLibraryBlockCache::addToCache(key, &ref);
    EXPECT_FALSE(ResolvedLibraryBlockCache::findInCache(key).found);
    ResolvedLibraryBlockCache::addToCache(key, &gain);
    getBlockLinkInfo(&other, true)->referenceText = u"lib/Pending";
    ResolvedLibraryBlockCache::addToCache(key, &other);
    EXPECT_FALSE(ResolvedLibraryBlockCache::findInCache(key).found);

    ResolvedLibraryBlockCache::addToCache(key, &gain);
    const auto hit = ResolvedLibraryBlockCache::findInCache(key);
    EXPECT_TRUE(hit.found);
    EXPECT_EQ(hit.block, &gain);
}

TEST_F(ResolvedLibraryBlockCacheTest, LibraryEntriesAnswerForTheLibraryOnlyAsAKnownFailure)
{
    ResolvedLibraryBlockCache on;
    struct Case {
        const char16_t* key;
        bool found;
        VNBlock* block;
    };
    ResolvedLibraryBlockCache::addToCache(vnsvString(u"gone/X"), nullptr);
    ResolvedLibraryBlockCache::addToCache(vnsvString(u"gone"), nullptr);
    ResolvedLibraryBlockCache::addToCache(vnsvString(u"lib"), &gain);
    ResolvedLibraryBlockCache::addToCache(vnsvString(u"lib/Other"), &other);
    for (const Case& c : {Case{u"gone/X", true, nullptr}, Case{u"gone/Y/Z", true, nullptr}, Case{u"lib/Other", true, &other},
                          // A block entry for the library name says nothing about its other blocks.
                          Case{u"lib/Unknown", false, nullptr}, Case{u"lib", true, &gain}, Case{u"nowhere/A", false, nullptr}}) {
        const auto hit = ResolvedLibraryBlockCache::findInCache(vnsvString(c.key));
        EXPECT_EQ(hit.found, c.found) << fl::i18n::to_string(c.key);
        EXPECT_EQ(hit.block, c.block);
    }
}

TEST_F(ResolvedLibraryBlockCacheTest, TheMapLivesWithTheOutermostObject)
{
    std::optional<ResolvedLibraryBlockCache> outer;
    outer.emplace();
    {
        ResolvedLibraryBlockCache inner;
        EXPECT_EQ(ResolvedLibraryBlockCache::refCount(), 2);
        ResolvedLibraryBlockCache::addToCache(vnsvString(u"lib/Gain"), &gain);
    }
    EXPECT_TRUE(ResolvedLibraryBlockCache::isCacheOn());
    EXPECT_EQ(ResolvedLibraryBlockCache::findInCache(vnsvString(u"lib/Gain")).block, &gain) << "inner gone: kept";
    outer.reset();
    EXPECT_FALSE(ResolvedLibraryBlockCache::isCacheOn());
    EXPECT_EQ(ResolvedLibraryBlockCache::size(), 0u) << "outer gone: emptied";
    ResolvedLibraryBlockCache again;
    EXPECT_FALSE(ResolvedLibraryBlockCache::findInCache(vnsvString(u"lib/Gain")).found);
    ResolvedLibraryBlockCache::addToCache(vnsvString(u"lib/Gain"), &gain);
    ResolvedLibraryBlockCache::clearCache();
    EXPECT_FALSE(ResolvedLibraryBlockCache::findInCache(vnsvString(u"lib/Gain")).found);
}

// ---- the reference-string walk

class ReferenceStringIteratorTest : public ::testing::Test {
protected:
    vntest::ScopedEngineContexts ctx;
    linktest::OpenLibrary inner{u"walkinner"};
    linktest::OpenLibrary outer{u"walkouter"};
    vntest::DiagramBuilder model{u"walkmodel"};
    VNBlock& plain = inner.add(u"Plain");
    VNBlock& middle = outer.add(u"Middle");
};

TEST_F(ReferenceStringIteratorTest, TheChainRunsFromTheOuterLinkInward)
{
    std::vector<std::u16string> out{u"stale"};
    VNReferenceStringIterator::GetAllReferenceStrings(&model.block(GROUND_BLOCK, u"NoLink", 0, 1), out);
    EXPECT_TRUE(out.empty());
    VNReferenceStringIterator::GetAllReferenceStrings(nullptr, out);
    EXPECT_TRUE(out.empty());

    VNBlock& toPlain = linktest::linkedBlock(model, u"ToPlain", u"walkinner/Plain");
    VNReferenceStringIterator::GetAllReferenceStrings(&toPlain, out);
    EXPECT_EQ(out, (std::vector<std::u16string>{u"walkinner/Plain"}));

    // The outer library's block is itself a link into the inner library, current with it (its update
    // on the walk keeps it).
    middle.setGrReferenceBlock(u"walkinner/Plain");
    getBlockLinkInfo(&middle, true)->linked = true;
    inner.diagram().setFileModifiedTime(100);
    getBlockLinkInfo(&middle, true)->linkedBlockMTime = ReferenceBlockInternal::GetLibraryBlockMTime(&middle, nullptr, nullptr);
    VNBlock& toMiddle = linktest::linkedBlock(model, u"ToMiddle", u"walkouter/Middle");
    VNReferenceStringIterator::GetAllReferenceStrings(&toMiddle, out);
    EXPECT_EQ(out, (std::vector<std::u16string>{u"walkouter/Middle", u"walkinner/Plain"}));
    std::u16string leaf;
    VNReferenceStringIterator::GetLeafMaskOnMaskLibraryBlockReferenceString(&toMiddle, leaf);
    EXPECT_EQ(leaf, u"walkinner/Plain");

    // A disabled link walks from the reference it keeps as its ancestor.
    LinkInfo* info = getBlockLinkInfo(&toPlain, true);
    info->inactiveLink = true;
    info->ancestorBlock = u"walkouter/Middle";
    VNReferenceStringIterator::GetAllReferenceStrings(&toPlain, out);
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(ReferenceStringIteratorTest, TheWalkEndsAfterAReferenceThatFails)
{
    linktest::SearchPathFolder folder; // an empty search path: the library is nowhere
    middle.setGrReferenceBlock(u"walkmissing/Block");
    getBlockLinkInfo(&middle, true)->linked = true;
    // The outer library's links are not updated (an update of Middle would fail on its missing
    // library and end the walk before it): the walk reaches the reference whose library is nowhere.
    vnBlockDiagramLoadSave::get(&outer.diagram())->skipLinkUpdate = true;
    VNBlock& toMiddle = linktest::linkedBlock(model, u"ToMiddle", u"walkouter/Middle");
    std::vector<std::u16string> out;
    VNReferenceStringIterator::GetAllReferenceStrings(&toMiddle, out);
    EXPECT_EQ(out, (std::vector<std::u16string>{u"walkouter/Middle", u"walkmissing/Block"}));

    VNReferenceStringIterator it(&toMiddle);
    EXPECT_TRUE(it.hasNext());
    it.next();
    it.next();
    EXPECT_FALSE(it.hasNext());
    it.cacheReferenceString(nullptr);
    EXPECT_FALSE(it.hasNext());
}

} // namespace

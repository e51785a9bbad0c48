/*
 * Checks the link record of a block and how it follows the block when that is cloned. Reading does
 * not create a record; it has to be requested, after which its fields are filled in directly.
 * Marking a block as an implicit link fills in a record as well, naming the subsystem that owns
 * the link.
 */
#include "platform/blockdiagram/links/LinkInfo.hpp"

#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

#include <memory>

TEST(LinkInfoTest, ARecordIsMadeOnRequestAndTravelsWithACopyAsTheMaskDoes)
{
    vntest::DiagramBuilder b;
    VNBlock& g = b.block(GROUND_BLOCK, u"G", 0, 1);
    // With false the call just looks, so the unlinked state checked next is that of a block
    // without any record.
    EXPECT_EQ(getBlockLinkInfo(&g, false), nullptr);
    EXPECT_FALSE(getGrIsBlockLinked(&g));
    EXPECT_EQ(getGrLinkData(&g), nullptr);
    // A null block gives null even when a record is requested.
    EXPECT_EQ(getBlockLinkInfo(nullptr, true), nullptr);

    LinkInfo* info = getBlockLinkInfo(&g, true);
    ASSERT_NE(info, nullptr);
    info->linked = true;
    info->hasInstanceData = true;
    info->instanceData[u"VariantControl"] = {u"A", 0};
    // The mask is handed over to the block, and it must be in place before the clone is made to
    // travel with it.
    g.setGrMask(std::make_unique<VNMaskInterface>(u"Custom", std::vector<std::u16string>{u"k"}));

    // Clone returns a raw pointer that the caller has to own, hence the smart pointer.
    std::unique_ptr<VNBlock> copy(g.Clone());
    EXPECT_TRUE(getGrIsBlockLinked(copy.get()));
    ASSERT_NE(get_param_instance_data(copy.get(), u"VariantControl"), nullptr);
    EXPECT_EQ(get_param_instance_data(copy.get(), u"VariantControl")->value, u"A");
    EXPECT_EQ(get_param_instance_data(copy.get(), u"Other"), nullptr);
    ASSERT_NE(copy->getGrMask(), nullptr);
    EXPECT_TRUE(copy->getGrMask()->param_exists(u"k"));
    EXPECT_TRUE(copy->getGrMask()->isMaskOfType(u"Custom"));
    // Both blocks have equal contents but separate records, so a later change to one does not
    // reach the other.
    EXPECT_NE(getBlockLinkInfo(copy.get()), info) << "a copy of its own";
    EXPECT_TRUE(copy->getIsClone());
    EXPECT_FALSE(g.getIsClone());
}

TEST(LinkInfoTest, MarkingAnImplicitLinkNamesTheSubsystem)
{
    vntest::DiagramBuilder b;
    auto s = b.subsystem(u"S", 0, 0);
    // The block is placed inside the graph of S, the same subsystem that is named as the owner
    // below.
    VNBlock& g = b.block(GROUND_BLOCK, u"G", 0, 1, s.graph);
    VNRootBlockPlatformInfo::MarkBlockAsImplicitLink(&g, s.block);
    const LinkInfo* info = getBlockLinkInfo(&g);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->implicitLink);
    EXPECT_EQ(info->implicitLinkOwner, s.block);
    // The owner is kept twice: as a pointer and as its full path, which begins with the diagram's
    // name.
    EXPECT_EQ(info->linkData.first, u"model/S");
    // An implicit link alone is not enough for this answer; the block has no mask.
    EXPECT_FALSE(VNRootBlockPlatformInfo::getGrIsMaskOnLinkBlock(&g));
}

// The Reference block: its factory, its copy, the link-state accessors and its legacy port
// positioning.

#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "platform/blockdiagram/blockcore/VNBlockTypeRecord.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Exercises Reference blocks that stay outside the diagram: each test takes its own from the
// factory, sets link state on it and reads the result back through the static accessors or the
// block's own getters. Ordinary blocks built in the diagram serve as the contrast, since they keep
// link state in a separate record.
class ReferenceBlockTest : public lbtest::LangBlocksTest {
protected:
    // The factory hands out a raw pointer that the caller owns. Nothing here adds the block to a
    // graph, so the unique_ptr is what destroys it at the end of the test.
    std::unique_ptr<ReferenceBlock> make()
    {
        return std::unique_ptr<ReferenceBlock>(ReferenceBlock::CreateCoreDefaultReferenceBlock(&b.blockContext()));
    }
};

TEST_F(ReferenceBlockTest, TheFactoryMakesANamedReferenceBlockWithItsFourEmptyParametersAndLegacyMethods)
{
    const auto ref = make();
    EXPECT_EQ(ref->getBlockType(), REFERENCE_BLOCK);
    EXPECT_EQ(ref->getName(), u"Reference");
    EXPECT_NE(ref->getGrFlagWord() & ReferenceBlock::GR_MARKER, 0u);
    // The names are gathered in list order because that order is the parameter index: SourceBlock
    // is index 0 and SourceProductName index 3, the range the loop below reads by number.
    std::vector<std::string> names;
    for (const VNPrmDesc* d : ref->getDialogInfo()->prmDescs) {
        names.push_back(d->getName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"SourceBlock", "SourceType", "SourceProductBaseCode", "SourceProductName"}));
    EXPECT_EQ(ref->getDialogInfo()->helpKey, "Source");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ref->getGrParamUValue(i, false), u"") << i;
    }
    EXPECT_NE(dynamic_cast<ReferenceBlock::ReferenceBlockMethod_ToBeDeprecated*>(ref->getDAMethods().get()), nullptr);
    EXPECT_STREQ(ref->getDialogController(), "Vantric.UIFSource");
    EXPECT_EQ(ref->CreateExecutionBlock(), nullptr);
    EXPECT_FALSE(ref->isVirtual());
    // One list serves every Reference block.
    const auto other = make();
    // Comparing the two lists compares their descriptor pointers, so equal names in separately
    // built descriptors would not be enough to pass.
    EXPECT_EQ(other->getDialogInfo()->prmDescs, ref->getDialogInfo()->prmDescs);
}

TEST_F(ReferenceBlockTest, SetRefBlockLibNameChangesSourceBlockOnlyForAnotherText)
{
    const auto ref = make();
    ref->setGrParamValue(ReferenceBlock::PRM_SOURCE_BLOCK, std::u16string(u"lib/Gain"));
    // The return value reports a change. Text equal to the stored "lib/Gain" gives false, and
    // "lib/Sub/Gain" gives true and replaces it.
    EXPECT_FALSE(ReferenceBlock::SetRefBlockLibName(ref.get(), u"lib/Gain"));
    EXPECT_EQ(ref->getGrParamUValue(ReferenceBlock::PRM_SOURCE_BLOCK, false), u"lib/Gain");
    EXPECT_TRUE(ReferenceBlock::SetRefBlockLibName(ref.get(), u"lib/Sub/Gain"));
    EXPECT_EQ(ref->getGrParamUValue(ReferenceBlock::PRM_SOURCE_BLOCK, false), u"lib/Sub/Gain");
}

TEST_F(ReferenceBlockTest, LibraryInfoOfAPlainBlockIsEmptyAndSettingItChangesNothing)
{
    auto& plain = b.block(NAMED_BLOCK, u"Plain", 0, 0);
    EXPECT_EQ(ReferenceBlock::getSourceLibraryInfo(&plain, -1), u"");
    // The call returns 0 here as well as when the text is stored below, so the result alone does
    // not tell whether anything was kept. The next check shows that no link record was created as
    // a side effect.
    EXPECT_EQ(ReferenceBlock::setSourceLibraryInfo(&plain, u"info", -1), 0);
    EXPECT_EQ(getBlockLinkInfo(&plain), nullptr);
    EXPECT_EQ(ReferenceBlock::getSourceLibraryInfo(&plain, -1), u"");

    // A linked block keeps it in its link record, a Reference block as its own.
    getBlockLinkInfo(&plain, true)->linked = true;
    EXPECT_EQ(ReferenceBlock::setSourceLibraryInfo(&plain, u"lib 1.2", -1), 0);
    EXPECT_EQ(getBlockLinkInfo(&plain)->libraryInfo, u"lib 1.2");
    const auto ref = make();
    EXPECT_EQ(ReferenceBlock::setSourceLibraryInfo(ref.get(), u"lib 3", -1), 0);
    // Written with -1 and read with 7: for a Reference block the last argument makes no difference
    // to the text found.
    EXPECT_EQ(ReferenceBlock::getSourceLibraryInfo(ref.get(), 7), u"lib 3");
}

TEST_F(ReferenceBlockTest, ACopyOfALinkedBlockTakesItsLibraryInfoAndStartsWithoutTexts)
{
    auto& gain = b.block(NAMED_BLOCK, u"Gain", 1, 1);
    gain.setTypeRecord(VNBlockTypeRecord::get(NAMED_BLOCK, vnsvString(u"Gain")));
    // Passing true creates the link record if the block has none, so the pointer can be used at
    // once; without it the lookup may return null.
    LinkInfo* info = getBlockLinkInfo(&gain, true);
    info->linked = true;
    info->libraryInfo = u"lib v2";
    // The source is an ordinary block, not a Reference block. The copy keeps its one input port
    // but reports REFERENCE_BLOCK as its type.
    ReferenceBlock copy(&gain);
    EXPECT_EQ(ReferenceBlock::getSourceLibraryInfo(&copy, -1), u"lib v2");
    EXPECT_TRUE(copy.getMessage().empty());
    EXPECT_TRUE(copy.getTooltip().empty());
    EXPECT_TRUE(copy.getLabel().empty());
    EXPECT_EQ(copy.getBlockType(), REFERENCE_BLOCK);
    EXPECT_EQ(copy.getGrNumInputPorts(), 1);

    // A clone of a Reference block: its library info, not its texts.
    const auto ref = make();
    ReferenceBlock::setSourceLibraryInfo(ref.get(), u"info", -1);
    ref->setMessage(vnsvString(u"failed"));
    ref->setLabel(vnsvString(u"lib/Gain"));
    // Clone returns a new block that the caller owns, and this one joins no graph either.
    const std::unique_ptr<ReferenceBlock> clone(ref->Clone());
    EXPECT_EQ(ReferenceBlock::getSourceLibraryInfo(clone.get(), -1), u"info");
    EXPECT_TRUE(clone->getMessage().empty());
    EXPECT_TRUE(clone->getLabel().empty());
}

TEST_F(ReferenceBlockTest, PositionPortsPlacesControlPortsReturnsZeroAndKeepsTheGeometry)
{
    const auto ref = make();
    InputPortCounts counts;
    counts.numInports = 1;
    counts.hasTrigger = 1;
    // The total covers control ports too: one inport plus one trigger makes 2, which puts the
    // trigger at index 1, after the data input.
    ref->setGrNumInputPorts(2, &counts);
    // The expected trigger point follows from these edges: (10 + 50) / 2 = 30 across and 20 - 5 =
    // 15 down. The point is written with the vertical value first, hence {15, 30}.
    krrect where;
    where.left = 10;
    where.top = 20;
    where.right = 50;
    where.bottom = 60;
    ref->setGrLocation(where);
    auto* methods = static_cast<ReferenceBlock::ReferenceBlockMethod_ToBeDeprecated*>(ref->getDAMethods().get());
    EXPECT_EQ(methods->positionPorts(ref.get()), 0);
    const krrect& after = ref->getGrLocation();
    EXPECT_EQ(after.left, 10);
    EXPECT_EQ(after.top, 20);
    EXPECT_EQ(after.right, 50);
    EXPECT_EQ(after.bottom, 60);
    const vnPort* trigger = ref->getGrInputPort(1);
    ASSERT_EQ(trigger->getKind(), INPUT_PORT_TRIGGER);
    // Centred on the top edge (left 10 to right 50), 5 units above it (top 20), rotated to face it.
    EXPECT_EQ(trigger->getLocationPoint(0), (krpoint{15, 30}));
    EXPECT_EQ(trigger->getRotationAngle(), 270.0);
    methods->positionPorts(); // the block's own object knows its block
    EXPECT_EQ(ref->getGrLocation().right, 50);
}

TEST_F(ReferenceBlockTest, DrawShowsTheLabelAsIconText)
{
    const auto ref = make();
    ref->setLabel(vnsvString(u"lib/Gain"));
    WinRec_tag window;
    krrect r;
    ref->Draw(&window, &r);
    // The size is asserted rather than expected because the next lines index the first recorded
    // call.
    ASSERT_EQ(window.calls.size(), 1u);
    EXPECT_NE(window.calls[0].find("LabelIcon("), std::string::npos);
    EXPECT_NE(window.calls[0].find("lib/Gain"), std::string::npos);
}

TEST_F(ReferenceBlockTest, ABlockInNoGraphIsLeftAloneAndAnEmptyReferenceCannotBeChased)
{
    const auto ref = make();
    // A separate variable is passed so that the check after the call can show it still points to
    // the same block.
    VNBlock* block = ref.get();
    // A block in no graph has no link to update: the strict update returns normally.
    EXPECT_EQ(ReferenceBlock::UpdateReferenceStrict(block, false, true), nullptr);
    EXPECT_EQ(block, ref.get());
    BlockMTimeType t = BlockMTimeType::TimestampForceUpdate();
    // The source block text is still empty after the factory, so there is nothing to follow and
    // the chase throws instead of returning null.
    EXPECT_THROW(ReferenceBlock::ChaseReferenceToBlock(block, &t, false, false), fl::except::IException);
    // Times are ordered: zero lies below the smallest time used here, and the forced-update time
    // lies above an ordinary one such as (5, 3).
    EXPECT_LT(BlockMTimeType::TimestampZero(), BlockMTimeType(1));
    EXPECT_LT(BlockMTimeType(5, 3), BlockMTimeType::TimestampForceUpdate());
}

} // namespace

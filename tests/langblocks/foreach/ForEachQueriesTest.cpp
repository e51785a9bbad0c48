/*
 * Checks iterator queries, the copying of partition settings and the compliance query of a target
 * without compiling a diagram. The first test shares one graph whose iterator slot is emptied,
 * filled with a For Each block and then given another kind, so its steps depend on their order.
 * The copy test compares texts by address and by content, then makes an allocation fail halfway.
 * The last test is a table in which a fresh diagram gets three settings and one yes or no is
 * expected.
 */
#include "langblocks/foreach/MaskPrmPartitionSettings.hpp"
#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/foreach/VNImplicitIteratorUtil.hpp"

#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "platform/dxruntime/foundation/bad_alloc.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

class ForEachQueriesTest : public lbtest::LangBlocksTest {};

} // namespace

TEST_F(ForEachQueriesTest, ImplicitIteratorSubsystemsAndTheActiveSignal)
{
    auto ss = b.subsystem(u"S", 0, 0);
    VNBlock& forEach = b.block(FOREACH_BLOCK, u"ForEach", 0, 0, ss.graph);
    // Its add template filled the iterator slot; the query reads only the slot.
    ss.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, nullptr);
    EXPECT_FALSE(VNImplicitIterSSUtil::IsImplicitIterSS(ss.block));
    ss.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, &forEach);
    EXPECT_TRUE(VNImplicitIterSSUtil::IsImplicitIterSS(ss.block));
    EXPECT_FALSE(VNImplicitIterSSUtil::IsImplicitIterSS(&forEach));
    EXPECT_FALSE(VNImplicitIterSSUtil::IsImplicitIterSS(nullptr));
    EXPECT_TRUE(VNImplicitIterSSUtil::FeatureOn());

    // The active signal is asked for only with separate states per iteration.
    EXPECT_FALSE(VNImplicitIteratorUtil::NeedActiveSignal(&forEach));
    // The signal flag alone is not enough: the answer stays false until the state handling becomes
    // 1 two lines below.
    forEach.setGrBooleanParamValue(VNImplicitIteratorUtil::NEED_ACTIVE_ITERATION_SIGNAL, true);
    EXPECT_FALSE(VNImplicitIteratorUtil::NeedActiveSignal(&forEach));
    forEach.setGrEnumParamValue(VNImplicitIteratorUtil::STATE_HANDLING, 1);
    EXPECT_TRUE(VNImplicitIteratorUtil::NeedActiveSignal(&forEach));

    // A filled slot does not by itself make the subsystem an implicit iterator; the kind of block
    // in it decides.
    VNBlock& forIterator = b.block(FORITERATOR_BLOCK, u"For", 0, 0, ss.graph);
    ss.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, &forIterator);
    EXPECT_FALSE(VNImplicitIterSSUtil::IsImplicitIterSS(ss.block));
}

TEST(MaskPrmPartitionSettings, CopiesOwnTheirTextsAndAFailedCopyReleasesWhatItMade)
{
    MaskPrmPartitionSettings source;
    source.fPartitionChoices = {1};
    MaskPrmPartitionSettings::appendText(source.fDimensionTexts, "1");
    // A null text is a legal entry and keeps its place, so later texts do not shift to another
    // index.
    MaskPrmPartitionSettings::appendText(source.fDimensionTexts, nullptr);
    MaskPrmPartitionSettings::appendText(source.fWidthTexts, "4");
    MaskPrmPartitionSettings::appendText(source.fWidthTexts, "5");
    source.fNames = {"k"};

    const MaskPrmPartitionSettings copy(source);
    ASSERT_EQ(copy.fDimensionTexts.size(), 2U);
    // Different addresses with equal content show a deep copy; sharing the pointer would leave two
    // owners for one text.
    EXPECT_NE(copy.fDimensionTexts[0], source.fDimensionTexts[0]);
    EXPECT_STREQ(copy.fDimensionTexts[0], "1");
    EXPECT_EQ(copy.fDimensionTexts[1], nullptr);
    EXPECT_STREQ(copy.fWidthTexts[1], "5");
    EXPECT_EQ(copy.fNames, source.fNames);

    // Runs out while copying the widths: the texts copied so far go again (the leak checker watches).
    uttesting::failAllocationsAfter(2);
    EXPECT_THROW(MaskPrmPartitionSettings{source}, fl::except::bad_alloc);
    // EXPECT_THROW does not leave the test when it fails, so this reset is still reached and the
    // limit does not carry over.
    uttesting::failAllocationsAfter(-1);
}

namespace {

TEST(ForEachQueries, TheTargetNeedsComplianceFromEitherIndicationOrTheSFunctionSetting)
{
    EXPECT_FALSE(VNImplicitIterSSUtil::targetRequiresComplianceFlag(nullptr));
    struct Case {
        const char* what;
        int indication;
        std::uint32_t engineFlags;
        bool dptSFunction;
        bool expected;
    };
    const Case cases[] = {
        {"nothing set", 0, 0, false, false},
        {"the diagram's indication", 3, 0, false, true},
        {"bit value 4 of the engine data", 0, 0x4, false, true},
        {"another engine bit", 0, 0x2 | 0x8, false, false},
        {"the desktop-product S-function setting", 0, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new builder per case keeps one case's settings from answering for the next.
        vntest::DiagramBuilder b;
        b.diagram().setTargetComplianceIndication(c.indication);
        b.diagram().setEngineDataFlags(c.engineFlags);
        BDConfigSetInfo::getCodeGenComponent(b.diagram()).generateDptSFunction = c.dptSFunction;
        EXPECT_EQ(VNImplicitIterSSUtil::targetRequiresComplianceFlag(&b.diagram()), c.expected);
    }
}

} // namespace

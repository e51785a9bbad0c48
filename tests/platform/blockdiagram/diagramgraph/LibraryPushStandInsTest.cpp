// The platform pieces a push into a library uses: a diagram's lock and harness manager, the lookup
// of an open diagram by name, clearing a graph's selection, the library-block time, ancestor and
// requirement information of a block, and the library-free part of a reference.

#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/VnHarnessManager.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnuSelection.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/BlockPathUtil.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(LibraryPushStandInsTest, SetLockLocksOrUnlocksAndAnswersTheDiagram)
{
    VNRootBD diagram(u"locklib");
    EXPECT_EQ(diagram.getLastLockSideEffects(), 0u);
    EXPECT_EQ(diagram.setLock(VNRootBD::LOCK_LOCKED, 0), &diagram);
    EXPECT_TRUE(diagram.isLocked());
    EXPECT_EQ(diagram.setLock(VNRootBD::LOCK_UNLOCKED, VNRootBD::LOCK_EFFECT_LOAD | VNRootBD::LOCK_EFFECT_EVENTS),
              &diagram);
    EXPECT_FALSE(diagram.isLocked());
    EXPECT_EQ(diagram.getLastLockSideEffects(), VNRootBD::LOCK_EFFECT_LOAD | VNRootBD::LOCK_EFFECT_EVENTS);
}

TEST(LibraryPushStandInsTest, TheHarnessManagerIsMadeOnceAndBelongsToItsDiagram)
{
    VNRootBD diagram(u"harnesslib");
    vn::simharness::VnHarnessManager* manager = diagram.getHarnessManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(diagram.getHarnessManager(), manager);
    EXPECT_EQ(manager->getOwner(), &diagram);
}

TEST(LibraryPushStandInsTest, AnOpenDiagramIsFoundByNameAndAMissingOneGivesUnableToLoad)
{
    VNRootBD diagram(u"openpushlib");
    VNRootBD* found = nullptr;
    vnsvDiagnosticImpl* d = VNRootBD::getBlockDiagramHandle(u"openpushlib", &found);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(found, &diagram);

    found = &diagram;
    d = VNRootBD::getBlockDiagramHandle(u"closedpushlib", &found);
    EXPECT_EQ(found, nullptr);
    ASSERT_EQ(vnsvGetNumItemsInDiagnostic(d), 1u);
    EXPECT_EQ(d->items.front().identifier(), "Vantric:Engine:UnableToLoadBd");
    vnsvDiscardDiagnostic(d);
}

TEST(LibraryPushStandInsTest, ClearingTheSelectionOfAGraphLeavesTheGraphsBelowAlone)
{
    vntest::DiagramBuilder b(u"selmodel");
    VNBlock& a = b.block(GROUND_BLOCK, u"A", 0, 1);
    auto ss = b.subsystem(u"S", 0, 0);
    VNBlock& inner = b.block(GROUND_BLOCK, u"I", 0, 1, ss.graph);
    a.setGrSelected(true);
    ss.block->setGrSelected(true);
    inner.setGrSelected(true);

    vnuClearAllSelectionsInGraph(b.diagram().getRootGraph());
    EXPECT_FALSE(a.getGrSelected());
    EXPECT_FALSE(ss.block->getGrSelected());
    EXPECT_TRUE(inner.getGrSelected());
    vnuClearAllSelectionsInGraph(nullptr);
}

TEST(LibraryPushStandInsTest, TimeAncestorAndRequirementInformationAreKeptForTheBlock)
{
    vntest::DiagramBuilder b(u"timemodel");
    VNBlock& block = b.block(GROUND_BLOCK, u"A", 0, 1);
    ASSERT_EQ(getBlockLinkInfo(&block, false), nullptr);

    setGrLibraryBlockMTime(&block, BlockMTimeType(7, 2));
    EXPECT_EQ(getGrLibraryBlockMTime(&block), BlockMTimeType(7, 2));
    setGrLibraryBlockMTime(&block, BlockMTimeType::TimestampZero());
    EXPECT_EQ(getGrLibraryBlockMTime(&block), BlockMTimeType::TimestampZero());

    EXPECT_EQ(setGrAncestorBlock(&block, u"lib/A"), nullptr);
    EXPECT_EQ(getGrAncestorBlock(&block), u"lib/A");

    VNRootBlockPlatformInfo::setRequirementInfo(&block, u"req");
    EXPECT_EQ(VNRootBlockPlatformInfo::getRequirementInfo(&block), u"req");
    VNRootBlockPlatformInfo::forgetBlock(&block);
    EXPECT_EQ(VNRootBlockPlatformInfo::getRequirementInfo(&block), u"");
}

TEST(LibraryPushStandInsTest, StripModelNameFromPathKeepsWhatFollowsTheLibraryName)
{
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"lib/a/b", u"a/b"}, {u"lib/a//b", u"a//b"}, {u"li//b/c", u"c"}, {u"lib", u""}, {u"lib/", u""}, {u"", u""},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(vnu::BlockPathUtil::stripModelNameFromPath(path), expected);
    }
}

} // namespace

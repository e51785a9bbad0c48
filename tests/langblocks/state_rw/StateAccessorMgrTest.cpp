/*
 * Drives the state accessor manager through ordinary graph edits and direct calls, then checks the
 * three places that must agree: the diagram's owner map, its backup area, and the current and
 * previous owner handles in each reader. Adding or removing a block runs the manager through the
 * graph. An owner that leaves moves its readers to the entry under 0.0 and its reader set to the
 * backup area, from which its return binds them again. Further tests cover the queries, the arrays
 * handed out, the printouts and the feature switches that control them.
 */
#include "langblocks/state_rw/StateAccessorMgr.hpp"

#include "langblocks/state_rw/StateReadBlock.hpp"
#include "langblocks/state_rw/StateWriteBlock.hpp"
#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "platform/blockdiagram/VnEngineFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/graphics/DiagramStyle.hpp"
#include "platform/dxruntime/baseutil/utPrintf.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "langblocks/common/VNDxArrayPrmDesc.hpp"
#include "platform/testing/CapturedOutput.hpp"
#include "platform/testing/StateOwnerTestBlock.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "tests/langblocks/support/GlyphRefreshes.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using BlockAccess::StateOwnerAndAccessorInfo;

// A state owner and the State Readers that name it, all in one subsystem, entered through their
// add templates.
class StateAccessorMgrTest : public lbtest::LangBlocksTest {
protected:
    // The owner is set before the block enters the graph, because adding it is what registers the
    // reader under that owner. A null owner is allowed and gives a reader that waits under 0.0.
    StateReadBlock& addReader(const char16_t* name, const VNBlock* owner)
    {
        auto reader = std::unique_ptr<StateReadBlock>(static_cast<StateReadBlock*>(StateReadBlock::CreateDefaultBlock(&b.blockContext())));
        reader->getAccessStateInterface(u"")->setStateOwnerBlock(owner);
        return b.adopt(std::move(reader), name, ss.graph);
    }
    static BlockAccess::AccessStateInterface& state(StateReadBlock& accessor)
    {
        return *accessor.getAccessStateInterface(u"");
    }
    // The readers of the entry under the handle (none when there is no entry).
    std::set<const VNBlock*> readersUnder(double handle)
    {
        std::set<const VNBlock*> readers;
        const auto& map = b.diagram().getStateOwnerMap();
        if (const auto it = map.find(handle); it != map.end()) {
            it->second.forEachStateReaderBlock([&readers](VNBlock* r) { readers.insert(r); });
        }
        return readers;
    }
    // Counts the entry under 0.0 as well, so one entry can mean either one owner with accessors or
    // only waiting readers.
    std::size_t entries() { return b.diagram().getStateOwnerMap().size(); }
    bool backedUp(double handle) { return b.diagram().getStateOwnerBackupArea().count(handle) == 1; }

    vntest::DiagramBuilder::Subsystem ss = b.subsystem(u"S", 0, 0);
};

} // namespace

TEST_F(StateAccessorMgrTest, AnOwnerThatLeavesLeavesItsReadersWaitingAndGetsThemBackWhenItReturns)
{
    auto& owner = b.block(CONSTANT_BLOCK, u"Owner", 0, 1, ss.graph);
    // The constant block counts as a state owner only through this answer, so it is set before the
    // readers are added and before the owner is removed.
    owner.answers.isStateOwner = true;
    auto& r1 = addReader(u"R1", &owner);
    auto& r2 = addReader(u"R2", &owner);
    const double h = owner.getHandle();
    EXPECT_EQ(readersUnder(h), (std::set<const VNBlock*>{&r1, &r2}));

    // removeBlock hands the block over without destroying it. Keeping it alive lets the same
    // object, with the same handle, return further down.
    std::unique_ptr<VNBlock> gone(ss.graph->removeBlock(&owner));
    // The count stays at one because the entry under h is gone and the entry under 0.0 has taken
    // both readers.
    EXPECT_EQ(entries(), 1U);
    EXPECT_EQ(readersUnder(0.0), (std::set<const VNBlock*>{&r1, &r2}));
    for (auto* r : {&r1, &r2}) {
        EXPECT_EQ(state(*r).getStateOwnerBlockHandle(), 0.0);
        // The previous handle remembers which owner was lost while the current one is 0.0.
        EXPECT_EQ(state(*r).getPreviousStateOwnerBlockHandle(), h);
    }
    EXPECT_TRUE(backedUp(h));

    // The owner comes back (undo): the same handle, both readers rebound, nothing left waiting.
    ss.graph->addBlock(gone.release());
    EXPECT_EQ(readersUnder(h), (std::set<const VNBlock*>{&r1, &r2}));
    // One entry again, now the one under h: the entry under 0.0 was erased when its last reader
    // left it.
    EXPECT_EQ(entries(), 1U);
    EXPECT_FALSE(backedUp(h));
    EXPECT_EQ(state(r1).getStateOwnerBlockHandle(), h);

    // Readers that leave take themselves out; the emptied entry goes.
    std::unique_ptr<VNBlock> a(ss.graph->removeBlock(&r1));
    std::unique_ptr<VNBlock> c(ss.graph->removeBlock(&r2));
    // Taking out R1 leaves R2 in the entry; taking out R2 empties it, and an empty entry is erased
    // and not kept for the owner.
    EXPECT_EQ(entries(), 0U);
}

TEST_F(StateAccessorMgrTest, AReaderWithoutAnOwnerInTheDiagramWaitsInTheUnownedEntry)
{
    // Naming none, and never having lost one.
    auto& lonely = addReader(u"Lonely", nullptr);
    EXPECT_EQ(readersUnder(0.0), (std::set<const VNBlock*>{&lonely}));
    EXPECT_EQ(state(lonely).getStateOwnerBlockHandle(), 0.0);

    // Naming an owner of another diagram: unowned, the lost owner left alone.
    lbtest::LangBlocksHost other(u"other");
    auto& foreign = other.builder().block(CONSTANT_BLOCK, u"Foreign", 0, 1);
    // The handle leads to a block that sits in another diagram, so it is dropped, and the previous
    // handle stays 0.0 too.
    auto& far = addReader(u"Far", &foreign);
    EXPECT_EQ(readersUnder(0.0), (std::set<const VNBlock*>{&lonely, &far}));
    EXPECT_EQ(state(far).getStateOwnerBlockHandle(), 0.0);
    EXPECT_EQ(state(far).getPreviousStateOwnerBlockHandle(), 0.0);

    // Naming an owner in no diagram: that owner becomes the one it lost.
    vntest::TestBlock loose(CONSTANT_BLOCK);
    auto& stray = addReader(u"Stray", &loose);
    EXPECT_EQ(state(stray).getPreviousStateOwnerBlockHandle(), loose.getHandle());
    EXPECT_TRUE(readersUnder(0.0).count(&stray) == 1);
    // The manager is reached through the diagram that holds the block, so the loose block, which
    // has no diagram, gets null.
    EXPECT_EQ(BlockAccess::BlockGetStateAccessorMgr(&stray), &b.diagram().getStateAccessorMgr());
    EXPECT_EQ(BlockAccess::BlockGetStateAccessorMgr(&loose), nullptr);
}

namespace {

using Mgr = BlockAccess::StateAccessorMgr;


using lbtest::GlyphRefreshes;

// The same edits with the edit-time switch off (the manager's own rules) and on (the map builder):
// the outcomes below are those both give.
class StateAccessorMgrBothWays : public StateAccessorMgrTest, public ::testing::WithParamInterface<int> {
protected:
    // As a member of the derived class it is set after the base has built S, and it holds for the
    // whole test body.
    vnfeature::ScopedValue editTime{*VNFEAT_StateAccessEditTime, GetParam()};
};

TEST_P(StateAccessorMgrBothWays, OwnersAndReadersStayMatchedThroughGraphEdits)
{
    auto& owner = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O", ss.graph);
    auto& r1 = addReader(u"R1", &owner);
    auto& r2 = addReader(u"R2", &owner);
    const double h = owner.getHandle();
    const std::set<const VNBlock*> both{&r1, &r2};

    // What a step should leave under the owner's handle h. Each step also requires that no reader
    // waits under 0.0, which check tests itself.
    struct Expected {
        std::set<const VNBlock*> underOwner;
        bool ownerBackedUp;
    };
    const auto check = [&](const char* step, const Expected& e) {
        SCOPED_TRACE(step);
        EXPECT_EQ(readersUnder(h), e.underOwner);
        EXPECT_EQ(backedUp(h), e.ownerBackedUp);
        EXPECT_TRUE(readersUnder(0.0).empty());
    };
    check("added", {both, false});

    // The reader takes only itself out: R1 stays under h, and the owner, still in the graph, gets
    // no backup.
    std::unique_ptr<VNBlock> r2Out(ss.graph->removeBlock(&r2));
    check("reader removed", {{&r1}, false});
    ss.graph->addBlock(r2Out.release());
    check("reader back", {both, false});

    std::unique_ptr<VNBlock> ownerOut(ss.graph->removeBlock(&owner));
    // The check helper does not fit this step, since it wants the entry under 0.0 empty, and with
    // the switch off both readers are waiting there now.
    EXPECT_EQ(readersUnder(h), std::set<const VNBlock*>());
    EXPECT_TRUE(backedUp(h));
    // The backup must hold both readers, as this set is what the owner's return is matched
    // against.
    EXPECT_EQ(b.diagram().getStateOwnerBackupArea().at(h).readers().size(), 2U);
    ss.graph->addBlock(ownerOut.release());
    check("owner back", {both, false});
    EXPECT_EQ(state(r1).getStateOwnerBlockHandle(), h);
    EXPECT_EQ(state(r2).getStateOwnerBlockHandle(), h);

    // The whole subsystem leaves through its remove template and comes back through its add
    // template, which registers its graph anew.
    // The owner came back last, so the graph gives its readers first: they empty its entry, and the
    // owner has nothing left to back up.
    std::unique_ptr<VNBlock> ssOut(b.root().removeBlock(ss.block));
    // No entry is left, not even one under 0.0, because the readers left the diagram together with
    // their owner.
    EXPECT_EQ(entries(), 0U);
    EXPECT_FALSE(backedUp(h));
    b.root().addBlock(ssOut.release());
    check("subsystem back", {both, false});
    // The count shows that coming back made one entry for the owner and left no second one behind
    // for waiting readers.
    EXPECT_EQ(entries(), 1U);

    // Registering the graph again changes nothing.
    b.diagram().getStateAccessorMgr().constructStateOwnerAndAccessorInfo(ss.graph);
    check("registered again", {both, false});

    std::unique_ptr<VNBlock> a(ss.graph->removeBlock(&r1));
    std::unique_ptr<VNBlock> c(ss.graph->removeBlock(&r2));
    EXPECT_EQ(entries(), 0U);
}

// Runs the test once per switch value and ends the test name in Off for 0 and On for 1, so a
// failure shows which way broke.
INSTANTIATE_TEST_SUITE_P(EditTimeSwitch, StateAccessorMgrBothWays, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 0 ? "Off" : "On"; });

// ---- the manager's own rules (switch off) ----------------------------------------------------------

TEST_F(StateAccessorMgrTest, AnOwnerWithoutAccessorsErasesItsEmptyEntryAndPrintsItsAddingLine)
{
    auto& owner = b.block(CONSTANT_BLOCK, u"O", 0, 1, ss.graph);
    owner.answers.isStateOwner = true;
    const double h = owner.getHandle();
    // Indexing the map creates the entry. An owner with no accessors would otherwise have none to
    // erase.
    b.diagram().getStateOwnerMap()[h]; // an empty entry left behind
    const vnfeature::ScopedValue print(*VNFEAT_PrintStateAccessorInfo, 1);
    // Refreshes and output are recorded from here on, so what the setup caused does not count.
    const GlyphRefreshes refreshes;
    const vntest::CapturedOutput out;
    b.diagram().getStateAccessorMgr().setStateOwnerBlk(&owner);
    EXPECT_EQ(entries(), 0U);
    // There is no accessor to redraw, so the owner is the only block refreshed.
    EXPECT_EQ(refreshes.handles(), std::vector<double>{h});
    // Each message prints its own header with the owner's path, which is why the header appears
    // twice for one call.
    EXPECT_EQ(out.text(), "\n--- State Owner Block : model/S/O ---\n"
                          "   * REMOVING the empty entry.\n"
                          "\n--- State Owner Block : model/S/O ---\n"
                          "   * ADDING State owner block [model/S/O].\n");
}

TEST_F(StateAccessorMgrTest, RemovingAnOwnerKeepsThePreviousOwnerOfImplicitLinksAsItWas)
{
    auto& owner = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O", ss.graph);
    auto& plain = addReader(u"Plain", &owner);
    auto& linked = addReader(u"Linked", &owner);
    VNRootBlockPlatformInfo::MarkBlockAsImplicitLink(&linked, ss.block);
    // A value that differs from both 0.0 and the owner's handle, so that finding it afterwards
    // proves the field was not written.
    state(linked).setPreviousStateOwnerBlockHandle(5.0);
    const double h = owner.getHandle();
    const GlyphRefreshes refreshes;

    // Called directly and not through the graph, so the owner block itself stays in S while its
    // registration is taken away.
    b.diagram().getStateAccessorMgr().removeStateOwnerInfo(&owner);
    EXPECT_EQ(readersUnder(0.0), (std::set<const VNBlock*>{&plain, &linked}));
    EXPECT_EQ(state(plain).getPreviousStateOwnerBlockHandle(), h);
    EXPECT_EQ(state(linked).getPreviousStateOwnerBlockHandle(), 5.0);
    // The exemption for implicit links covers the previous handle only; the current one is cleared
    // as for the plain reader.
    EXPECT_EQ(state(linked).getStateOwnerBlockHandle(), 0.0);
    EXPECT_TRUE(backedUp(h));
    // Each accessor, then the owner.
    const std::vector<double> seen = refreshes.handles();
    // Two accessors and one owner make three. Only the owner's place at the end is checked, not
    // the order of the two accessors.
    ASSERT_EQ(seen.size(), 3U);
    EXPECT_EQ(seen.back(), h);
}

TEST_F(StateAccessorMgrTest, RemovingAnAccessorLooksUnderTheOwnerItsPathNamesNow)
{
    auto& owner = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O", ss.graph);
    auto& other = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"P", ss.graph);
    auto& reader = addReader(u"R", &owner);
    // While the diagram loads the stored text names the owner; it now names P.
    VNStateOwnerNameStringPrmDesc* prm = reader.getPrmDescs()->getStateOwnerPrmDesc();
    // Changes the text alone. The reader stays bound to O and registered under O, so text and
    // handle now disagree.
    prm->setRawUStringValue(&reader, StateAccessorBlkPrmDescs::PRM_STATE_OWNER_BLOCK, u"../P", false);
    b.diagram().getLoadSave().setLoading(true);
    // The rest depends on the lookup answering P at this moment, so the test stops if it does not.
    ASSERT_EQ(reader.findStateOwnerBlock(&b.diagram()), other.getHandle());

    // The manager looks under P, where the reader is not registered. It therefore leaves both O's
    // entry and the reader's handle as they were.
    b.diagram().getStateAccessorMgr().removeStateAccessorInfo(&reader);
    b.diagram().getLoadSave().setLoading(false);
    EXPECT_EQ(readersUnder(owner.getHandle()), (std::set<const VNBlock*>{&reader}));
    EXPECT_EQ(state(reader).getStateOwnerBlockHandle(), owner.getHandle());

    // Naming the bound owner again, it leaves that entry, which goes with it.
    b.diagram().getStateAccessorMgr().removeStateAccessorInfo(&reader);
    EXPECT_EQ(entries(), 0U);
}

TEST_F(StateAccessorMgrTest, AddingAnAccessorPrintsWhatItDoesAndRefreshesItThenItsOwner)
{
    auto& owner = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O", ss.graph);
    const vnfeature::ScopedValue print(*VNFEAT_PrintStateAccessorInfo, 1);
    const GlyphRefreshes refreshes;
    const vntest::CapturedOutput out;
    // The owner was added before recording began, so only what the reader causes is seen.
    auto& reader = addReader(u"R", &owner);
    EXPECT_EQ(refreshes.handles(), (std::vector<double>{reader.getHandle(), owner.getHandle()}));
    std::unique_ptr<VNBlock> gone(ss.graph->removeBlock(&reader));
    // One addition gives one message, but the removal gives two: the reader leaves, and then the
    // emptied entry is removed.
    EXPECT_EQ(out.text(), "\n--- State Owner Block : model/S/O ---\n"
                          "   * ADDING State Read block [model/S/R].\n"
                          "\n--- State Owner Block : model/S/O ---\n"
                          "   * REMOVING State Read block [model/S/R].\n"
                          "\n--- State Owner Block : model/S/O ---\n"
                          "   * REMOVING the empty entry.\n");
}

// Each case asks for the owner of one block. The flag that excludes S-functions turns only an
// S-function owner into null and leaves other owners as they are.
TEST_F(StateAccessorMgrTest, BlockGetStateOwnerAnswersForReadersAndWritersOnly)
{
    auto& owner = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O", ss.graph);
    auto& sfun = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(SFUNCTION_BLOCK), u"F", ss.graph);
    auto& reader = addReader(u"R", &owner);
    auto& sfunReader = addReader(u"RF", &sfun);
    auto& plain = b.block(CONSTANT_BLOCK, u"C", 0, 1, ss.graph);

    // One call and its answer; a null expected means that no owner is reported.
    struct Case {
        const char* what;
        const VNBlock* block;
        bool excludeSFunction;
        const VNBlock* expected;
    };
    const Case cases[] = {
        {"owner, S-functions excluded", &reader, true, &owner},
        {"owner", &reader, false, &owner},
        {"S-function owner excluded", &sfunReader, true, nullptr},
        {"S-function owner", &sfunReader, false, &sfun},
        {"not an accessor", &plain, false, nullptr},
        {"null", nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BlockAccess::BlockGetStateOwner(c.block, c.excludeSFunction), c.expected);
    }

    // Without an entry under the owner its path names, no owner; while compiling, the bound one.
    b.diagram().getStateOwnerMap().clear();
    EXPECT_EQ(BlockAccess::BlockGetStateOwner(&reader, false), nullptr);
    // With this status the bound handle is used directly, so the reader finds its owner although
    // the map is still empty.
    b.diagram().setSimulationStatus(3);
    EXPECT_EQ(BlockAccess::BlockGetStateOwner(&reader, false), &owner);
    // Set back so that the fixture is torn down with the status it started with.
    b.diagram().setSimulationStatus(0);
}

// The accessor that asks is not among its own related blocks. The related readers come as an N by
// 1 structure with handle and name, ordered by path.
TEST_F(StateAccessorMgrTest, ComputedInfoNamesTheOwnerAndTheOtherReadersSortedByPath)
{
    auto& owner = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O", ss.graph);
    auto& self = addReader(u"M", &owner);
    const Mgr& mgr = b.diagram().getStateAccessorMgr();

    const auto text = [](const dxArray* a) { return dxArrayToStdString(a); };
    // The caller owns the returned array and has to destroy it, as each query in this test does.
    dxArray* alone = mgr.getComputedStateAccessorInfo(&self);
    ASSERT_TRUE(dxIsStruct(alone));
    EXPECT_EQ(dxGetNumberOfElements(alone), 1U);
    ASSERT_EQ(dxGetNumberOfFields(alone), 3);
    EXPECT_STREQ(dxGetFieldNameByNumber(alone, 0), "stateOwnerBlock");
    EXPECT_STREQ(dxGetFieldNameByNumber(alone, 1), "relatedStateReadBlocks");
    EXPECT_STREQ(dxGetFieldNameByNumber(alone, 2), "relatedStateWriteBlocks");
    EXPECT_EQ(text(dxGetField(alone, 0, "stateOwnerBlock")), "model/S/O");
    // With no other reader the field stays null and does not hold an empty array, so code that
    // reads it has to test for null first.
    EXPECT_EQ(dxGetField(alone, 0, "relatedStateReadBlocks"), nullptr);
    EXPECT_EQ(dxGetField(alone, 0, "relatedStateWriteBlocks"), nullptr);
    EXPECT_EQ(dxGetArrayScope(alone), DX_SCOPE_TEMPORARY);
    dxDestroyArray(alone);

    // Z is added before A, so finding A at index 0 shows sorting and not the order of adding. M,
    // which asks, would lie between them and is left out.
    auto& z = addReader(u"Z", &owner);
    auto& a = addReader(u"A", &owner);
    dxArray* info = mgr.getComputedStateAccessorInfo(&self);
    const dxArray* readers = dxGetField(info, 0, "relatedStateReadBlocks");
    ASSERT_TRUE(dxIsStruct(readers));
    ASSERT_EQ(dxGetM(readers), 2U);
    EXPECT_EQ(dxGetN(readers), 1U);
    EXPECT_EQ(dxGetScalar(dxGetField(readers, 0, "handle")), a.getHandle());
    EXPECT_EQ(dxArrayToUString(dxGetField(readers, 0, "name")), u"model/S/A");
    EXPECT_EQ(dxGetScalar(dxGetField(readers, 1, "handle")), z.getHandle());
    EXPECT_EQ(dxArrayToUString(dxGetField(readers, 1, "name")), u"model/S/Z");
    EXPECT_EQ(dxGetField(info, 0, "relatedStateWriteBlocks"), nullptr);
    dxDestroyArray(info);

    // An accessor without owner has neither owner nor related blocks.
    auto& lonely = addReader(u"L", nullptr);
    dxArray* none = mgr.getComputedStateAccessorInfo(&lonely);
    // The structure is still built for an accessor without an owner; only its fields are null.
    EXPECT_EQ(dxGetField(none, 0, "stateOwnerBlock"), nullptr);
    EXPECT_EQ(dxGetField(none, 0, "relatedStateReadBlocks"), nullptr);
    dxDestroyArray(none);
}

TEST_F(StateAccessorMgrTest, TheDialogParameterRebuildsTheGraphsInfoAndAnswersForTheAccessor)
{
    auto& owner = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O", ss.graph);
    auto& self = addReader(u"R", &owner);
    b.diagram().getStateOwnerMap().clear(); // lost: the dialog's parameter registers the graph again
    dxArray* value = self.getPrmDescs()->getComputedInfoPrmDesc()->getInDx_Impl(
        &self, StateAccessorBlkPrmDescs::PRM_COMPUTED_STATE_ACCESSOR_INFO);
    ASSERT_TRUE(dxIsStruct(value));
    EXPECT_EQ(dxArrayToStdString(dxGetField(value, 0, "stateOwnerBlock")), "model/S/O");
    // The map was cleared above, so finding the reader under its owner shows that asking for the
    // parameter registered the graph again.
    EXPECT_EQ(readersUnder(owner.getHandle()), (std::set<const VNBlock*>{&self}));
    dxDestroyArray(value);
}

// The array is a 1 by N structure with one element per map entry, and the four field names are
// there even when N is 0.
TEST_F(StateAccessorMgrTest, TheOwnerMapGoesToDravexAsOneStructurePerEntry)
{
    dxArray* empty = BlockAccess::getBdStateAccessorInfoMap(&b.diagram());
    ASSERT_TRUE(dxIsStruct(empty));
    EXPECT_EQ(dxGetM(empty), 1U);
    EXPECT_EQ(dxGetN(empty), 0U);
    ASSERT_EQ(dxGetNumberOfFields(empty), 4);
    const char* names[] = {"StateOwnerBlock", "StateReaderBlockSet", "StateWriterBlockSet", "QuillanSfuncSet"};
    for (int f = 0; f < 4; ++f) {
        EXPECT_STREQ(dxGetFieldNameByNumber(empty, f), names[f]);
    }
    EXPECT_EQ(dxGetArrayScope(empty), DX_SCOPE_TEMPORARY);
    dxDestroyArray(empty);

    auto& owner = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O", ss.graph);
    auto& reader = addReader(u"R", &owner);
    dxArray* map = BlockAccess::getBdStateAccessorInfoMap(&b.diagram());
    ASSERT_EQ(dxGetN(map), 1U);
    EXPECT_EQ(dxGetScalar(dxGetField(map, 0, "StateOwnerBlock")), owner.getHandle());
    const dxArray* readers = dxGetField(map, 0, "StateReaderBlockSet");
    // Handles come as a row of doubles, here 1 by 1 for the single reader.
    ASSERT_TRUE(dxIsDouble(readers));
    EXPECT_EQ(dxGetM(readers), 1U);
    ASSERT_EQ(dxGetN(readers), 1U);
    EXPECT_EQ(dxGetPr(readers)[0], reader.getHandle());
    for (const char* set : {"StateWriterBlockSet", "QuillanSfuncSet"}) {
        const dxArray* none = dxGetField(map, 0, set);
        // A set without blocks is an empty 1 by 0 double array and not null, unlike the related
        // block fields of the computed info.
        EXPECT_TRUE(dxIsDouble(none)) << set;
        EXPECT_EQ(dxGetM(none), 1U) << set;
        EXPECT_EQ(dxGetN(none), 0U) << set;
    }
    dxDestroyArray(map);
}

TEST_F(StateAccessorMgrTest, ThePrintoutListsEachOwnerWithItsReadersAndWriters)
{
    auto& owner = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O", ss.graph);
    addReader(u"R", &owner);
    auto writer = std::unique_ptr<StateWriteBlock>(
        static_cast<StateWriteBlock*>(StateWriteBlock::CreateDefaultBlock(&b.blockContext())));
    // As with the readers, the owner has to be set before the writer is added, or it would be
    // registered without one.
    writer->getAccessStateInterface(u"")->setStateOwnerBlock(&owner);
    b.adopt(std::move(writer), u"W", ss.graph);

    const vntest::CapturedOutput out;
    // Called with this value the printout goes from its title straight to the first separator,
    // with no stage line between them.
    b.diagram().getStateAccessorMgr().printStateAccessorInfo(2);
    EXPECT_EQ(out.text(), "\n\n=== List of State Accessor Information ===\n"
                          "---------------------------------\n"
                          "Owner Block             model/S/O\n"
                          " -- State Read Blocks          : \n"
                          "      StateRead [1]          : model/S/R\n"
                          "        -- State Owner Block : model/S/O\n"
                          " -- State Write Blocks :         \n"
                          "      StateWrite [1]   : model/S/W\n"
                          "        -- State Owner Block : model/S/O\n"
                          "---------------------------------\n"
                          "=== end of State Accessor Information ===\n");
}

TEST_F(StateAccessorMgrTest, StagePrintoutsNameTheirStageAndUnresolvedBlocksPrintAsNull)
{
    auto gone = std::unique_ptr<StateReadBlock>(static_cast<StateReadBlock*>(StateReadBlock::CreateDefaultBlock(&b.blockContext())));
    // Registers the reader by hand, without a graph. Destroying it afterwards leaves an entry
    // whose block can no longer be found.
    b.diagram().getStateOwnerMap()[0.0].addStateAccessorBlock(gone.get());
    gone.reset();
    const vntest::CapturedOutput out;
    b.diagram().getStateAccessorMgr().printStateAccessorInfo(Mgr::AFTER_BLOCK_EVAL_PARAMS);
    b.diagram().getStateAccessorMgr().printStateAccessorInfo(Mgr::AFTER_DO_POST_PROPAGATION_TASKS);
    // The entry's text is the same for both calls, so the two outputs differ in the stage line
    // only. Owner, reader and the reader's owner each print as NULL.
    const std::string entry = "---------------------------------\n"
                              "Owner Block             NULL\n"
                              " -- State Read Blocks          : \n"
                              "      StateRead [1]          : NULL\n"
                              "        -- State Owner Block : NULL\n"
                              " -- State Write Blocks :         \n"
                              "---------------------------------\n"
                              "=== end of State Accessor Information ===\n";
    EXPECT_EQ(out.text(), "\n\n=== List of State Accessor Information ===\n\n\n=== After Block Eval Params ===\n" + entry +
                              "\n\n=== List of State Accessor Information ===\n\n\n=== After DoPostPropagationTaks ===\n" +
                              entry);
}

TEST_F(StateAccessorMgrTest, BackupCopiesComeFromTheOwnerMapOrTheBackupAreaAndLeaveTheSourceInPlace)
{
    auto& owner = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O", ss.graph);
    auto& copy = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O2", ss.graph);
    auto& third = b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), u"O3", ss.graph);
    auto& reader = addReader(u"R", &owner);
    Mgr& mgr = b.diagram().getStateAccessorMgr();

    // The last argument picks the source: false reads the owner map, true the backup area. The
    // copy is stored in the backup area under the second block's handle.
    mgr.copyStateAccessorInfoToBackupArea(&owner, &copy, false);
    ASSERT_TRUE(backedUp(copy.getHandle()));
    EXPECT_TRUE(b.diagram().getStateOwnerBackupArea().at(copy.getHandle()).find(&reader));
    // The reader has to remain registered with its real owner, since only a copy of the set was
    // taken.
    EXPECT_EQ(readersUnder(owner.getHandle()), (std::set<const VNBlock*>{&reader}));

    mgr.copyStateAccessorInfoToBackupArea(&copy, &third, true);
    EXPECT_TRUE(b.diagram().getStateOwnerBackupArea().at(third.getHandle()).find(&reader));
    EXPECT_TRUE(backedUp(copy.getHandle()));

    // A source without entry copies nothing; storing over an entry replaces its sets.
    mgr.copyStateAccessorInfoToBackupArea(&third, &owner, false);
    EXPECT_FALSE(backedUp(owner.getHandle()));
    // Storing replaces and does not merge: the empty info wipes the reader that the copy above had
    // put there.
    mgr.storeStateAccessorInfoInBackupArea(third.getHandle(), StateOwnerAndAccessorInfo());
    EXPECT_FALSE(b.diagram().getStateOwnerBackupArea().at(third.getHandle()).find(&reader));
    // A reference into the map being written. Storing an entry over itself must not empty it
    // before it has been read.
    const StateOwnerAndAccessorInfo& itself = b.diagram().getStateOwnerBackupArea().at(copy.getHandle());
    mgr.storeStateAccessorInfoInBackupArea(copy.getHandle(), itself);
    EXPECT_TRUE(b.diagram().getStateOwnerBackupArea().at(copy.getHandle()).find(&reader));
}

TEST_F(StateAccessorMgrTest, FindStateBlockInCanvasClimbsToTheBlockTheGraphHolds)
{
    auto inner = b.subsystem(u"T", 0, 0, ss.graph);
    auto& deep = b.block(CONSTANT_BLOCK, u"D", 0, 1, inner.graph);
    auto other = b.subsystem(u"U", 0, 0);
    const Mgr& mgr = b.diagram().getStateAccessorMgr();
    // The graph already holds the block itself, so no climbing is needed.
    EXPECT_EQ(mgr.findStateBlockInCanvas(inner.graph, &deep), &deep);
    // D lies in T, and T lies in S. Asked for the graph of S the climb takes one step and returns
    // T; asked for the root it takes two and returns S.
    EXPECT_EQ(mgr.findStateBlockInCanvas(ss.graph, &deep), inner.block);
    EXPECT_EQ(mgr.findStateBlockInCanvas(&b.root(), &deep), ss.block);
    // No block on the way up from D lies in U, so the climb runs out and gives null.
    EXPECT_EQ(mgr.findStateBlockInCanvas(other.graph, &deep), nullptr);
    EXPECT_EQ(mgr.findStateBlockInCanvas(&b.root(), nullptr), nullptr);
    vntest::TestBlock loose(CONSTANT_BLOCK);
    EXPECT_EQ(mgr.findStateBlockInCanvas(&b.root(), &loose), nullptr);
}

TEST(StateAccessorMgrSwitches, ThePrintHookIsRegisteredAsTheEngineListsIt)
{
    VnFeatureBase* hook = vnfeature::find("PrintStateAccessorInfo");
    // The lookup by name must give the same object the code uses through its own variable. The
    // test stops otherwise, since the pointer is used below.
    ASSERT_EQ(hook, VNFEAT_PrintStateAccessorInfo);
    EXPECT_TRUE(hook->isTestingHook());
    EXPECT_EQ(hook->description(), "Print out State Accessor info");
    EXPECT_EQ(hook->source(), "state_rw/StateAccessorMgr");
    EXPECT_EQ(hook->component(), "Vantric Engine");
    EXPECT_EQ(hook->defaultValue(), 0);
    EXPECT_EQ(hook->callback(), nullptr);
    ASSERT_NE(vnfeature::find("StateAccessEditTime"), nullptr);
    // Off is the resting value. The tests on the plain fixture count on it, as they check the
    // manager's own rules without setting the switch.
    EXPECT_EQ(VNFEAT_StateAccessEditTime->peek(), 0);
}

} // namespace

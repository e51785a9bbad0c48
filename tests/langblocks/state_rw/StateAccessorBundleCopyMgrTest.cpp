// Copies of owners and State Readers made as the engine and the library-link code make them: the
// engine's hooks around each block copy, the copies added to the destination graph, then the bundle
// step; and the re-resolution after a library update of a subsystem.

#include "langblocks/state_rw/StateAccessorBundleCopyMgr.hpp"

#include "langblocks/state_rw/StateAccessorMgr.hpp"
#include "langblocks/state_rw/StateReadBlock.hpp"
#include "langblocks/state_rw/VNStateOwnerNameStringPrmDesc.hpp"
#include "platform/blockdiagram/blockaccess/AccessStateInterface.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/testing/StateOwnerTestBlock.hpp"
#include "propagation/StateOwnerAndAccessorInfo.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Mgr = StateAccessorBundleCopyMgr;

// Copies pass through copyOne for the hooks and copyBundle for placement. The tests then read the
// result from two sides: the owner handle kept by the reader (ownerOf) and the reader set kept by
// the diagram (readersUnder). For a bound reader in a diagram the two have to agree.
class StateAccessorBundleCopyTest : public lbtest::LangBlocksTest {
protected:
    // The maps are static and hold raw block pointers, so an entry left behind would reach the
    // next test pointing at blocks that are gone by then.
    void TearDown() override
    {
        // Every bundle copy here goes through copyStateAccessorBundle, which empties the maps.
        EXPECT_TRUE(Mgr::GlobalStateAccessorBlkNew2OldMap.empty());
        EXPECT_TRUE(Mgr::GlobalStateOwnerBlkOld2NewMap.empty());
    }

    vntest::StateOwnerTestBlock& addOwner(const char16_t* name, vnGraph* graph)
    {
        return b.adopt(std::make_unique<vntest::StateOwnerTestBlock>(), name, graph);
    }
    // The owner is given by its full path, but the stored text is relative to the reader:
    // model/S/O set on model/S/R is kept as ../O. A non-null return is an error and fails the test
    // here.
    StateReadBlock& addReader(const char16_t* name, const std::u16string& ownerPath, vnGraph* graph)
    {
        auto& r = dynamic_cast<StateReadBlock&>(b.add(STATEREADER_BLOCK, name, 0, 1, graph));
        VNStateOwnerNameStringPrmDesc* prm = r.getPrmDescs()->getStateOwnerPrmDesc();
        EXPECT_EQ(prm->setUStringValue(&r, prm->getID(), ownerPath, false), nullptr);
        return r;
    }
    static double ownerOf(VNBlock& accessor) { return accessor.getAccessStateInterface(u"")->getStateOwnerBlockHandle(); }
    // Gives an empty set both for a missing entry and for an entry without readers, so a test that
    // must tell them apart asks the map itself. Handle 0.0 selects the readers that wait without
    // an owner.
    static std::set<const VNBlock*> readersUnder(VNRootBD& bd, double handle)
    {
        std::set<const VNBlock*> readers;
        const auto& map = bd.getStateOwnerMap();
        if (const auto it = map.find(handle); it != map.end()) {
            it->second.forEachStateReaderBlock([&readers](VNBlock* r) { readers.insert(r); });
        }
        return readers;
    }

    // One engine block copy: its two hooks around the clone. The copy is not yet in a graph.
    static std::unique_ptr<VNBlock> copyOne(VNBlock& old, VNRootBD* newDiagram)
    {
        VNRootBD* oldDiagram = VNRootBlockPlatformInfo::getGrBlockDiagram(&old);
        // In a library this hook can rewrite the owner path stored in the old block, so it has to
        // run before the clone is taken from that block.
        Mgr::doPreBlockCopy(&old, oldDiagram);
        std::unique_ptr<VNBlock> copy(old.Clone());
        // Records the pair in the global maps, a reader as new to old and an owner as old to new.
        // The bundle step works from these pairs once all copies are made.
        Mgr::doPostBlockCopy(copy.get(), &old, newDiagram, oldDiagram);
        return copy;
    }
    // The library-link order: copies made, then placed in the destination graph under new names.
    std::vector<VNBlock*> copyBundle(const std::vector<VNBlock*>& blocks, vnGraph* destination, VNRootBD* newDiagram)
    {
        // Plain pointers in the order of the blocks passed in, so copies[0] belongs to blocks[0].
        // Ownership goes to the destination graph or to the clipboard member.
        std::vector<VNBlock*> copies;
        // Copying and placing both happen inside the callback, so the copies already sit in their
        // graph when the bundle step looks at them.
        copyStateAccessorBundle(destination, [&] {
            std::vector<std::unique_ptr<VNBlock>> made;
            for (VNBlock* old : blocks) {
                made.push_back(copyOne(*old, newDiagram));
            }
            int n = 0;
            for (auto& copy : made) {
                // Names run Copy0, Copy1 and so on with a single digit, which covers ten blocks.
                // Counting restarts with each call, so two bundles put into one graph would both
                // bring a Copy0.
                copy->setGrName(u"Copy" + std::u16string(1, static_cast<char16_t>(u'0' + n++)));
                // The pointer has to be noted before release() or the move below empties the
                // unique_ptr.
                copies.push_back(copy.get());
                if (destination != nullptr) {
                    destination->addBlock(copy.release());
                } else {
                    clipboard.push_back(std::move(copy));
                }
            }
        });
        return copies;
    }

    vntest::DiagramBuilder::Subsystem ss = b.subsystem(u"S", 0, 0);
    // Keeps clipboard copies alive until the fixture goes, so that the pointers copyBundle
    // returned stay valid and a test can copy from them again.
    std::vector<std::unique_ptr<VNBlock>> clipboard;
};

TEST_F(StateAccessorBundleCopyTest, AReaderCopiedWithItsOwnerPointsAtTheOwnersCopyAndIsRegisteredThere)
{
    auto& owner = addOwner(u"O", ss.graph);
    auto& reader = addReader(u"R", u"model/S/O", ss.graph);
    const auto copies = copyBundle({&owner, &reader}, ss.graph, &b.diagram());
    VNBlock* ownerCopy = copies[0];
    VNBlock* readerCopy = copies[1];
    EXPECT_EQ(ownerOf(*readerCopy), ownerCopy->getHandle());
    EXPECT_EQ(readersUnder(b.diagram(), ownerCopy->getHandle()), (std::set<const VNBlock*>{readerCopy}));
    // The original pair must come out unchanged: the copied reader joins the new owner's entry
    // only, and the old reader stays where it was.
    EXPECT_EQ(readersUnder(b.diagram(), owner.getHandle()), (std::set<const VNBlock*>{&reader}));
    EXPECT_EQ(ownerOf(reader), owner.getHandle());
}

TEST_F(StateAccessorBundleCopyTest, AReaderCopiedAloneKeepsOrLosesItsOwnerByWhereItLands)
{
    auto& owner = addOwner(u"O", ss.graph);
    auto& reader = addReader(u"R", u"model/S/O", ss.graph);
    const double h = owner.getHandle();

    // Within the same diagram: the old owner stays, registration left to the add hook.
    VNBlock* same = copyBundle({&reader}, ss.graph, &b.diagram())[0];
    // The owner was not part of the bundle, so there is no copy to point at, and the old handle is
    // still good in this diagram.
    EXPECT_EQ(ownerOf(*same), h);
    EXPECT_EQ(readersUnder(b.diagram(), h), (std::set<const VNBlock*>{&reader, same}));

    // Into no diagram (the clipboard): the old handle stays.
    VNBlock* clip = copyBundle({&reader}, nullptr, nullptr)[0];
    EXPECT_EQ(ownerOf(*clip), h);

    // Into another diagram: no owner, waiting in that diagram's unowned entry.
    lbtest::LangBlocksHost other(u"other");
    VNBlock* far = copyBundle({&reader}, &other.builder().root(), &other.builder().diagram())[0];
    EXPECT_EQ(ownerOf(*far), 0.0);
    EXPECT_EQ(readersUnder(other.builder().diagram(), 0.0), (std::set<const VNBlock*>{far}));
    // Each diagram keeps its own owner map, so the copy must not show up under the old owner in
    // the source diagram either.
    EXPECT_EQ(readersUnder(b.diagram(), h).count(far), 0U);
}

TEST_F(StateAccessorBundleCopyTest, AReaderWhoseOwnerIsGoneGetsNoOwnerAndAnImplicitLinkIsNeverRepointed)
{
    auto& owner = addOwner(u"O", ss.graph);
    auto& reader = addReader(u"R", u"model/S/O", ss.graph);
    const double h = owner.getHandle();

    // A copy already in another diagram, still naming the old owner: the bundle step would take its
    // owner away, unless it is an implicit link.
    lbtest::LangBlocksHost other(u"other");
    // Both rounds use the same setup and differ in the implicitLink flag alone: with true the
    // handle h survives, with false it becomes 0.0.
    for (const bool implicit : {true, false}) {
        SCOPED_TRACE(implicit ? "implicit link" : "no link");
        auto& far = dynamic_cast<StateReadBlock&>(other.builder().add(STATEREADER_BLOCK, implicit ? u"L" : u"N", 0, 1));
        getBlockLinkInfo(&far, true)->linkData.first = u"lib/S/R";
        getBlockLinkInfo(&far, true)->implicitLink = implicit;
        // The owner lives in the first diagram, so this handle is forced in by hand; adding the
        // reader to the other diagram would not have bound it.
        far.getAccessStateInterface(u"")->setStateOwnerBlockHandle(h);
        // Nothing is copied here. Entering the pair by hand leaves the bundle step as the only
        // code that can change the handle.
        copyStateAccessorBundle(&other.builder().root(), [&] { Mgr::GlobalStateAccessorBlkNew2OldMap[&far] = &reader; });
        EXPECT_EQ(ownerOf(far), implicit ? h : 0.0);
    }

    getBlockLinkInfo(&reader, true)->implicitLink = false;
    std::unique_ptr<VNBlock> gone(ss.graph->removeBlock(&owner));
    gone.reset();
    // Removing the owner has already taken the handle from the reader, so it is put back to
    // imitate a reader that still names a destroyed block.
    reader.getAccessStateInterface(u"")->setStateOwnerBlockHandle(h); // now stale
    VNBlock* orphan = copyBundle({&reader}, nullptr, nullptr)[0];
    // A clipboard copy normally keeps the old handle. Here the handle no longer leads to a block,
    // so the copy ends with 0.0.
    EXPECT_EQ(ownerOf(*orphan), 0.0);
}

TEST_F(StateAccessorBundleCopyTest, APasteIntoAScratchGraphRepointsButRegistersNoOwner)
{
    auto& owner = addOwner(u"O", ss.graph);
    auto& reader = addReader(u"R", u"model/S/O", ss.graph);
    // This graph belongs to no diagram, which is why the new diagram passed below is null and
    // there is no owner map to register the copies in.
    vnGraph scratch(nullptr, vnGraph::OWNER_SCRATCH);
    const auto copies = copyBundle({&owner, &reader}, &scratch, nullptr);
    EXPECT_EQ(ownerOf(*copies[1]), copies[0]->getHandle());
    EXPECT_EQ(b.diagram().getStateOwnerMap().count(copies[0]->getHandle()), 0U);
    EXPECT_EQ(ownerOf(reader), owner.getHandle());
}

TEST_F(StateAccessorBundleCopyTest, AnOwnerCopiedToTheClipboardAndPastedReconnectsFromTheBackupArea)
{
    auto& owner = addOwner(u"O", ss.graph);
    auto& reader = addReader(u"R", u"model/S/O", ss.graph);
    VNBlock* clip = copyBundle({&owner}, nullptr, nullptr)[0];
    // Copying the owner alone stores its reader set in the source diagram's backup area under the
    // handle of the clipboard copy. The paste below finds the reader through that entry.
    ASSERT_EQ(b.diagram().getStateOwnerBackupArea().count(clip->getHandle()), 1U);
    // A cut: the original leaves the diagram, its reader waits without an owner.
    std::unique_ptr<VNBlock> cut(ss.graph->removeBlock(&owner));
    cut.reset();
    ASSERT_EQ(ownerOf(reader), 0.0);

    // The paste is a third block with a handle of its own. The waiting reader goes from the
    // original's handle to 0.0 and then to the pasted block's handle, without passing through the
    // clipboard copy.
    VNBlock* pasted = copyBundle({clip}, ss.graph, &b.diagram())[0];
    EXPECT_EQ(readersUnder(b.diagram(), pasted->getHandle()), (std::set<const VNBlock*>{&reader}));
    EXPECT_EQ(ownerOf(reader), pasted->getHandle());
}

TEST_F(StateAccessorBundleCopyTest, AFailingCopyStillEmptiesTheMaps)
{
    auto& owner = addOwner(u"O", ss.graph);
    auto& reader = addReader(u"R", u"model/S/O", ss.graph);
    // Declared outside the callback so that the copies outlive the exception and still exist while
    // the maps are being emptied.
    std::vector<std::unique_ptr<VNBlock>> made;
    EXPECT_THROW(copyStateAccessorBundle(ss.graph,
                                         [&] {
                                             made.push_back(copyOne(owner, &b.diagram()));
                                             made.push_back(copyOne(reader, &b.diagram()));
                                             // Checked before the throw: one reader and one owner
                                             // give one entry in each map, so the empty maps seen
                                             // in TearDown were really cleared.
                                             EXPECT_EQ(Mgr::GlobalStateAccessorBlkNew2OldMap.size(), 1U);
                                             EXPECT_EQ(Mgr::GlobalStateOwnerBlkOld2NewMap.size(), 1U);
                                             throw std::runtime_error("copy failed");
                                         }),
                 std::runtime_error);
}

TEST_F(StateAccessorBundleCopyTest, PreCopyInALibraryRewritesTheStoredTextOfANonLinkAccessorOnly)
{
    auto& owner = addOwner(u"O", ss.graph);
    auto& other = addOwner(u"P", ss.graph);
    auto& reader = addReader(u"R", u"model/S/O", ss.graph);
    VNStateOwnerNameStringPrmDesc* prm = reader.getPrmDescs()->getStateOwnerPrmDesc();
    // The reader is now bound to P while its stored text still says ../O. With the two in
    // disagreement, a rewrite of the text becomes visible.
    reader.getAccessStateInterface(u"")->setStateOwnerBlockHandle(other.getHandle());

    // Neither a null diagram nor a diagram that is not a library leads to a rewrite.
    Mgr::doPreBlockCopy(&reader, nullptr);
    Mgr::doPreBlockCopy(&reader, &b.diagram());
    EXPECT_EQ(prm->getRawUStringValue(&reader, prm->getID()), u"../O");

    b.diagram().setLibrary(true);
    Mgr::doPreBlockCopy(&reader, &b.diagram());
    // The new text is derived from the bound handle: P lies beside the reader in S, which gives
    // ../P.
    EXPECT_EQ(prm->getRawUStringValue(&reader, prm->getID()), u"../P");

    // With handle 0.0 there is no block to derive a path from, so the earlier text has to stay.
    reader.getAccessStateInterface(u"")->setStateOwnerBlockHandle(0.0);
    Mgr::doPreBlockCopy(&reader, &b.diagram());
    EXPECT_EQ(prm->getRawUStringValue(&reader, prm->getID()), u"../P");
    (void)owner;
}

TEST_F(StateAccessorBundleCopyTest, ALibraryUpdateReResolvesEveryReaderOfOwnersInsideAndABadPathStopsNone)
{
    // Inner lies inside S, so finding R2 shows that the walk goes down into nested subsystems.
    auto inner = b.subsystem(u"Inner", 0, 0, ss.graph);
    auto& o1 = addOwner(u"O1", ss.graph);
    auto& o2 = addOwner(u"O2", inner.graph);
    auto& r1 = addReader(u"R1", u"model/S/O1", ss.graph);
    auto& r2 = addReader(u"R2", u"model/S/Inner/O2", inner.graph);
    auto& r3 = addReader(u"R3", u"model/S/O1", ss.graph);

    std::set<StateAccessorBlock*> found;
    Mgr::getStateAccBlksForOwnersInsideGraph(ss.graph, found);
    EXPECT_EQ(found, (std::set<StateAccessorBlock*>{&r1, &r2, &r3}));

    // The update left r1 and r2 bound to nothing; r3's stored path names no block any more.
    VNStateOwnerNameStringPrmDesc* prm = r1.getPrmDescs()->getStateOwnerPrmDesc();
    // Clearing the handles first means that a handle seen after the update can only come from the
    // new resolution.
    for (StateReadBlock* r : {&r1, &r2, &r3}) {
        r->getAccessStateInterface(u"")->setStateOwnerBlockHandle(0.0);
    }
    ASSERT_EQ(prm->setRawUStringValue(&r3, prm->getID(), u"../Gone", true), nullptr);
    // The set is ordered by address, so r3 may be met first, last or between the others. Its
    // failure must leave r1 and r2 resolved in each of these orders.
    Mgr::doPostUpdateReference(found);
    EXPECT_EQ(ownerOf(r1), o1.getHandle());
    EXPECT_EQ(ownerOf(r2), o2.getHandle());
    EXPECT_EQ(ownerOf(r3), 0.0);

    // Through the link-update entry: a subsystem is walked, anything else is not.
    r1.getAccessStateInterface(u"")->setStateOwnerBlockHandle(0.0);
    // O1 is an owner but not a subsystem, so nothing is walked and r1 keeps its 0.0 until the call
    // with S.
    updateStateAccessorsAfterLinkUpdate(&o1);
    EXPECT_EQ(ownerOf(r1), 0.0);
    updateStateAccessorsAfterLinkUpdate(ss.block);
    EXPECT_EQ(ownerOf(r1), o1.getHandle());
}

} // namespace

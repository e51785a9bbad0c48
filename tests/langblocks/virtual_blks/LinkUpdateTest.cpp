// The update of one library link: which blocks it leaves alone, links to an ancestor and blocks in
// callbacks, the time-stamp decision between a current and a stale link, the instantiation of a
// Reference block, the turning back of an unresolvable copy, and the windows and selections that a
// reinstantiation puts back.

#include "langblocks/interface/ScopedCounter.hpp"
#include "langblocks/virtual_blks/LibraryLinkEvents.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/diagramgraph/AcquireGraph.hpp"
#include "platform/blockdiagram/diagramgraph/ConditionalHierarchyTransactionWrapper.hpp"
#include "platform/blockdiagram/diagramgraph/UpdateReferenceNotifyWrapper.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraphNames.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/foundation/IUserException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/virtual_blks/LibraryTestSupport.hpp"
#include "tests/langblocks/virtual_blks/support/LinkValuesSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using T = BlockMTimeType;
using RBI = ReferenceBlockInternal;
using Connection = boost::signals2::scoped_connection;

// The empty string for a null or empty diagnostic lets a comparison with an expected identifier
// fail as an ordinary mismatch instead of reading through null. The diagnostic is only read here,
// so the caller still has to hand it to vnsvDiscardDiagnostic.
std::string firstId(const vnsvDiagnosticImpl* d)
{
    return d == nullptr || d->items.empty() ? std::string() : d->items.at(0).identifier();
}

// The tests here work on two diagrams: the model built through `b` and the open library `lib`,
// whose block Gain is the usual link target. An update is judged by three things: whether the
// caller's pointer changed, which time the link records, and how many copies the engine was asked
// for.
class LinkUpdateTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        vnsv::clearRecordedWarnings();
        vnBlockDiagramEditParams::get(&lib.diagram())->blockTimeMark = true;
        libGain = &lib.add(u"Gain");
        // The time 10 is the yardstick for the tests. A link to Gain that recorded 10 is current,
        // while one that recorded 4 or 5 is stale.
        setGrLibraryBlockMTime(libGain, T(10));
        // The engine's copy: a clone under the name in the graph it is given; a copy of a library's
        // block is a link to it. Its removal of a replaced block: out of the graph and gone.
        ctx.engine.rec.answerWith("copyBlockIntoGraph", [](const vntest::RecordedCall& c) {
            // The script relies on argument positions: 0 is the source block, 1 the graph that
            // receives the copy, 2 the name, and 8 the place where the caller expects the pointer
            // to the new block.
            const auto* source = c.arg<const VNBlock*>(0);
            VNBlock* copy = source->Clone();
            copy->setGrName(c.arg<std::u16string>(2));
            // A source that stands in no graph has no diagram to ask, so the null test comes
            // first. Such a copy, like the copy of a model's block, gets no link from this script.
            const VNRootBD* from = source->getGraph() == nullptr ? nullptr : source->getGraph()->getBlockDiagram();
            if (from != nullptr && from->isLibrary()) {
                copy->setGrReferenceBlock(source->getFullPath(false));
                getBlockLinkInfo(copy, true)->linked = true;
            }
            c.arg<vnGraph*>(1)->addBlock(copy);
            *c.arg<VNBlock**>(8) = copy;
            // The cast gives the lambda a diagnostic pointer as its return type instead of
            // std::nullptr_t. Null reports a copy without an error.
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
        linktest::scriptCopyDisposal(ctx);
    }
    void TearDown() override { vnsv::clearRecordedWarnings(); }

    // The builder adopts the new block and so owns it. The returned reference is good only until
    // an update replaces the block, so tests that go on afterwards use the caller's pointer or the
    // handle.
    ReferenceBlock& referenceBlock(const std::u16string& name, const std::u16string& reference, vnGraph* graph = nullptr)
    {
        auto& block = b.adopt(std::unique_ptr<ReferenceBlock>(ReferenceBlock::CreateCoreDefaultReferenceBlock(
                                  &b.blockContext())),
                              name, graph);
        ReferenceBlock::SetRefBlockLibName(&block, reference.c_str());
        return block;
    }
    // An instantiated link of the model (a test block) that recorded the time.
    VNBlock& link(const std::u16string& name, const std::u16string& reference, T recorded, vnGraph* graph = nullptr)
    {
        // The link is put together by hand without asking the engine for a copy, so copies() stays
        // at 0 until an update really reinstantiates something.
        VNBlock& block = b.block(GROUND_BLOCK, name, 0, 1, graph);
        block.setGrReferenceBlock(reference);
        LinkInfo* info = getBlockLinkInfo(&block, true);
        info->linked = true;
        info->linkedBlockMTime = recorded;
        return block;
    }
    // The count runs over the whole test, so later checks expect the sum: after a second
    // replacement it is 2, not 1.
    std::size_t copies() const { return ctx.engine.rec.count("copyBlockIntoGraph"); }

    // Members are destroyed in reverse order, so the engine contexts, declared first, are still
    // there while the library is taken down.
    vntest::ScopedEngineContexts ctx;
    linktest::OpenLibrary lib{u"uplib"};
    VNBlock* libGain = nullptr;
};

// ---- Reference blocks -----------------------------------------------------------------------------

TEST_F(LinkUpdateTest, AReferenceBlockWithoutSourceBlockFailsAndStays)
{
    ReferenceBlock& ref = referenceBlock(u"Ref", u"");
    // UpdateReference takes the pointer by reference and may set it to a replacement. A separate
    // variable keeps the old address for the comparison afterwards.
    VNBlock* block = &ref;
    EXPECT_FALSE(ReferenceBlock::UpdateReference(block, false, false));
    ASSERT_EQ(block, &ref) << "the block stays";
    EXPECT_EQ(b.root().findBlock(u"Ref"), &ref);
    EXPECT_TRUE(getGrFailedToResolveLink(&ref));
    EXPECT_FALSE(ref.getMessage().empty()) << "the texts tell why";
    EXPECT_FALSE(ref.getGrUpdateInProgress());
    EXPECT_EQ(getGrLinkedBlockMTime(&ref), T::TimestampForceUpdate()) << "retried at the next update";

    // The strict form returns the diagnostic that the plain form reduces to false. It runs on the
    // block that has just failed, which shows that the failed mark does not stop another attempt.
    vnsvDiagnosticImpl* d = ReferenceBlock::UpdateReferenceStrict(block, false, false);
    EXPECT_EQ(firstId(d), "Vantric:Libraries:MissingSourceBlock");
    vnsvDiscardDiagnostic(d);
    EXPECT_EQ(block, &ref);
    EXPECT_EQ(copies(), 0u);
}

TEST_F(LinkUpdateTest, OnlyUnresolvedLeavesAnInstantiatedLinkButStillResolvesAReferenceBlock)
{
    VNBlock& stale = link(u"Stale", u"uplib/Gain", T(5));
    VNBlock* block = &stale;
    // The second argument forces an update and the third restricts it to unresolved links. With 5
    // recorded against the library's 10 this link is stale, so it is the third argument that keeps
    // it. Leaving a block alone counts as success.
    EXPECT_TRUE(ReferenceBlock::UpdateReference(block, false, true));
    EXPECT_EQ(block, &stale);
    EXPECT_EQ(getGrLinkedBlockMTime(&stale), T(5)) << "not looked at";
    EXPECT_EQ(copies(), 0u);

    ReferenceBlock& ref = referenceBlock(u"Ref", u"uplib/Gain");
    // The handle has to be read before the update, because the Reference block is gone afterwards.
    // The handle itself survives and must then lead to the new block.
    const double handle = ref.getHandle();
    block = &ref;
    EXPECT_TRUE(ReferenceBlock::UpdateReference(block, false, true));
    ASSERT_NE(block, nullptr);
    EXPECT_NE(block->getBlockType(), REFERENCE_BLOCK) << "instantiated";
    EXPECT_EQ(b.root().findBlock(u"Ref"), block);
    EXPECT_EQ(VNBlock::Handle2Block(handle), block);
    EXPECT_TRUE(getGrIsBlockLinked(block));
    EXPECT_EQ(getGrLinkedBlockMTime(block), T(10)) << "the library block's time";
    EXPECT_FALSE(block->getGrUpdateInProgress());
    EXPECT_EQ(copies(), 1u);
}

TEST_F(LinkUpdateTest, TheUpdateHoldsItsScopesForItsWholeRunAndClosesThemOnEveryWayOut)
{
    ReferenceBlock& ref = referenceBlock(u"Ref", u"uplib/Gain");
    // The scopes exist only while the update runs, so their state is sampled from inside an engine
    // call. The defaults are the closed state, so the expectations below also fail if that call
    // never comes.
    struct Seen {
        bool updating = false;
        int hierarchy = 0;
        int held = 0;
    } seen;
    ctx.engine.rec.answerWith("noteBlockReplaces", [&](const vntest::RecordedCall&) {
        seen.updating = vn::interfaceModel::utils::ScopedCounter::isActiveUpdateReference();
        seen.hierarchy = ConditionalHierarchyTransactionWrapper::openCount();
        seen.held = AcquireGraph::holds(&b.root());
    });
    VNBlock* block = &ref;
    ASSERT_TRUE(ReferenceBlock::UpdateReference(block, false, false));
    EXPECT_TRUE(seen.updating);
    EXPECT_EQ(seen.hierarchy, 1);
    EXPECT_EQ(seen.held, 1);
    EXPECT_FALSE(vn::interfaceModel::utils::ScopedCounter::isActiveUpdateReference());
    EXPECT_EQ(ConditionalHierarchyTransactionWrapper::openCount(), 0);
    EXPECT_EQ(AcquireGraph::holds(&b.root()), 0);

    // The library is open but has no block None, so this update ends in a failure. The counters
    // must return to the same closed state as after the successful run, or a later update would
    // start with a scope still open.
    ReferenceBlock& bad = referenceBlock(u"Bad", u"uplib/None");
    block = &bad;
    EXPECT_FALSE(ReferenceBlock::UpdateReference(block, false, false));
    EXPECT_FALSE(vn::interfaceModel::utils::ScopedCounter::isActiveUpdateReference());
    EXPECT_EQ(ConditionalHierarchyTransactionWrapper::openCount(), 0);
    EXPECT_EQ(AcquireGraph::holds(&b.root()), 0);
}

// ---- blocks left alone ----------------------------------------------------------------------------

TEST_F(LinkUpdateTest, BlocksThatAreNotToBeUpdatedAreLeftAsTheyAre)
{
    // The cases share one block, so each arrangement needs its undo. A condition left behind would
    // hide whether the next one works by itself, and would also stop the refresh at the end.
    struct Case {
        const char* what;
        std::function<void(VNBlock&)> arrange;
        std::function<void(VNBlock&)> undo;
    };
    auto* loadSave = vnBlockDiagramLoadSave::get(&b.diagram());
    const std::vector<Case> cases = {
        {"in a callback", [](VNBlock& blk) { blk.setGrInCallback(true); },
         [](VNBlock& blk) { blk.setGrInCallback(false); }},
        {"already being updated", [](VNBlock& blk) { blk.setGrUpdateInProgress(true); },
         [](VNBlock& blk) { blk.setGrUpdateInProgress(false); }},
        {"the diagram skips link updates", [&](VNBlock&) { loadSave->skipLinkUpdate = true; },
         [&](VNBlock&) { loadSave->skipLinkUpdate = false; }},
        {"no link at all", [](VNBlock& blk) { getBlockLinkInfo(&blk, true)->linked = false; },
         [](VNBlock& blk) { getBlockLinkInfo(&blk, true)->linked = true; }},
    };
    VNBlock& stale = link(u"Stale", u"uplib/Gain", T(5));
    for (const Case& c : cases) {
        c.arrange(stale);
        VNBlock* block = &stale;
        // Both the force flag and the recorded 5 against 10 call for a new copy, so only the
        // arranged condition can hold the update back. The result is true because there was
        // nothing to fail.
        EXPECT_TRUE(ReferenceBlock::UpdateReference(block, true, false)) << c.what;
        EXPECT_EQ(block, &stale) << c.what;
        EXPECT_EQ(getGrLinkedBlockMTime(&stale), T(5)) << c.what;
        c.undo(stale);
    }
    EXPECT_EQ(copies(), 0u);
    // The same block, nothing arranged, is refreshed.
    VNBlock* block = &stale;
    EXPECT_TRUE(ReferenceBlock::UpdateReference(block, true, false));
    // This is the counter-check for the loop: the same link with the same force flag is replaced
    // once no condition stands. From here on `stale` serves only as an address to compare.
    EXPECT_NE(block, &stale);
    EXPECT_EQ(copies(), 1u);
}

TEST_F(LinkUpdateTest, ALinkedSubsystemWhoseGraphTheEngineHoldsBackIsLeftAlone)
{
    auto s = b.subsystem(u"S", 0, 0);
    s.block->setGrReferenceBlock(u"uplib/Gain");
    LinkInfo* info = getBlockLinkInfo(s.block, true);
    info->linked = true;
    info->linkedBlockMTime = T(4);
    // The answer is true only for the graph inside S. The recorded 4 against 10 and the force flag
    // would otherwise ask for a new copy, so the unchanged block shows that this answer was
    // heeded.
    ctx.engine.rec.answerWith("stopsLinkUpdateOfGraph", [&](const vntest::RecordedCall& c) {
        return c.arg<const vnGraph*>(0) == s.graph;
    });
    VNBlock* block = s.block;
    EXPECT_TRUE(ReferenceBlock::UpdateReference(block, true, false));
    EXPECT_EQ(block, s.block);
    EXPECT_EQ(getGrLinkedBlockMTime(s.block), T(4));
    EXPECT_EQ(copies(), 0u);
    EXPECT_EQ(ctx.engine.rec.count("stopsLinkUpdateOfGraph"), 1u);
}

// ---- links to an ancestor and blocks in callbacks -------------------------------------------------

TEST_F(LinkUpdateTest, ALinkToItselfOrAnAncestorLiesInsideButAnEscapedSlashDoesNot)
{
    vntest::DiagramBuilder anc(u"anc");
    auto a = anc.subsystem(u"a", 0, 0);
    // The lambda sets the reference text and the linked flag together and returns the same block,
    // so that each case below can be declared in one statement.
    auto linked = [](VNBlock& blk, const std::u16string& ref) -> VNBlock& {
        blk.setGrReferenceBlock(ref);
        getBlockLinkInfo(&blk, true)->linked = true;
        return blk;
    };
    VNBlock& inside = linked(anc.block(GROUND_BLOCK, u"b", 0, 1, a.graph), u"anc/a");
    // After the prefix anc/a this block's path goes on with //b. A single slash would open a level
    // below a, but a doubled one stands for a slash within a name, so the block is a sibling. The
    // next block's path goes on with a plain b, so there the prefix ends in the middle of a name.
    VNBlock& beside = linked(anc.block(GROUND_BLOCK, u"a/b", 0, 1), u"anc/a");
    VNBlock& prefix = linked(anc.block(GROUND_BLOCK, u"ab", 0, 1), u"anc/a");
    VNBlock& self = linked(anc.block(GROUND_BLOCK, u"c", 0, 1), u"anc/c");
    VNBlock& plain = linked(anc.block(GROUND_BLOCK, u"d", 0, 1), u"uplib/Gain");
    // A block inside a linked subsystem that names the subsystem's own reference.
    auto s = anc.subsystem(u"S", 0, 0);
    linked(*s.block, u"otherlib/S");
    // The path of this block is anc/S/e, which does not begin with otherlib/S. Comparing paths
    // alone would miss the case, so the references of the linked ancestors have to be compared as
    // well.
    VNBlock& sameAsOwner = linked(anc.block(GROUND_BLOCK, u"e", 0, 1, s.graph), u"otherlib/S");
    struct Case {
        const char* what;
        const VNBlock* block;
        bool inside;
    };
    const std::vector<Case> cases = {
        {"anc/a/b lies inside anc/a", &inside, true},
        {"anc/a//b is the block a/b beside anc/a", &beside, false},
        {"anc/ab only starts like anc/a", &prefix, false},
        {"a link to the block itself", &self, true},
        {"a link elsewhere", &plain, false},
        {"the reference of a linked ancestor", &sameAsOwner, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RBI::LinkedToAncestor(c.block), c.inside) << c.what;
    }

    VNBlock* block = &inside;
    EXPECT_FALSE(ReferenceBlock::UpdateReference(block, false, false));
    EXPECT_EQ(block, &inside);
    EXPECT_TRUE(getGrFailedToResolveLink(&inside)) << "the link is marked failed";
    // The plain call above says only that the update failed. Repeating it in the strict form shows
    // that the ancestor test was the reason, and not a source block that could not be found.
    vnsvDiagnosticImpl* d = ReferenceBlock::UpdateReferenceStrict(block, false, false);
    EXPECT_EQ(firstId(d), "Vantric:Libraries:LinkedToAncestor");
    vnsvDiscardDiagnostic(d);
    EXPECT_EQ(copies(), 0u);
}

TEST_F(LinkUpdateTest, ALinkedSubsystemWithABlockInACallbackBelowIsNotChanged)
{
    auto s = b.subsystem(u"S", 0, 0);
    s.block->setGrReferenceBlock(u"uplib/Gain");
    getBlockLinkInfo(s.block, true)->linked = true;
    auto inner = b.subsystem(u"Inner", 0, 0, s.graph);
    VNBlock& deep = b.block(GROUND_BLOCK, u"Deep", 0, 1, inner.graph);
    // The check before the mark is set proves that the nesting alone does not trigger the test. S
    // contains Inner and Inner contains Deep, so the search must descend through both graphs.
    EXPECT_FALSE(RBI::CheckIfAnyChildrenInCallback(s.block));
    deep.setGrInCallback(true);
    EXPECT_TRUE(RBI::CheckIfAnyChildrenInCallback(s.block)) << "found two levels down";
    // Deep is itself in a callback at this point, yet the answer is false: the function looks at
    // the blocks below a subsystem, not at the block it is given.
    EXPECT_FALSE(RBI::CheckIfAnyChildrenInCallback(&deep)) << "not a subsystem";

    VNBlock* block = s.block;
    try {
        // The inner function reports the refusal by throwing, and the strict form further down
        // hands the same identifier back as a diagnostic. An exception of another type is not
        // caught here and fails the test.
        RBI::doUpdateReference(block, true, false, false);
        ADD_FAILURE() << "no exception";
    } catch (const fl::except::IUserException& e) {
        vnsvDiagnosticImpl* thrown = vnsvCreateDiagnosticFromIException(e, true);
        EXPECT_EQ(firstId(thrown), "Vantric:Libraries:BlockInCallback");
        vnsvDiscardDiagnostic(thrown);
    }
    EXPECT_EQ(block, s.block);
    vnsvDiagnosticImpl* d = ReferenceBlock::UpdateReferenceStrict(block, true, false);
    ASSERT_EQ(firstId(d), "Vantric:Libraries:BlockInCallback");
    EXPECT_EQ(d->items.at(0).handles, (std::vector<double>{s.block->getHandle()})) << "bound to the block";
    vnsvDiscardDiagnostic(d);
    EXPECT_EQ(block, s.block);
    EXPECT_EQ(copies(), 0u);
    EXPECT_FALSE(s.block->getGrUpdateInProgress());

    // A block with a pending reference is instantiated without that test.
    getBlockLinkInfo(s.block, true)->linked = false;
    // With the linked flag off and a reference text set, the block counts as pending. Deep is
    // still in its callback, so the refusal would come again if this way made the same test.
    getBlockLinkInfo(s.block, true)->referenceText = u"uplib/Gain";
    block = s.block;
    vnsvDiagnosticImpl* pending = ReferenceBlock::UpdateReferenceStrict(block, false, false);
    // Other diagnostics are tolerated here, since only the callback refusal is ruled out. The
    // single copy counted below shows that the update got as far as the instantiation.
    EXPECT_NE(firstId(pending), "Vantric:Libraries:BlockInCallback");
    vnsvDiscardDiagnostic(pending);
    EXPECT_EQ(copies(), 1u);
}

// ---- the time-stamp decision ------------------------------------------------------------------------

TEST_F(LinkUpdateTest, ACurrentLinkKeepsItsObjectAndOnlySynchronisesLockAndLibraryInfo)
{
    lib.diagram().setLockLinks(true);
    lib.diagram().setLibraryInfoText(u"uplib 2.1");
    VNBlock& current = link(u"Current", u"uplib/Gain", T(10));
    // The recorded time equals the library's 10, so no copy will be made. The stale mark is set by
    // hand to show that the update corrects it on the existing object.
    SetStaleStateOfBlock(&current, true);
    VNBlock* block = &current;
    EXPECT_TRUE(ReferenceBlock::UpdateReference(block, false, false));
    ASSERT_EQ(block, &current) << "the same object";
    EXPECT_TRUE(getGrIsLockedLink(&current)) << "locked like the library";
    EXPECT_EQ(ReferenceBlock::getSourceLibraryInfo(&current, -1), u"uplib 2.1");
    EXPECT_EQ(getGrLinkedBlockMTime(&current), T(10));
    EXPECT_FALSE(GetStaleStateOfBlock(&current)) << "the stale mark is cleared";
    EXPECT_EQ(ctx.graphical.rec.count("refreshLinkDisplay"), 2u) << "for the stale mark and the lock";
    EXPECT_EQ(copies(), 0u);

    // A model that keeps library info of its own keeps it.
    vnBlockDiagramEditParams::get(&b.diagram())->libraryInfoMark = true;
    // The library's text moves on to 3.0 so that a kept 2.1 can be told from one fetched again.
    lib.diagram().setLibraryInfoText(u"uplib 3.0");
    EXPECT_TRUE(ReferenceBlock::UpdateReference(block, false, false));
    EXPECT_EQ(ReferenceBlock::getSourceLibraryInfo(&current, -1), u"uplib 2.1");
    EXPECT_EQ(block, &current);
}

TEST_F(LinkUpdateTest, ForcedAndForceRecordedLinksAreReinstantiated)
{
    // Each case is measured against the library's time 10: equal times need the force flag, while
    // the force-update time and the older 4 must be enough without it.
    struct Case {
        const char* what;
        T recorded;
        bool force;
    };
    const std::vector<Case> cases = {
        {"equal times with force", T(10), true},
        {"a recorded force-update time", T::TimestampForceUpdate(), false},
        {"a stale time", T(4), false},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::u16string name = u"L";
        name += fl::i18n::to_ustring(std::to_string(++n));
        VNBlock& old = link(name, u"uplib/Gain", c.recorded);
        const double handle = old.getHandle();
        VNBlock* block = &old;
        EXPECT_TRUE(ReferenceBlock::UpdateReference(block, c.force, false)) << c.what;
        ASSERT_NE(block, &old) << c.what << ": the caller's variable names the new block";
        EXPECT_EQ(b.root().findBlock(name), block) << c.what;
        EXPECT_EQ(VNBlock::Handle2Block(handle), block) << c.what;
        EXPECT_EQ(getGrLinkedBlockMTime(block), T(10)) << c.what;
        EXPECT_FALSE(block->getGrUpdateInProgress()) << c.what;
        EXPECT_EQ(copies(), static_cast<std::size_t>(n)) << c.what;
    }
}

TEST_F(LinkUpdateTest, SetupBlockMTimeNeverRecordsTheZeroTimeAndEndsTheUpdate)
{
    VNBlock& blk = link(u"B", u"uplib/Gain", T(3));
    blk.setGrUpdateInProgress(true);
    // A zero time is replaced by the force-update time, so the link counts as due at the next
    // update instead of carrying a zero record.
    RBI::SetupBlockMTime(&blk, T::TimestampZero());
    EXPECT_EQ(getGrLinkedBlockMTime(&blk), T::TimestampForceUpdate());
    EXPECT_FALSE(blk.getGrUpdateInProgress());

    // A mask-on-link block that was being updated loses its library-block time; one that was not
    // keeps it.
    getBlockLinkInfo(&blk, true)->maskOnLink = true;
    // The call above has ended the update, so the flag is off when the next call runs, and the
    // library-block time 8 must survive it.
    setGrLibraryBlockMTime(&blk, T(8));
    RBI::SetupBlockMTime(&blk, T(9));
    EXPECT_EQ(getGrLibraryBlockMTime(&blk), T(8));
    // Each call clears the flag, so it has to be raised again to reach the other branch. The same
    // call with the same time 9 now resets the library-block time to zero.
    blk.setGrUpdateInProgress(true);
    RBI::SetupBlockMTime(&blk, T(9));
    EXPECT_EQ(getGrLinkedBlockMTime(&blk), T(9));
    EXPECT_EQ(getGrLibraryBlockMTime(&blk), T::TimestampZero());

    // A block without a record gets one.
    VNBlock& plain = b.block(GROUND_BLOCK, u"P", 0, 1);
    RBI::SetupBlockMTime(&plain, T(2, 1));
    EXPECT_EQ(getGrLinkedBlockMTime(&plain), T(2, 1));
}

// ---- links that cannot be resolved any more -------------------------------------------------------

TEST_F(LinkUpdateTest, AnUnresolvableCopyBecomesAReferenceBlockThatShowsWhy)
{
    std::unique_ptr<ReferenceBlock> refTemplate(ReferenceBlock::CreateCoreDefaultReferenceBlock(&b.blockContext()));
    // The template is registered through a raw pointer. Because the registration is declared after
    // the template, it ends first, while the template still exists.
    lvtest::ScopedDefaultBlock registered(REFERENCE_BLOCK, refTemplate.get());
    VNBlock& lost = link(u"Lost", u"uplib/Gone", T(4));
    const double handle = lost.getHandle();
    VNBlock* block = &lost;
    // The library is open and only the block Gone is absent. The error is reported and the block
    // is replaced all the same, so a returned diagnostic does not mean that the caller's pointer
    // is unchanged.
    vnsvDiagnosticImpl* d = ReferenceBlock::UpdateReferenceStrict(block, false, false);
    EXPECT_EQ(firstId(d), "Vantric:Libraries:MissingBlockInLib");
    vnsvDiscardDiagnostic(d);
    ASSERT_NE(block, &lost);
    ASSERT_EQ(block->getBlockType(), REFERENCE_BLOCK);
    EXPECT_EQ(b.root().findBlock(u"Lost"), block);
    EXPECT_EQ(VNBlock::Handle2Block(handle), block);
    // The reference text has to pass to the new block, since it is what a later update needs to
    // find the source again.
    EXPECT_EQ(block->getGrParamUValue(ReferenceBlock::PRM_SOURCE_BLOCK, false), u"uplib/Gone");
    // The cast is valid only because the assertion on the block type above ends the test for any
    // other type.
    EXPECT_FALSE(static_cast<ReferenceBlock*>(block)->getMessage().empty());
    EXPECT_FALSE(block->getGrUpdateInProgress());
    EXPECT_EQ(getGrLinkedBlockMTime(block), T::TimestampForceUpdate());
    EXPECT_TRUE(vnsv::recordedWarnings().empty()) << "no warning on this way";
}

TEST_F(LinkUpdateTest, AnUnresolvableInPlaceLinkStaysAndKeepsItsReferenceAsLibraryBlock)
{
    VNBlock& inPlace = link(u"InPlace", u"uplib/Gone", T(4));
    inPlace.setGrIsInPlaceLink(true);
    VNBlock* block = &inPlace;
    EXPECT_FALSE(ReferenceBlock::UpdateReference(block, false, false));
    ASSERT_EQ(block, &inPlace) << "it stays in place";
    // The text uplib/Gone moves from the reference to the library-block entry, so the block no
    // longer counts as a reference to it but still tells where it came from.
    EXPECT_TRUE(inPlace.getGrReferenceBlock().empty());
    EXPECT_EQ(getGrLibraryBlockText(&inPlace), u"uplib/Gone");
    EXPECT_FALSE(inPlace.getGrUpdateInProgress());
    EXPECT_EQ(copies(), 0u);
}

// ---- windows and selection around a reinstantiation -------------------------------------------------

class LinkUpdateWindowsTest : public LinkUpdateTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since it scripts the engine and fills the library that the
        // links of these tests point to.
        LinkUpdateTest::SetUp();
        // The editor has the model's window open (and with it the selection of Other) until the
        // replacement, after which it reports no open window and has lost the selection.
        other = &b.block(GROUND_BLOCK, u"Other", 0, 1);
        other->setGrSelected(true);
        collect = std::make_unique<Connection>(
            b.diagram().getSignalsManager().connect<VNGraphicalEvent, vnlinks::EVENT_COLLECT_OPEN_GRAPHS, VNRootBD*,
                                                    std::set<vnGraph*>&>(
                [this](VNRootBD*, std::set<vnGraph*>& graphs) {
                    // The update asks twice. The first answer names the root as open, and the
                    // second adds nothing and drops the selection of Other. The difference between
                    // the two answers is what the update has to put back.
                    if (++asked == 1) {
                        graphs.insert(&b.root());
                    } else {
                        other->setGrSelected(false);
                    }
                }));
    }

    VNBlock* other = nullptr;
    int asked = 0;
    // The slot uses `other` and `asked` through this. Declared last, the connection is destroyed
    // first, so the slot is cut off before those members go.
    std::unique_ptr<Connection> collect;
};

TEST_F(LinkUpdateWindowsTest, ClosedWindowsAreOpenedAgainAndLostSelectionsRestored)
{
    VNBlock& stale = link(u"Stale", u"uplib/Gain", T(4));
    std::vector<double> notified;
    ctx.engine.rec.answerWith("noteBlockReplaces", [&](const vntest::RecordedCall&) {
        // The list of open handles is filled only during the update, so it is copied here. By the
        // end of the test it must be empty again.
        notified = UpdateReferenceNotifyWrapper::openHandles();
    });
    const double handle = stale.getHandle();
    VNBlock* block = &stale;
    EXPECT_TRUE(ReferenceBlock::UpdateReference(block, false, false));
    EXPECT_NE(block, &stale);
    EXPECT_EQ(asked, 2) << "before and after the replacement";
    const vntest::RecordedCall* opened = ctx.engine.rec.last("openGraphWindow");
    ASSERT_NE(opened, nullptr);
    // The root was in the first set of open graphs and not in the second, so it is the window that
    // has to be opened again.
    EXPECT_EQ(opened->arg<vnGraph*>(0), &b.root());
    EXPECT_TRUE(other->getGrSelected()) << "selected again";
    EXPECT_NE(std::find(notified.begin(), notified.end(), handle), notified.end())
        << "the editor hears of the refresh of the block's handle";
    EXPECT_TRUE(UpdateReferenceNotifyWrapper::openHandles().empty());
}

TEST_F(LinkUpdateWindowsTest, AWindowThatCannotBeOpenedAgainLeavesTheNewBlockInPlaceAndStillThrows)
{
    VNBlock& stale = link(u"Stale", u"uplib/Gain", T(4));
    // The replacement itself succeeds and only the reopening of the window fails, so the error
    // arrives when the old block has already been replaced.
    ctx.engine.rec.answerWith("openGraphWindow", [](const vntest::RecordedCall&) {
        return vnsvCreateDiagnostic(Vantric::General::InternalError("window"), "");
    });
    VNBlock* block = &stale;
    vnsvDiagnosticImpl* d = ReferenceBlock::UpdateReferenceStrict(block, false, false);
    EXPECT_EQ(firstId(d), "Vantric:General:InternalError");
    vnsvDiscardDiagnostic(d);
    ASSERT_NE(block, &stale) << "the caller's variable names the new block";
    EXPECT_EQ(b.root().findBlock(u"Stale"), block);
    EXPECT_EQ(getGrLinkedBlockMTime(block), T(10)) << "its time is recorded";
    EXPECT_FALSE(block->getGrUpdateInProgress());
    // Windows are put back before selections. The failure at the window ends the step, so Other
    // stays unselected, whereas the new block, its time and the cleared update flag were settled
    // regardless.
    EXPECT_FALSE(other->getGrSelected()) << "the step ended at the window";
}

} // namespace

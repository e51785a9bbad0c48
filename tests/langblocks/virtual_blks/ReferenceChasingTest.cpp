// Reference chasing (the library block a link leads to, through the cache or the resolver, chains of
// unresolved links, circular references, letter case) and link staleness without loading anything.

#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/LibraryLinkExceptions.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "langblocks/virtual_blks/ResolvedLibraryBlockCache.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnCurrentGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelutil/BdCaseFeature.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/virtual_blks/LibraryTestSupport.hpp"

#include <gtest/gtest.h>

namespace {

using T = BlockMTimeType;

// Lists the first identifier of each recorded warning, in the order they were raised. The at(0)
// call throws on a diagnostic without items, so an empty one fails the test instead of being
// skipped.
std::vector<std::string> warningIds()
{
    std::vector<std::string> ids;
    for (const vnsvDiagnosticImpl& d : vnsv::recordedWarnings()) {
        ids.push_back(d.items.at(0).identifier());
    }
    return ids;
}

// Recorded warnings live outside the fixture and would carry over from test to test. They are
// cleared on both sides, so a list compared in a test holds just what that test raised.
class ReferenceChasingTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override { vnsv::clearRecordedWarnings(); }
    void TearDown() override { vnsv::clearRecordedWarnings(); }

    // A Reference block of the diagram (or library) builder, pointing at the reference.
    static VNBlock& referenceBlock(vntest::DiagramBuilder& in, const std::u16string& name, const std::u16string& ref)
    {
        // The builder takes ownership of the block, so the returned reference is good for as long
        // as the builder lives.
        VNBlock& block = in.adopt(std::unique_ptr<ReferenceBlock>(ReferenceBlock::CreateCoreDefaultReferenceBlock(
                                      &in.blockContext())),
                                  name);
        ReferenceBlock::SetRefBlockLibName(&block, ref.c_str());
        return block;
    }

    // Records the engine calls made during a test, which lets the tests assert that no library
    // load was attempted.
    vntest::ScopedEngineContexts ctx;
};

TEST_F(ReferenceChasingTest, StalenessWithoutLoadingReadsAnUnloadedLibrarysFileOncePerModelAndReference)
{
    linktest::SearchPathFolder folder;
    // Only chfile exists on the search path. The chgone reference used further down finds no file
    // there.
    folder.write("chfile.mdl", "{}");
    vnsFileNameUtils::resetFileTimeReads();
    // An empty file name, the result of a failed search, gets a default time; any other name gets
    // the valid time 500. The previous source is kept so that it can be put back at the end.
    const auto saved = vnsFileNameUtils::setFileTimeSource([](const vnsvString& f) {
        return f.empty() ? vnsFileMTimeType{} : vnsFileMTimeType{500, true};
    });
    VNBlock& current = linktest::linkedBlock(b, u"Current", u"chfile/G", T(500));
    // Recorded time 400 against file time 500 makes this link stale, while the link with 500
    // matches exactly.
    VNBlock& old = linktest::linkedBlock(b, u"Old", u"chfile/G", T(400));
    VNBlock& nowhere = linktest::linkedBlock(b, u"Nowhere", u"chgone/G", T(500));
    EXPECT_FALSE(ReferenceBlock::IsStaleLink(&current));
    EXPECT_TRUE(ReferenceBlock::IsStaleLink(&old));
    EXPECT_EQ(vnsFileNameUtils::fileTimeReads(), 1) << "one read for the model and the reference";
    EXPECT_FALSE(ReferenceBlock::IsStaleLink(&current));
    // No file: no valid time, always stale, and the answer is kept as well.
    EXPECT_TRUE(ReferenceBlock::IsStaleLink(&nowhere));
    EXPECT_TRUE(ReferenceBlock::IsStaleLink(&nowhere));
    // The two reads are one for chfile and one for chgone. Five staleness questions have been
    // asked by now, so the other three were answered from kept results, the failed search
    // included.
    EXPECT_EQ(vnsFileNameUtils::fileTimeReads(), 2);
    // Another model asks the file again.
    vntest::DiagramBuilder other(u"chother");
    // The same reference and the same time, but in a second model, so the kept answer does not
    // apply and the count goes to 3.
    EXPECT_FALSE(ReferenceBlock::IsStaleLink(&linktest::linkedBlock(other, u"Current", u"chfile/G", T(500))));
    EXPECT_EQ(vnsFileNameUtils::fileTimeReads(), 3);
    EXPECT_EQ(ctx.engine.rec.count("loadLibraryByFileName"), 0u) << "nothing is loaded";
    vnsFileNameUtils::setFileTimeSource(saved);
}

TEST_F(ReferenceChasingTest, StalenessAgainstALoadedLibrary)
{
    linktest::OpenLibrary lib(u"chlib");
    // The library's file time of 100 equals the time recorded in each link below, so a stale
    // verdict in the table needs some other cause.
    lib.diagram().setFileModifiedTime(100);
    VNBlock& gain = lib.add(u"Gain");
    VNBlock& live = lib.add(u"Live");
    getBlockLinkInfo(&live, true)->linked = true; // a live link inside the library
    VNBlock& link = linktest::linkedBlock(b, u"Link", u"chlib/Gain", T(100));
    VNBlock& toLive = linktest::linkedBlock(b, u"ToLive", u"chlib/Live", T(100));
    VNBlock& toMissing = linktest::linkedBlock(b, u"ToMissing", u"chlib/None", T(100));
    // One step of a running scenario: the change is applied first, then the staleness of the block
    // is compared with the expected value.
    struct Case {
        const char* what;
        std::function<void()> change;
        VNBlock* block;
        bool stale;
    };
    auto* edit = vnBlockDiagramEditParams::get(&lib.diagram());
    // The rows share one library and build on each other, so their order matters. The row that
    // locks the link, for example, is current only because the row before it locked the library.
    const std::vector<Case> cases = {
        {"file times equal", [] {}, &link, false},
        {"a live link in the library is always updated", [] {}, &toLive, true},
        {"a block missing from the library", [] {}, &toMissing, true},
        {"package dirty", [&] { edit->packageDirty = true; }, &link, true},
        {"package clean again", [&] { edit->setPackageClean(); }, &link, false},
        {"locked-link state differs from the library's setting", [&] { lib.diagram().setLockLinks(true); }, &link, true},
        {"locked like the library", [&] { setGrIsLockedLink(&link, true); }, &link, false},
        {"per-block times: the block's own time differs", [&] {
             // From here on the block's own time is compared instead of the file time: the link
             // still records 100 while the library block says (7, 2), so it is stale until the
             // next row records (7, 2).
             edit->blockTimeMark = true;
             getBlockLinkInfo(&gain, true)->blockMTime = T(7, 2);
         }, &link, true},
        {"per-block times equal", [&] { getBlockLinkInfo(&link, true)->linkedBlockMTime = T(7, 2); }, &link, false},
        {"both times force an update", [&] {
             // Equal times normally mean a current link, but the forced-update time is stale even
             // when both sides hold it.
             getBlockLinkInfo(&gain, true)->blockMTime = T::TimestampForceUpdate();
             getBlockLinkInfo(&link, true)->linkedBlockMTime = T::TimestampForceUpdate();
         }, &link, true},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(ReferenceBlock::IsStaleLink(c.block), c.stale) << c.what;
    }
    VNRootBD* library = nullptr;
    VNBlock* libBlock = nullptr;
    // The returned time is not needed here. The call also fills in the library diagram and the
    // library block it found, and those are checked.
    ReferenceBlockInternal::GetLibraryBlockMTime(&link, &library, &libBlock);
    EXPECT_EQ(library, &lib.diagram());
    EXPECT_EQ(libBlock, &gain);
}

TEST_F(ReferenceChasingTest, UnresolvedLinksAreAlwaysStaleAndUnlinkedBlocksNever)
{
    // No library is opened in this test; the verdict follows from the block being an unresolved
    // link.
    EXPECT_TRUE(ReferenceBlock::IsStaleLink(&referenceBlock(b, u"Ref", u"chlib/Gain")));
    VNBlock& pending = b.block(GROUND_BLOCK, u"Pending", 0, 1);
    // The block is not marked as linked and has just a reference text. That is enough to count as
    // an unresolved link, unlike the plain block below.
    getBlockLinkInfo(&pending, true)->referenceText = u"chlib/Gain";
    EXPECT_TRUE(ReferenceBlock::IsStaleLink(&pending));
    EXPECT_FALSE(ReferenceBlock::IsStaleLink(&b.block(GROUND_BLOCK, u"Plain", 0, 1)));
    EXPECT_FALSE(ReferenceBlock::IsStaleLink(nullptr));
}

TEST_F(ReferenceChasingTest, ChasingACurrentLinkGivesNothingAndAStaleOneItsLibraryBlock)
{
    linktest::OpenLibrary lib(u"chcur");
    lib.diagram().setFileModifiedTime(100);
    VNBlock& gain = lib.add(u"Gain");
    VNBlock& link = linktest::linkedBlock(b, u"Link", u"chcur/Gain", T(100));
    // The time goes in as the one the link was last updated to and comes out as the one to record.
    // With 100 on both sides there is nothing to fetch, so the result is null and the time stays
    // 100.
    T time = getGrLinkedBlockMTime(&link);
    EXPECT_EQ(ReferenceBlock::ChaseReferenceToBlock(&link, &time, false, false), nullptr);
    EXPECT_EQ(time, T(100));
    // The link itself still records 100. Passing 50 makes the chase find it stale, so the passed
    // time decides and not the one stored in the block.
    time = T(50);
    EXPECT_EQ(ReferenceBlock::ChaseReferenceToBlock(&link, &time, false, false), &gain);
    EXPECT_EQ(time, T(100)) << "the time to record";

    // A Reference block is never current, even with equal times.
    VNBlock& ref = referenceBlock(b, u"Ref", u"chcur/Gain");
    time = T(100);
    EXPECT_EQ(ReferenceBlock::ChaseReferenceToBlock(&ref, &time, false, false), &gain);
    EXPECT_EQ(time, T(100));

    // A library that is not a library diagram still resolves, with a warning.
    lib.diagram().setLibrary(false);
    time = T(100);
    // Null again means that the link is current, yet the warning is still raised. It is the only
    // one in the list, so the chases above raised none.
    EXPECT_EQ(ReferenceBlock::ChaseReferenceToBlock(&link, &time, false, false), nullptr);
    EXPECT_EQ(warningIds(), (std::vector<std::string>{"Vantric:blocks:RefIsNotLibrary1"}));
}

TEST_F(ReferenceChasingTest, FailuresPassThroughWithTheTimeSetToForceAnUpdate)
{
    linktest::SearchPathFolder folder;
    VNBlock& link = linktest::linkedBlock(b, u"Link", u"chmissing/Gain", T(100));
    // Kept to check that a chase that ends in an exception leaves the current graph as it was.
    vnGraph* current = vnCurrentGraph::getCurrentGraph();
    // Starts as an ordinary time so that the forced-update value seen after the exception must
    // come from the failed chase.
    T time = T(100);
    EXPECT_THROW(ReferenceBlock::ChaseReferenceToBlock(&link, &time, false, false), vnlinks::MissingLibraryException);
    EXPECT_EQ(time, T::TimestampForceUpdate());
    EXPECT_EQ(vnCurrentGraph::getCurrentGraph(), current);

    VNBlock& empty = b.block(GROUND_BLOCK, u"NoRef", 0, 1);
    // A block without any reference text fails differently from one whose library cannot be found:
    // there is no name to search for.
    EXPECT_THROW(ReferenceBlock::ChaseReferenceToBlock(&empty, &time, false, false), vnlinks::MissingSourceBlockException);

    // Known failures come from the cache: the library's state decides the message.
    ResolvedLibraryBlockCache batch;
    linktest::OpenLibrary lib(u"chknown");
    // A null block in the cache marks the reference as known to have no target. The two entries
    // differ in that chknown is open and chnolib is not.
    ResolvedLibraryBlockCache::addToCache(vnsvString(u"chknown/Gone"), nullptr);
    ResolvedLibraryBlockCache::addToCache(vnsvString(u"chnolib/Gone"), nullptr);
    VNBlock& inOpen = linktest::linkedBlock(b, u"InOpen", u"chknown/Gone");
    VNBlock& inClosed = linktest::linkedBlock(b, u"InClosed", u"chnolib/Gone");
    time = T(1);
    EXPECT_THROW(ReferenceBlock::ChaseReferenceToBlock(&inOpen, &time, false, false), vnlinks::MissingBlockInLibException);
    EXPECT_EQ(time, T::TimestampForceUpdate());
    // Reset so that the forced-update time left by the previous failure cannot satisfy a later
    // check.
    time = T(1);
    try {
        ReferenceBlock::ChaseReferenceToBlock(&inClosed, &time, false, false);
        ADD_FAILURE();
    } catch (const vnlinks::MissingLibraryException& e) {
        // The message names the library alone, without the "/Gone" part of the reference.
        EXPECT_EQ(std::get<std::u16string>(e.message().getArguments().at(0)), u"chnolib");
    }
    // The count covers the whole test, so neither the search for chmissing nor the cached failures
    // tried to load a library.
    EXPECT_EQ(ctx.engine.rec.count("loadLibraryByFileName"), 0u);
}

TEST_F(ReferenceChasingTest, LibraryBlocksThatAreUnresolvedLinksAreFollowedAndACircleIsCaught)
{
    linktest::OpenLibrary libA(u"chliba");
    linktest::OpenLibrary libB(u"chlibb");
    linktest::OpenLibrary libC(u"chlibc");
    VNBlock& c = libC.add(u"Z");
    // Only the last library of the chain gets a file time. The chase must therefore return 9, the
    // time that belongs to the block it ends at, not to the first library.
    libC.diagram().setFileModifiedTime(9);
    // chliba/X -> chlibb/Y -> chlibc/Z: followed to Z.
    VNBlock& x = referenceBlock(libA.builder, u"X", u"chlibb/Y");
    VNBlock& y = referenceBlock(libB.builder, u"Y", u"chlibc/Z");
    VNBlock& link = linktest::linkedBlock(b, u"Link", u"chliba/X", T(1));
    T time = T(1);
    EXPECT_EQ(ReferenceBlock::ChaseReferenceToBlock(&link, &time, false, false), &c);
    EXPECT_EQ(time, T(9));
    // The flag marks a block that is being followed, which is how a second visit is recognised. It
    // has to be cleared after success too, or the next chase would look like a circle.
    EXPECT_FALSE(getBlockLinkInfo(&link)->chaseInProgress);

    // chliba/X -> chlibb/Y -> chliba/X: the second visit of X raises the circular reference.
    ReferenceBlock::SetRefBlockLibName(&y, u"chliba/X");
    try {
        ReferenceBlock::ChaseReferenceToBlock(&link, &time, false, false);
        ADD_FAILURE() << "no circle found";
    } catch (const vnlinks::CircularReferenceException& e) {
        // The first argument is the reference text held by X and the second is the path of X
        // itself, so the message points at the block where the circle closes and not at the link
        // that started the chase.
        EXPECT_EQ(std::get<std::u16string>(e.message().getArguments().at(0)), u"chlibb/Y");
        EXPECT_EQ(std::get<std::u16string>(e.message().getArguments().at(1)), x.getFullPath());
    }
    // The exception leaves through all three blocks, so each flag must be cleared during
    // unwinding. Passing true makes sure that there is a record to read.
    for (VNBlock* blk : {&link, &x, &y}) {
        EXPECT_FALSE(getBlockLinkInfo(blk, true)->chaseInProgress) << "cleared on the way out";
    }
}

TEST_F(ReferenceChasingTest, AReferenceSpellingTheLibraryInAnotherCaseResolvesAndIsReported)
{
    linktest::OpenLibrary lib(u"chcase");
    lib.diagram().setFileModifiedTime(3);
    VNBlock& gain = lib.add(u"Gain");
    VNBlock& link = linktest::linkedBlock(b, u"Link", u"CHCase/Gain", T(1));
    T time = T(1);
    EXPECT_EQ(ReferenceBlock::ChaseReferenceToBlock(&link, &time, false, false), &gain);
    // Asserted because the next line indexes the first warning. Its arguments are the path of the
    // link, the spelling used in the reference and the real library name, in that order.
    ASSERT_EQ(warningIds(), (std::vector<std::string>{"Vantric:Libraries:CaseMismatch"}));
    const auto& args = vnsv::recordedWarnings()[0].items[0].message->getArguments();
    EXPECT_EQ(std::get<std::u16string>(args.at(0)), link.getFullPath());
    EXPECT_EQ(std::get<std::u16string>(args.at(1)), u"CHCase");
    EXPECT_EQ(std::get<std::u16string>(args.at(2)), u"chcase");

    vnsv::clearRecordedWarnings();
    // Turning the check off silences the report only: the chase below still finds the block by the
    // differently cased name. The list is cleared first, since the earlier warning would otherwise
    // remain in it.
    vnfeature::ScopedValue off(*VNFEAT_BlockDiagramNameCaseCheck, 0);
    time = T(1);
    EXPECT_EQ(ReferenceBlock::ChaseReferenceToBlock(&link, &time, false, false), &gain);
    EXPECT_TRUE(warningIds().empty());
}

TEST_F(ReferenceChasingTest, AConfigurableInstanceIsComparedByItsTemplateAndItsLinkedChoice)
{
    linktest::OpenLibrary lib(u"chcfg");
    // With per-block times in use, the template (5) and the choice's library block (6) can differ
    // although both are in one library.
    vnBlockDiagramEditParams::get(&lib.diagram())->blockTimeMark = true;
    getBlockLinkInfo(&lib.add(u"Template"), true)->blockMTime = T(5);
    getBlockLinkInfo(&lib.add(u"ChoiceLib"), true)->blockMTime = T(6);
    auto ss = b.subsystem(u"Instance", 0, 0);
    ss.block->setGrParamValue(SubsystemBlock::PRM_TEMPLATE_BLOCK, "chcfg/Template");
    // The choice is given by name and must match a block inside the instance's graph, which is
    // created below.
    ss.block->setGrParamValue(SubsystemBlock::PRM_HOST_BLOCK_CHOICE, "Choice");
    // The instance itself matches its template, 5 against 5, and stays that way, so the final
    // verdict can come only from the choice.
    getBlockLinkInfo(ss.block, true)->linkedBlockMTime = T(5);
    VNBlock& choice = b.block(GROUND_BLOCK, u"Choice", 0, 1, ss.graph);
    choice.setGrReferenceBlock(u"chcfg/ChoiceLib");
    getBlockLinkInfo(&choice, true)->linked = true;
    getBlockLinkInfo(&choice, true)->linkedBlockMTime = T(6);
    EXPECT_FALSE(ReferenceBlock::IsStaleLink(ss.block));
    // The choice now records 4 while its library block has 6. One stale choice makes the whole
    // instance stale.
    getBlockLinkInfo(&choice, true)->linkedBlockMTime = T(4);
    EXPECT_TRUE(ReferenceBlock::IsStaleLink(ss.block)) << "its own times match, its choice is stale";
}

} // namespace

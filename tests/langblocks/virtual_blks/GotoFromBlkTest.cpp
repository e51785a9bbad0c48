/*
 * Checks how Goto and From blocks find each other by tag and what then travels between them. The
 * first half works on an unlinked diagram, where a From searches for its Goto and a Goto collects
 * its Froms by comparing tags and visibility. The propagation tests first compile and then link
 * the diagram, in that order, and push dimensions, bus types and signal hierarchies through the
 * links. Errors thrown by a block are turned into plain values by small helpers, so that an empty
 * identifier means success.
 */
#include "langblocks/fcncall/VnFcnCallLatchBlock.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "langblocks/virtual_blks/FromBlk.hpp"
#include "langblocks/virtual_blks/GotoBlk.hpp"
#include "langblocks/virtual_blks/GotoBlkPrmDescs.hpp"
#include "platform/blockdiagram/blockcore/VnBlockCapabilities.hpp"
#include "platform/blockdiagram/buses/BusTypeRelationDataBase.hpp"
#include "platform/blockdiagram/buses/VnSigHierPropAPI.hpp"
#include "platform/blockdiagram/diagramgraph/VNConnectionInfoToken.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/blockdiagram/paramdesc/VNPrmDesc.hpp"
#include "platform/blockdiagram/typesystem/VnDims.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "tests/langblocks/virtual_blks/GotoFromTestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <variant>

namespace {

using gftest::GotoFromTest;

// The identifier and arguments of the first message of an exception. An empty identifier means
// that nothing was thrown.
struct Thrown {
    std::string id;
    std::vector<resource_core::MsgArgument> args;
};

Thrown thrownBy(const std::function<void()>& f)
{
    try {
        f();
    } catch (const fl::except::IException& e) {
        vnsvDiagnosticImpl* d = vnsvCreateDiagnosticFromIException(e, false);
        // The items belong to the diagnostic, so identifier and arguments are copied out before it
        // is discarded. An exception of another type is not caught here and fails the test.
        Thrown t{d->items.front().identifier(), d->items.front().message->getArguments()};
        vnsvDiscardDiagnostic(d);
        return t;
    }
    return {};
}

std::string firstId(vnsvDiagnosticImpl* d)
{
    // Consumes the diagnostic, so a caller must not use it again. Null and a diagnostic without
    // items both give an empty string.
    std::string id = d == nullptr || d->items.empty() ? std::string() : d->items.front().identifier();
    vnsvDiscardDiagnostic(d);
    return id;
}

void check(VNBlock& block)
{
    // Runs the block's own parameter check, which throws on a bad tag and otherwise fills the
    // cache that the tag and visibility getters are tested against.
    block.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
}

class GotoFromBlkTest : public GotoFromTest {};

} // namespace

TEST_F(GotoFromBlkTest, DefaultBlocksAndClones)
{
    // The factories return plain pointers that the caller owns; the smart pointers free the blocks
    // at the end of the test.
    std::unique_ptr<VNBlock> from(FromBlk::CreateCoreDefaultFromBlock(&b.blockContext()));
    std::unique_ptr<VNBlock> gotoBlk(GotoBlk::CreateCoreDefaultGotoBlock(&b.blockContext()));
    EXPECT_EQ(from->getBlockType(), FROM_BLOCK);
    EXPECT_EQ(from->getName(), u"From");
    EXPECT_EQ(from->getGrNumInputPorts(), 0);
    EXPECT_EQ(from->getGrNumOutputPorts(), 1);
    EXPECT_EQ(gotoBlk->getBlockType(), GOTO_BLOCK);
    EXPECT_EQ(gotoBlk->getName(), u"Goto");
    EXPECT_EQ(gotoBlk->getGrNumInputPorts(), 1);
    EXPECT_EQ(gotoBlk->getGrNumOutputPorts(), 0);
    // Two default blocks were made but only one registration is expected, so just one of the two
    // factories makes this call.
    EXPECT_EQ(contexts.engine.rec.count("registerConfiguredDefaultBlock"), 1u);
    for (VNBlock* block : {from.get(), gotoBlk.get()}) {
        EXPECT_TRUE(block->isVirtual());
        // A virtual block takes no part in execution, so there is nothing to create and the answer
        // is null.
        EXPECT_EQ(block->CreateExecutionBlock(), nullptr);
        EXPECT_STREQ(block->getGrParamValue(0, false), "A");
        EXPECT_EQ(block->getGrEnumPrmValue(1), 0) << "icon display: tag";
        EXPECT_NE(block->getGrFlagWord() & 0x4000, 0u);
    }
    EXPECT_EQ(from->getGrEnumPrmValue(FromBlk::PRM_TAG_VISIBILITY), TAG_VISIBILITY_LOCAL);
    EXPECT_EQ(gotoBlk->getGrEnumPrmValue(GotoBlk::PRM_TAG_VISIBILITY), TAG_VISIBILITY_LOCAL);
    EXPECT_NE(from->getAttribWord() & 0x1000000000, 0u);
    // Comparing with the mask itself demands all of its bits; a test against zero would be content
    // with one.
    EXPECT_EQ(gotoBlk->getAttribWord() & 0x11c0000000, 0x11c0000000u);
    EXPECT_STREQ(gotoBlk->getDialogController(), "Vantric.UIFSource");

    // The default Goto has no record: the tag setter does nothing, the getter reads the parameter.
    GotoBlk::sSetGotoBlockTag(gotoBlk.get(), "B");
    EXPECT_STREQ(GotoBlk::sGetGotoBlockTag(gotoBlk.get()), "A");
    EXPECT_EQ(GotoBlk::sGetGotoBlockDstSet(gotoBlk.get()), nullptr);
    std::unique_ptr<VNBlock> clone(gotoBlk->Clone());
    // Cloning is what gives a Goto its record. Both sets then exist but are empty, and the tag
    // setter, without effect on the default block, now works: the clone reads "B".
    ASSERT_NE(GotoBlk::sGetGotoBlockDstSet(clone.get()), nullptr);
    EXPECT_EQ(utGetSetSize(GotoBlk::sGetGotoBlockDstSet(clone.get())), 0u);
    EXPECT_EQ(utGetSetSize(GotoBlk::sGetCorrespondingFromBlocksSetForEditTimeBusProp(clone.get())), 0u);
    GotoBlk::sSetGotoBlockTag(clone.get(), u"B");
    EXPECT_STREQ(GotoBlk::sGetGotoBlockTag(clone.get()), "B");

    // Capabilities: set 9 with 11, 12 and 13.
    const VnBlockCapabilities* caps = from->getCapabilities();
    ASSERT_NE(caps, nullptr);
    EXPECT_EQ(caps->set, 9);
    using Entry = VnBlockCapabilities::Entry;
    // The entries are compared in order. The From lists 11, 12, 13 and the Goto 12, 11, 13, so the
    // two lists are not interchangeable.
    EXPECT_EQ(caps->entries, (std::vector<Entry>{{11, 1, ""}, {12, 1, ""}, {13, 1, ""}}));
    EXPECT_EQ(gotoBlk->getCapabilities()->entries, (std::vector<Entry>{{12, 1, ""}, {11, 1, ""}, {13, 1, ""}}));
}

TEST_F(GotoFromBlkTest, TagChecksStripGotoTagsAndRefuseInvalidOnes)
{
    GotoBlk& g = addGoto(u"G", "  A  ", TAG_VISIBILITY_SCOPED);
    check(g);
    // The check strips the blanks at both ends, so "  A  " is read back as "A".
    EXPECT_STREQ(GotoBlk::sGetGotoBlockTag(&g), "A");
    EXPECT_EQ(GotoBlk::sGetGotoBlockTagVisibility(&g), TAG_VISIBILITY_SCOPED);
    GotoBlk::sSetGotoBlockTagVisibility(&g, TAG_VISIBILITY_GLOBAL);
    EXPECT_EQ(GotoBlk::sGetGotoBlockTagVisibility(&g), TAG_VISIBILITY_GLOBAL);
    EXPECT_EQ(g.getGrEnumPrmValue(GotoBlk::PRM_TAG_VISIBILITY), TAG_VISIBILITY_SCOPED) << "the cache only";
    // Set-then-get before the next check reads the new parameter value.
    GotoBlk::sSetGotoBlockTag(&g, "New");
    EXPECT_STREQ(GotoBlk::sGetGotoBlockTag(&g), "New");

    FromBlk& f = addFrom(u"F", " A ");
    check(f);
    EXPECT_STREQ(f.GetTag(), "A");
    f.SetTag(u"Other");
    EXPECT_STREQ(f.GetTag(), "Other");

    // Five ways to be invalid: empty, blanks only, a leading digit, a blank inside, and a
    // character that is neither letter, digit nor underscore.
    for (const char* bad : {"", "   ", "9a", "a b", "x-y"}) {
        g.setGrParamValue(GotoBlk::PRM_GOTO_TAG, bad);
        const Thrown t = thrownBy([&] { check(g); });
        EXPECT_EQ(t.id, "Vantric:blocks:InvGotoFromTagName") << bad;
        ASSERT_EQ(t.args.size(), 2u);
        EXPECT_EQ(std::get<std::u16string>(t.args[0]), u"model/G");
        // The second argument tells the user the longest tag allowed, 63 characters, the limit
        // tried out below.
        EXPECT_EQ(std::get<std::int64_t>(t.args[1]), 63);
        // Collecting the Froms reports the same problem, but as a returned diagnostic and not as
        // an exception.
        EXPECT_EQ(firstId(GotoBlk::sGetCorrespondingFromBlocksSet(&g, GotoBlk::sGetGotoBlockDstSet(&g))),
                  "Vantric:blocks:InvGotoFromTagName");
        VNConnectionInfoToken token;
        // The token starts with 3 blocks, so the 0 expected afterwards shows that the walk reset
        // it and did not just leave it alone.
        token.SetNumberOfBlocks(3);
        g.walkThroughToOutputFcn(0, &token, false);
        EXPECT_EQ(token.GetNumberOfBlocks(), 0) << "an invalid tag reaches no From";
    }
    // A tag longer than 63 characters is refused, for the From as well.
    f.setGrParamValue(FromBlk::PRM_GOTO_TAG, std::string(64, 'a').c_str());
    EXPECT_EQ(thrownBy([&] { check(f); }).id, "Vantric:blocks:InvGotoFromTagName");
    f.setGrParamValue(FromBlk::PRM_GOTO_TAG, std::string(63, 'a').c_str());
    // The limit itself is accepted: 64 characters were refused, 63 pass.
    EXPECT_EQ(thrownBy([&] { check(f); }).id, "");

    // 0 is a match, 1 a difference, and 2 a first tag that cannot be stripped because it is null
    // or blank. The first tag is stripped before comparing, and case counts.
    EXPECT_EQ(doesTagMatch(nullptr, "A"), 2);
    EXPECT_EQ(doesTagMatch("  ", "A"), 2);
    EXPECT_EQ(doesTagMatch(" A ", "A"), 0);
    EXPECT_EQ(doesTagMatch("A", "a"), 1);
}

TEST_F(GotoFromBlkTest, AFromFindsLocalBeforeScopedBeforeGlobal)
{
    // Which Gotos of tag A exist, and the name of the one the From should find; an empty name
    // stands for none.
    struct Case {
        bool local, scoped, global;
        const char* expected;
    };
    const Case cases[] = {
        {true, true, true, "L"},   {false, true, true, "S"}, {false, false, true, "G"},
        {true, false, false, "L"}, {false, false, false, ""},
    };
    for (const Case& c : cases) {
        // A new host for each row, so a Goto of an earlier row cannot be found by a later one.
        lbtest::LangBlocksHost host;
        vntest::DiagramBuilder& d = host.builder();
        auto add = [&](InternalBlockTypeEnum type, const std::u16string& name, const char* tag, int vis,
                       vnGraph* graph) -> VNBlock& {
            VNBlock& blk = d.add(type, name, type == GOTO_BLOCK ? 1 : 0, type == FROM_BLOCK ? 1 : 0, graph);
            // Parameter 0 is the tag for all three block types used here; only a Goto is given a
            // visibility.
            blk.setGrParamValue(0, tag);
            if (type == GOTO_BLOCK) {
                blk.setGrEnumParamValue(GotoBlk::PRM_TAG_VISIBILITY, vis);
            }
            return blk;
        };
        // The From sits in Inner, with the local Goto beside it, the scoped one above it in the
        // root and the global one in the sibling Other.
        auto inner = d.subsystem(u"Inner", 0, 0);
        auto other = d.subsystem(u"Other", 0, 0);
        auto& from = dynamic_cast<FromBlk&>(add(FROM_BLOCK, u"From", "A", 0, inner.graph));
        if (c.global) {
            add(GOTO_BLOCK, u"G", "A", TAG_VISIBILITY_GLOBAL, other.graph);
        }
        if (c.scoped) {
            // A scoped Goto needs a visibility block of its tag. In the root it covers the From in
            // Inner below it.
            add(GOTOTAGVISIBILITY_BLOCK, u"V", "A", 0, &d.root());
            add(GOTO_BLOCK, u"S", " A", TAG_VISIBILITY_SCOPED, &d.root());
        }
        if (c.local) {
            // The trailing blank here and the leading one above do not matter, because a Goto's
            // tag is stripped before it is compared.
            add(GOTO_BLOCK, u"L", "A ", TAG_VISIBILITY_LOCAL, inner.graph);
        }
        const VNBlock* found = from.GetBestGuessGotoBlock();
        EXPECT_EQ(found == nullptr ? std::string() : fl::i18n::to_string(found->getName()), c.expected);
        // The From's own visibility takes no part in the search.
        from.SetTagVisibility(TAG_VISIBILITY_GLOBAL);
        EXPECT_EQ(from.GetBestGuessGotoBlock(), found);
    }
}

TEST_F(GotoFromBlkTest, GotoTagsCompareStrippedFromTagsAsStored)
{
    GotoBlk& g = addGoto(u"G", "  A ", TAG_VISIBILITY_LOCAL);
    FromBlk& asStored = addFrom(u"F1", " A");
    FromBlk& plain = addFrom(u"F2", "A");
    check(asStored); // passes its own check
    EXPECT_EQ(asStored.GetBestGuessGotoBlock(), nullptr) << "\" A\" is not the stripped \"A\"";
    EXPECT_EQ(plain.GetBestGuessGotoBlock(), &g);
    // The search from the Goto's side agrees with the one from the From's side: F1 is missing in
    // both.
    EXPECT_EQ(fromsOf(g), std::vector<VNBlock*>{&plain});
}

TEST_F(GotoFromBlkTest, ScopedSearchesAndTheirSets)
{
    // V (tag A) in the root; S1 virtual, S2 virtual below it holds the scoped Goto; Froms at the
    // root, in S1, in an atomic subsystem below S1, and one commented out.
    GotoTagVBlk& v = addVisibility(u"V", "A");
    auto s1 = b.subsystem(u"S1", 0, 0);
    auto s2 = b.subsystem(u"S2", 0, 0, s1.graph);
    auto atomic = b.subsystem(u"Atomic", 0, 0, s1.graph);
    atomic.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    // Guards the premise: if the parameter did not make the subsystem atomic, the expectations
    // about FAtomic would test something else.
    ASSERT_EQ(dynamic_cast<SubsystemBlock*>(atomic.block)->getSubsystemType(), SUBSYSTEM_ATOMIC);
    GotoBlk& g = addGoto(u"G", "A", TAG_VISIBILITY_SCOPED, s2.graph);
    FromBlk& atRoot = addFrom(u"FRoot", "A");
    FromBlk& inS1 = addFrom(u"FS1", "A", s1.graph);
    FromBlk& inAtomic = addFrom(u"FAtomic", "A", atomic.graph);
    FromBlk& commented = addFrom(u"FCommented", "A", s1.graph);
    commented.setCommentedStatus(1);

    EXPECT_EQ(GotoBlk::sFindNearestScopedGotoBlock(&b.root(), "A", false), &g) << "two levels below";
    // All four Froms find the Goto, even the commented one and the one in the atomic subsystem,
    // although the Goto's own set below holds two of them. The two directions follow different
    // rules.
    for (FromBlk* f : {&atRoot, &inS1, &inAtomic, &commented}) {
        EXPECT_EQ(f->GetBestGuessGotoBlock(), &g) << fl::i18n::to_string(f->getName());
    }
    // Block order, subsystems entered where they stand: S1 (with FS1) comes before FRoot.
    EXPECT_EQ(fromsOf(g), (std::vector<VNBlock*>{&inS1, &atRoot})) << "not inside the atomic subsystem, not commented";
    VNBlock* found = nullptr;
    // Null means success; the block found comes back through the second argument.
    EXPECT_EQ(GotoBlk::sGetCorrespondingGotoTagVisibilityBlock(&g, &found), nullptr);
    EXPECT_EQ(found, &v);
    {
        VNPrmDesc* desc = g.getGrPrmDesc(GotoBlk::PRM_TAG_VISIBILITY_BLOCK);
        ASSERT_NE(desc, nullptr);
        // The value is computed on reading as a new array, so the test has to destroy it.
        dxArray_tag* value = desc->getInDx_Impl(&g, GotoBlk::PRM_TAG_VISIBILITY_BLOCK);
        EXPECT_EQ(dxArrayToUString(value), u"model/V");
        dxDestroyArray(value);
    }

    // A second visibility block of the tag between them hides the Goto from above.
    addVisibility(u"V1", "A", s1.graph);
    // Seen from the root, S1 now has its own scope for tag A, and the search no longer goes down
    // into it. Nothing about the Goto itself has changed.
    EXPECT_EQ(GotoBlk::sFindNearestScopedGotoBlock(&b.root(), "A", false), nullptr);
    EXPECT_EQ(atRoot.GetBestGuessGotoBlock(), nullptr);
    EXPECT_EQ(inS1.GetBestGuessGotoBlock(), &g) << "S1's own visibility block now names the tag";
}

TEST_F(GotoFromBlkTest, GlobalSearchAndSetGoEverywhere)
{
    auto s1 = b.subsystem(u"S1", 0, 0);
    auto atomic = b.subsystem(u"Atomic", 0, 0);
    atomic.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    GotoBlk& g = addGoto(u"G", "T", TAG_VISIBILITY_GLOBAL, s1.graph);
    FromBlk& f1 = addFrom(u"F1", "T");
    FromBlk& f2 = addFrom(u"F2", "T", atomic.graph);
    // Shares the graph with F2 but has another tag, so it must be missing from the set.
    addFrom(u"F3", "U", atomic.graph);
    EXPECT_EQ(GotoBlk::sFindNearestGlobalGotoBlock(&b.root(), "T"), &g);
    // Unlike the scoped set in the test before, the global one includes a From inside an atomic
    // subsystem.
    EXPECT_EQ(fromsOf(g), (std::vector<VNBlock*>{&f2, &f1})) << "the atomic subsystem stands before F1";
    // A global Goto whose tag cannot be stripped ends its graph's search; the root goes on.
    auto s0 = b.subsystem(u"S0", 0, 0);
    addGoto(u"Blank", "  ", TAG_VISIBILITY_GLOBAL, s0.graph);
    EXPECT_EQ(GotoBlk::sFindNearestGlobalGotoBlock(&b.root(), "T"), &g);
    // A local Goto with a blank tag ends the local search.
    addGoto(u"LocalBlank", " ", TAG_VISIBILITY_LOCAL, s1.graph);
    // This Goto would match, but it stands after the blank one, which ends the search first.
    // Adding the two the other way round would change what is tested.
    addGoto(u"LocalT", "T", TAG_VISIBILITY_LOCAL, s1.graph);
    EXPECT_EQ(GotoBlk::sFindNearestLocalGotoBlock(s1.graph, "T"), nullptr);
}

TEST_F(GotoFromBlkTest, LinkedFromsAreTheSetOnceTheDiagramIsLinked)
{
    GotoBlk& g = addGoto(u"G", "A", TAG_VISIBILITY_GLOBAL);
    GotoBlk& other = addGoto(u"G2", "A", TAG_VISIBILITY_GLOBAL);
    FromBlk& f = addFrom(u"F", "A");
    // Before linking, the tag decides: F carries the tag of this global Goto and is in its set.
    EXPECT_EQ(fromsOf(g), std::vector<VNBlock*>{&f});
    b.diagram().setSimulationStatus(3);
    // With this status and phase the set no longer comes from tags but from the Goto each From is
    // linked to.
    b.diagram().getCompInfo().setCompilePhase(4);
    EXPECT_TRUE(fromsOf(g).empty()) << "linked to none yet";
    f.SetGotoBlock(&other);
    // Both Gotos have the tag A, so only the link can have put F into this set.
    EXPECT_EQ(fromsOf(other), std::vector<VNBlock*>{&f});
    EXPECT_EQ(f.GetGotoBlock(), &other);
    EXPECT_EQ(f.GetTagVisibility(), TAG_VISIBILITY_GLOBAL) << "taken from the Goto";
}

TEST_F(GotoFromBlkTest, ComputedAndHiddenParameters)
{
    GotoBlk& g = addGoto(u"G", "A", TAG_VISIBILITY_LOCAL);
    FromBlk& f = addFrom(u"F", "A");
    FromBlk& lone = addFrom(u"Lone", "Z");

    // "Figure" reads -1 after any write.
    VNPrmDesc* figure = f.getGrPrmDesc(FromBlk::PRM_FIGURE);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getPrmType(), 6);
    dxArray_tag* five = dxCreateDoubleScalar(5.0);
    // The setter accepts the 5 without an error, yet the reading below does not give it back.
    EXPECT_EQ(figure->setInDx_Impl(&f, FromBlk::PRM_FIGURE, five), nullptr);
    dxArray_tag* read = figure->getInDx_Impl(&f, FromBlk::PRM_FIGURE);
    EXPECT_DOUBLE_EQ(dxGetScalar(read), -1.0);

    // "GotoBlock": the best-guess Goto's name and handle; empty fields without one.
    VNPrmDesc* gotoBlock = f.getGrPrmDesc(FromBlk::PRM_GOTO_BLOCK);
    dxArray_tag* info = gotoBlock->getInDx_Impl(&f, FromBlk::PRM_GOTO_BLOCK);
    // The fields belong to the structure, so only the structure itself is destroyed at the end.
    EXPECT_EQ(dxArrayToUString(dxGetField(info, 0, "name")), u"model/G");
    EXPECT_DOUBLE_EQ(dxGetScalar(dxGetField(info, 0, "handle")), g.getHandle());
    dxArray_tag* none = gotoBlock->getInDx_Impl(&lone, FromBlk::PRM_GOTO_BLOCK);
    EXPECT_TRUE(dxIsStruct(none));
    EXPECT_EQ(dxGetField(none, 0, "name"), nullptr);

    // "FromBlocks": one element per corresponding From.
    VNPrmDesc* froms = g.getGrPrmDesc(GotoBlk::PRM_FROM_BLOCKS);
    dxArray_tag* list = froms->getInDx_Impl(&g, GotoBlk::PRM_FROM_BLOCKS);
    ASSERT_TRUE(dxIsStruct(list));
    // One element, for F. "Lone" has the tag Z and is left out.
    EXPECT_EQ(dxGetM(list), 1u);
    EXPECT_EQ(dxArrayToUString(dxGetField(list, 0, "name")), u"model/F");

    // "GotoTagList": a shared copy kept with the block; an empty array clears it; clones share it.
    VNPrmDesc* tags = f.getGrPrmDesc(FromBlk::PRM_GOTO_TAG_LIST);
    dxArray_tag* text = dxCreateString("A");
    EXPECT_EQ(tags->setInDx_Impl(&f, FromBlk::PRM_GOTO_TAG_LIST, text), nullptr);
    ASSERT_NE(FromBlk::GetGotoTagList(&f, 0), nullptr);
    std::unique_ptr<VNBlock> copy(f.Clone());
    ASSERT_NE(FromBlk::GetGotoTagList(copy.get(), 0), nullptr);
    // Read before the original is cleared below, so this shows only that the clone carries the
    // list.
    EXPECT_EQ(dxArrayToStdString(FromBlk::GetGotoTagList(copy.get(), 0)), "A");
    EXPECT_EQ(static_cast<FromBlk*>(copy.get())->GetGotoBlock(), nullptr);
    dxArray_tag* empty = dxCreateDoubleMatrix(0, 0);
    EXPECT_EQ(tags->setInDx_Impl(&f, FromBlk::PRM_GOTO_TAG_LIST, empty), nullptr);
    EXPECT_EQ(FromBlk::GetGotoTagList(&f, 0), nullptr);
    // Covers the arrays made here and those made by the getters. The setters did not take over
    // five, text and empty, so they are freed here too.
    for (dxArray_tag* a : {five, read, info, none, list, text, empty}) {
        dxDestroyArray(a);
    }
}

TEST_F(GotoFromBlkTest, WalkThroughsJoinAFromToItsGoto)
{
    GotoBlk& g = addGoto(u"G", "A", TAG_VISIBILITY_LOCAL);
    FromBlk& f1 = addFrom(u"F1", "A");
    FromBlk& f2 = addFrom(u"F2", "A");
    FromBlk& lost = addFrom(u"Lost", "B");
    VNConnectionInfoToken in;
    // Walking backwards from the From's output gives input port 0 of its Goto.
    f1.walkThroughToInputFcn(0, &in, false);
    ASSERT_EQ(in.GetNumberOfBlocks(), 1);
    EXPECT_EQ(in.GetBlock(0), &g);
    EXPECT_EQ(in.GetPort(0), 0);
    // The same token still holds one block from the walk before; a From without a Goto has to
    // bring it back to 0.
    lost.walkThroughToInputFcn(0, &in, false);
    EXPECT_EQ(in.GetNumberOfBlocks(), 0);
    VNConnectionInfoToken out;
    g.walkThroughToOutputFcn(0, &out, false);
    // Walking forwards branches: both Froms are given, in block order, each with its output port
    // 0.
    ASSERT_EQ(out.GetNumberOfBlocks(), 2);
    EXPECT_EQ(out.GetBlock(0), &f1);
    EXPECT_EQ(out.GetBlock(1), &f2);
    EXPECT_EQ(out.GetPort(1), 0);
}

TEST_F(GotoFromBlkTest, DimensionsGoFromTheGotoToItsFromsThroughThePortSetter)
{
    GotoBlk& g = addGoto(u"G", "A", TAG_VISIBILITY_LOCAL);
    FromBlk& f1 = addFrom(u"F1", "A");
    FromBlk& f2 = addFrom(u"F2", "A");
    b.compile();
    // Linking comes after compiling and gives the Goto the Froms that the setters below hand the
    // dimensions to.
    gftest::linkGotoFromBlocks(b.diagram());
    // Through the From: its own output, then the Goto, which sets every From's output with the
    // port's setter (the From's own setter would call back into the Goto without end).
    f1.setCompOutputPortDimsFcn(0, VnDims(std::vector<int>{3, 2}));
    for (const VNBlock* blk : {static_cast<const VNBlock*>(&f1), static_cast<const VNBlock*>(&f2)}) {
        EXPECT_EQ(blk->getCompOutputPortDims(0), VnDims(std::vector<int>{3, 2}));
    }
    EXPECT_EQ(g.getCompInputPortDims(0), VnDims(std::vector<int>{3, 2}));
    // The engine is asked for a latch once for the whole propagation, not once for each From.
    EXPECT_EQ(contexts.engine.rec.count("getGotoFcnCallLatch"), 1u);

    // A function-call latch before a Goto whose signal has several elements: the latch reports.
    VnFcnCallLatchBlock latch(&b.blockContext());
    latch.setGrName(u"Latch");
    latch.setDst(&g, 0);
    // From here the engine names this latch as the one in front of the Goto; before, the same
    // query let six elements through.
    contexts.engine.rec.answer<VNBlock*>("getGotoFcnCallLatch", &latch);
    EXPECT_EQ(thrownBy([&] { g.setCompInputPortDimsFcn(0, VnDims(1)); }).id, "") << "one element";
    // One element passed just above, two are refused. The error carries the latch's own
    // identifier, not one of the Goto.
    EXPECT_EQ(thrownBy([&] { g.setCompInputPortDimsFcn(0, VnDims(2)); }).id,
              "Vantric:FcnCall:FcnCallLatchInvalidDstWithMultiCaller");
}

TEST_F(GotoFromBlkTest, BusTypesAndSignalHierarchiesGoOnToTheFroms)
{
    GotoBlk& g = addGoto(u"G", "A", TAG_VISIBILITY_LOCAL);
    FromBlk& linked = addFrom(u"F1", "A");
    FromBlk& editTime = addFrom(u"F2", "A");
    b.compile();
    gftest::linkGotoFromBlocks(b.diagram());
    // The two Froms are parted on purpose: F1 stays in the destination set and F2 is put only into
    // the edit-time set. Whichever receives the hierarchy shows which set was used.
    utRemoveElementFromSet(GotoBlk::sGetGotoBlockDstSet(&g), &editTime);
    utSet* edit = utCreateSet();
    utAddElementToSet(edit, &editTime);
    // The block's own set is kept aside so that it can be put back at the end.
    utSet* own = GotoBlk::sGetCorrespondingFromBlocksSetForEditTimeBusProp(&g);
    GotoBlk::sSetCorrespondingFromBlocksSetForEditTimeBusProp(&g, edit);

    // Compiled blocks: the destination set; otherwise the edit-time set.
    VnSigHierInfo bus;
    bus.name = u"b";
    bus.elements.resize(2);
    b.blockContext().rec.answer<bool>("querySimStatusSetting", true);
    g.setInputPortSigHierInfoFcn(0, &bus);
    EXPECT_TRUE(VnSigHierPropAPI::GetCompiledSigHierInfo(linked.getGrOutputPort(0))->isBusSignal());
    // With the setting answered by true, the edit-time From must get nothing; the same call with
    // false reaches it.
    EXPECT_EQ(VnSigHierPropAPI::GetCompiledSigHierInfo(editTime.getGrOutputPort(0)), nullptr);
    b.blockContext().rec.answer<bool>("querySimStatusSetting", false);
    g.setInputPortSigHierInfoFcn(0, &bus);
    EXPECT_NE(VnSigHierPropAPI::GetCompiledSigHierInfo(editTime.getGrOutputPort(0)), nullptr);

    g.setInputPortBusTypeFcn(0, static_cast<BusType_T>(3));
    EXPECT_EQ(g.getCompInputPortBusType(0), 3);
    EXPECT_EQ(linked.getCompOutputPortBusType(0), 3);

    // A bus at the input: transitions at the input and at each compiled From's output, related.
    BusTypeRelationDataBase database;
    g.initBlockBusTypeFcn(&database);
    // One entry for the Goto's input and one for each of the two Froms make 3; each From's output
    // is related to the input, which makes 2.
    ASSERT_EQ(database.getEntries().size(), 3u);
    EXPECT_EQ(database.getEntries()[0].kind, BusTypeRelationDataBase::TRANSITION);
    EXPECT_EQ(database.getEquivalentRelationships().size(), 2u);
    EXPECT_EQ(database.getEquivalentRelationships()[0].second, g.getGrInputPort(0));
    VnSigHierInfo plain;
    // A hierarchy without elements is no bus, so the second database must hold no transitions.
    g.setInputPortSigHierInfoFcn(0, &plain);
    BusTypeRelationDataBase signals;
    g.initBlockBusTypeFcn(&signals);
    for (const auto& entry : signals.getEntries()) {
        EXPECT_EQ(entry.kind, BusTypeRelationDataBase::NON_BUS_SIGNAL);
    }
    // The own set goes back before the temporary one is destroyed, or the block would be left
    // pointing to a destroyed set.
    GotoBlk::sSetCorrespondingFromBlocksSetForEditTimeBusProp(&g, own);
    utDestroySet(edit);
}

TEST_F(GotoFromBlkTest, FromsOutsideASubsystem)
{
    auto atomic = b.subsystem(u"Atomic", 0, 0);
    atomic.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    GotoBlk& g = addGoto(u"G", "A", TAG_VISIBILITY_GLOBAL, atomic.graph);
    addFrom(u"Inside", "A", atomic.graph);
    b.compile();
    gftest::linkGotoFromBlocks(b.diagram());
    // The only From lies in the same atomic subsystem as the Goto, so none is outside.
    EXPECT_FALSE(GotoBlk::sGotoBlockAnyFromsOutsideOfSys(&g, atomic.block));
    addFrom(u"Outside", "A");
    // The new From is known to the Goto only after the diagram has been compiled and linked again.
    b.compile();
    gftest::linkGotoFromBlocks(b.diagram());
    EXPECT_TRUE(GotoBlk::sGotoBlockAnyFromsOutsideOfSys(&g, atomic.block));
}

TEST_F(GotoFromBlkTest, PreCompileDataLeavesEveryAttributeToPropagation)
{
    GotoBlk& g = addGoto(u"G", "A", TAG_VISIBILITY_LOCAL);
    FromBlk& f = addFrom(u"F", "A");
    // Both blocks start with a fixed type, so the -1 found later proves that it was reset and not
    // merely untouched.
    g.setPreCompInputPortDataType(0, VN_DTYPE_INT16);
    f.setPreCompOutputPortDataType(0, VN_DTYPE_INT16);
    g.InitOrCheckPreCompileData();
    f.InitOrCheckPreCompileData();
    EXPECT_EQ(g.getPreCompInputPortDataType(0), -1);
    EXPECT_TRUE(g.getPreCompInputPortDims(0).isDynamic());
    EXPECT_TRUE(g.getPreCompDisableInputScalarExpansion());
    EXPECT_EQ(f.getPreCompOutputPortDataType(0), -1);
    EXPECT_TRUE(f.getPreCompOutputPortDims(0).isDynamic());
    for (const VNBlock* blk : {static_cast<const VNBlock*>(&g), static_cast<const VNBlock*>(&f)}) {
        EXPECT_TRUE(blk->getPreCompDirectFeedthrough());
        EXPECT_TRUE(blk->getPreCompNDSignalCompliant());
        EXPECT_NE(blk->getPreCompFlags() & 0x4000, 0u);
    }
    // Set to 2 first for the same reason: the 0 below has to come from the initialisation.
    g.setPreCompInputPortBusType(0, 2);
    g.InitGrSigHierAndBusTypePropInfo();
    EXPECT_EQ(g.getPreCompInputPortBusType(0), 0);

    GotoTagVBlk& v = addVisibility(u"V", "A");
    v.InitOrCheckPreCompileData();
    // The visibility block carries no signal. Period and offset are both infinite, in contrast to
    // the attributes above, which are left open.
    EXPECT_TRUE(std::isinf(v.getPreCompBlockRatePeriod()));
    EXPECT_TRUE(std::isinf(v.getPreCompBlockRateOffset()));
    EXPECT_EQ(v.getPreCompBlockRateSpec().rateType, 6);
    // Another capability set than the 9 of the From, and without entries of its own.
    EXPECT_EQ(v.getCapabilities()->set, 4);
    EXPECT_TRUE(v.getCapabilities()->entries.empty());
}

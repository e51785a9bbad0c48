// Instantiation of linked blocks: the morphing of legacy standard-library blocks, instance data,
// the library-block copy through the temporary graph, the replacement of a Reference block by a
// copy of its library block (call order, events, flags, implicit links), the refill of an in-place
// link, and what a failing copy or a failing step after it leaves behind.

#include "langblocks/common/VNLangBlocksFreeUtil.hpp"
#include "langblocks/interface/PortInterfaceDataModelHelper.hpp"
#include "langblocks/interface/PortTraits.hpp"
#include "langblocks/state_rw/StateAccessorBundleCopyMgr.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/virtual_blks/LibraryLinkEvents.hpp"
#include "langblocks/virtual_blks/LinkInstanceData.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/diagramgraph/TransactionWrapper.hpp"
#include "platform/blockdiagram/diagramgraph/VNGrUtil.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/links/vnPluginSignals.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/virtual_blks/LibraryTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Connection = boost::signals2::scoped_connection;
using T = BlockMTimeType;

// The line breaks are part of the block names. References are compared as whole strings, so a
// space in place of a line break would name a different block.
const std::u16string kShiftTarget = u"vantric/Logic and Bit\nOperations/Shift\nArithmetic";
const std::u16string kBitwiseTarget = u"vantric/Logic and Bit\nOperations/Bitwise\nOperator";
// The three legacy places of one block. They are not treated alike: with the operator AND the
// first keeps its reference, while the second moves to the bitwise target.
const std::u16string kLegacy1 = u"vantric/Math\nOperations/Bitwise\nLogical Operator";
const std::u16string kLegacy2 = u"vantric/Logic and Bit\nOperations/Bitwise\nLogical Operator";
const std::u16string kLegacy3 = u"vantric3/Math/Bitwise\nLogical Operator";

// Turns a null answer into a printable marker, so that a failed comparison shows text. The marker
// covers both a block without a link record and a record without the parameter; tests that must
// tell these apart call InstanceDataGetParamFcn directly.
std::u16string instanceValue(const VNBlock* block, const char* name)
{
    const std::u16string* value = InstanceDataGetParamFcn(block, name);
    return value == nullptr ? u"<none>" : *value;
}

// Fixture with an open library holding one Gain block and a scripted engine that clones blocks on
// request. Tests place Reference blocks or in-place links in the model, run an instantiation step,
// and then look at the graph, the engine's call log and, after listen(), the events. Scripts can
// be replaced within a test to make the copy fail.
class LinkInstantiationTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        // These three records are kept outside the fixture, so entries from an earlier test would
        // otherwise be counted in this one.
        vnsv::clearRecordedWarnings();
        vnplugin::clearRecordedSignalRuns();
        TransactionWrapper::clearRecording();
        libGain = &lib.builder.block(GROUND_BLOCK, u"Gain", 1, 1);
        // The engine's copy: a clone of the block, named as asked, in the graph it is copied to.
        ctx.engine.rec.answerWith("copyBlockIntoGraph", [this](const vntest::RecordedCall& c) {
            // The flag is sampled inside the copy itself, since it is down again by the time
            // instantiation returns. There is one entry for each scripted copy.
            copyingIOSeen.push_back(ReferenceBlock::IsCopyingIOBlockFromLibrary());
            VNBlock* copy = c.arg<const VNBlock*>(0)->Clone();
            copy->setGrName(c.arg<std::u16string>(2));
            c.arg<vnGraph*>(1)->addBlock(copy);
            *c.arg<VNBlock**>(8) = copy;
            // A null diagnostic means success; tests that need a failing copy replace this script
            // with one that returns a diagnostic.
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
        linktest::scriptCopyDisposal(ctx);
    }
    void TearDown() override { vnsv::clearRecordedWarnings(); }

    // A Reference block of the builder pointing at the reference.
    ReferenceBlock& referenceBlock(const std::u16string& name, const std::u16string& reference, vnGraph* graph = nullptr,
                                   int inputs = 1, int outputs = 1)
    {
        // With a null graph the block lands in the root graph. The builder takes ownership, and
        // the returned reference is valid only until instantiation has the engine remove the
        // block.
        auto& block = b.adopt(std::unique_ptr<ReferenceBlock>(ReferenceBlock::CreateCoreDefaultReferenceBlock(
                                  &b.blockContext())),
                              name, graph);
        block.setGrNumInputPorts(inputs);
        block.setGrNumOutputPorts(outputs);
        // This is the reference that instantiation chases. It is not checked here, so a test may
        // name a block the library does not have.
        ReferenceBlock::SetRefBlockLibName(&block, reference.c_str());
        return block;
    }

    // Listens to events 60 and 62 and to the post-instantiation initialisation, in one list.
    std::vector<std::string> heard;
    // Call it before the instantiation under test. It replaces the script for
    // initAfterInstantiation, and tests that never call it see that engine call only in the log.
    void listen()
    {
        auto& signals = b.diagram().getSignalsManager();
        // The scoped connections are held by the fixture, because as locals they would be cut when
        // this method returns. Their member is declared after the list they write to and so is
        // destroyed first.
        links.emplace_back(signals.connect<VNGraphicalEvent, vnlinks::EVENT_BLOCK_LINK, VNBlock*&, VN_Event_Type_Tag>(
            [this](VNBlock*& block, VN_Event_Type_Tag tag) {
                // A null block leaves the text ending in a blank, so an event sent without its
                // block fails the comparison instead of crashing the listener.
                heard.push_back("60 " + std::to_string(tag) + " " + (block == nullptr ? "" : "block"));
            }));
        links.emplace_back(
            signals.connect<VNGraphicalEvent, vnlinks::EVENT_BLOCK_INSTANTIATED, VNBlock*&, VN_Event_Type_Tag>(
                [this](VNBlock*&, VN_Event_Type_Tag tag) { heard.push_back("62 " + std::to_string(tag)); }));
        ctx.engine.rec.answerWith("initAfterInstantiation", [this](const vntest::RecordedCall&) {
            heard.push_back("initAfterInstantiation");
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
    }

    // The engine's replacement calls of the log, in order (the copy by name only).
    std::vector<std::string> linkCalls() const
    {
        std::vector<std::string> calls;
        for (const vntest::RecordedCall& c : ctx.engine.rec.calls()) {
            // The arguments of the copy are left out here; the tests that care about them read the
            // recorded call directly.
            if (c.op == "copyBlockIntoGraph") {
                calls.push_back(c.op);
            } else if (c.op == "noteBlockReplaces" || c.op == "recordCopyOrigin" || c.op == "removeReplacedBlock" ||
                       c.op == "initMask" || c.op == "initAfterInstantiation" || c.op == "discardCopy") {
                calls.push_back(c.text());
            }
        }
        return calls;
    }

    vntest::ScopedEngineContexts ctx;
    linktest::OpenLibrary lib{u"ilib"};
    VNBlock* libGain = nullptr;
    std::vector<bool> copyingIOSeen;
    std::vector<Connection> links;
};

// ---- morphing and instance data -----------------------------------------------------------------

TEST_F(LinkInstantiationTest, LegacyBitwiseBlocksMorphIntoTheirPresentDayBlocks)
{
    // One row gives the reference and the two instance parameters before morphing, and the
    // reference and shift count expected afterwards. A null shift also means that the old instance
    // data must still be there.
    struct Case {
        const std::u16string* reference;
        const char16_t* op;
        const char16_t* operand;
        const std::u16string* newReference; // what SourceBlock holds afterwards
        const char16_t* shift;              // nBitShiftRight afterwards (null: no new instance data)
    };
    // The result is a count of bits to the right, so a left shift changes sign: '0A is hexadecimal
    // 10 and gives -10. An operand without the leading quote is kept as an expression, and
    // negating it adds brackets: k becomes -(k). '80000000 is read as a signed 32-bit number,
    // which is why a right shift by it gives -2147483648. The last row already names the target
    // and stays untouched.
    const std::vector<Case> cases = {
        {&kLegacy2, u"SHIFT_LEFT", u"'0A", &kShiftTarget, u"-10"},
        {&kLegacy1, u"SHIFT_LEFT", u"k", &kShiftTarget, u"-(k)"},
        {&kLegacy3, u"SHIFT_RIGHT", u"'0A", &kShiftTarget, u"10"},
        {&kLegacy1, u"SHIFT_RIGHT", u"k + 1", &kShiftTarget, u"k + 1"},
        // The smallest 32-bit value is negated without overflow.
        {&kLegacy2, u"SHIFT_LEFT", u"'80000000", &kShiftTarget, u"2147483648"},
        {&kLegacy2, u"SHIFT_RIGHT", u"'80000000", &kShiftTarget, u"-2147483648"},
        {&kLegacy1, u"AND", u"3", &kLegacy1, nullptr},
        {&kLegacy2, u"AND", u"3", &kBitwiseTarget, nullptr},
        {&kLegacy3, u"XOR", u"3", &kBitwiseTarget, nullptr},
        {&kShiftTarget, u"SHIFT_LEFT", u"'0A", &kShiftTarget, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::u16string name = u"Legacy";
        // Gives LegacyA, LegacyB and so on up to LegacyJ for the ten rows, since all the blocks
        // share the root graph.
        name += static_cast<char16_t>(u'A' + n++);
        ReferenceBlock& ref = referenceBlock(name, *c.reference);
        LinkInfo* info = getBlockLinkInfo(&ref, true);
        info->setInstanceDataParam(u"Operator", c.op, false);
        info->setInstanceDataParam(u"Operand2", c.operand, false);
        // Null means no error, not that something was morphed; rows that change nothing return it
        // as well.
        EXPECT_EQ(CheckForMorphingBlock(&ref), nullptr);
        const std::string what = fl::i18n::to_string(*c.reference) + " " + fl::i18n::to_string(c.op) + " " +
                                 fl::i18n::to_string(c.operand);
        EXPECT_EQ(ReferenceBlock::getReferenceString(&ref), *c.newReference) << what;
        if (c.shift != nullptr) {
            EXPECT_EQ(instanceValue(&ref, "nBitShiftRight"), c.shift) << what;
            EXPECT_EQ(instanceValue(&ref, "nBinPtShiftRight"), u"0") << what;
            // Operator was set above, so its absence shows that the shift parameters went into a
            // fresh set and were not added to the old one.
            EXPECT_EQ(instanceValue(&ref, "Operator"), u"<none>") << "new instance data: " << what;
        } else {
            EXPECT_EQ(instanceValue(&ref, "Operator"), c.op) << what;
            EXPECT_EQ(instanceValue(&ref, "nBitShiftRight"), u"<none>") << what;
        }
    }

    // An in-place link is never morphed.
    ReferenceBlock& inPlace = referenceBlock(u"InPlace", kLegacy2);
    // Reference and operator are the same as in the row that moves to the bitwise target, so the
    // in-place flag alone makes the difference.
    inPlace.setGrIsInPlaceLink(true);
    getBlockLinkInfo(&inPlace, true)->setInstanceDataParam(u"Operator", u"AND", false);
    EXPECT_EQ(CheckForMorphingBlock(&inPlace), nullptr);
    EXPECT_EQ(ReferenceBlock::getReferenceString(&inPlace), kLegacy2);
}

TEST_F(LinkInstantiationTest, NewInstanceDataReplacesTheOldAndKeepsItWhenMemoryRunsOut)
{
    VNBlock& plain = b.block(GROUND_BLOCK, u"Plain", 0, 1);
    EXPECT_EQ(InstanceDataGetParamFcn(&plain, "A"), nullptr) << "no link record";
    EXPECT_EQ(CreateNewInstanceData(&plain), nullptr);
    // A block without a link record gets one along with its instance data. The data exists but is
    // empty, which the next lookup shows by finding no parameter.
    ASSERT_NE(LinkInfo::getGrInstanceData(getBlockLinkInfo(&plain)), nullptr) << "made with its record";
    EXPECT_EQ(InstanceDataGetParamFcn(&plain, "A"), nullptr) << "no such parameter";

    LinkInfo* info = getBlockLinkInfo(&plain, true);
    info->setInstanceDataParam(u"A", u"1", false);
    // Makes one allocation fail: the next call reports it, and the call after that succeeds
    // without any reset.
    LinkInfo::failInstanceDataAllocations(1);
    vnsvDiagnosticImpl* d = CreateNewInstanceData(&plain);
    EXPECT_TRUE(vnsvIsOutOfMemoryDiagnostic(d));
    // The caller receives the diagnostic and has to discard it.
    vnsvDiscardDiagnostic(d);
    // The new data must be obtained before the old is let go; in the other order a failed
    // allocation would lose the value 1.
    EXPECT_EQ(instanceValue(&plain, "A"), u"1") << "the old instance data stays";
    EXPECT_EQ(CreateNewInstanceData(&plain), nullptr);
    EXPECT_EQ(instanceValue(&plain, "A"), u"<none>");
    // Freeing leaves a null pointer, unlike CreateNewInstanceData, which leaves an empty set in
    // place.
    info->freeGrInstanceData();
    EXPECT_EQ(LinkInfo::getGrInstanceData(info), nullptr);
}

// ---- the library-block copy ---------------------------------------------------------------------

TEST_F(LinkInstantiationTest, TheCopyGoesThroughTheTemporaryGraphIntoItsPlace)
{
    auto ss = b.subsystem(u"S", 0, 0);
    // The map is global and outlives a single copy. The entry planted here lets the check for an
    // empty map below prove that it was cleared, not merely never filled.
    StateAccessorBundleCopyMgr::GlobalStateAccessorBlkNew2OldMap[libGain] = libGain; // left by an earlier copy
    VNBlock* copy = nullptr;
    ASSERT_EQ(ReferenceBlockInternal::LibraryBlockCopyToGraph(libGain, ss.graph, vnsvString(u"Copy"), 0, 0, 0,
                                                              ReferenceBlockInternal::COPY_FROM_LIBRARY, &copy),
              nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getGraph(), ss.graph);
    EXPECT_EQ(copy->getName(), u"Copy");
    // The copy is made in the temporary graph under its final name and then moved, so afterwards
    // it must be in the target graph alone.
    EXPECT_TRUE(VNGrUtil::getTemporaryGraph()->getBlocks().empty()) << "nothing stays in the temporary graph";
    EXPECT_TRUE(StateAccessorBundleCopyMgr::GlobalStateAccessorBlkNew2OldMap.empty());
    const vntest::RecordedCall* copied = ctx.engine.rec.last("copyBlockIntoGraph");
    ASSERT_NE(copied, nullptr);
    // The engine is given the temporary graph, not the subsystem's graph that the caller asked
    // for.
    EXPECT_EQ(copied->arg<vnGraph*>(1), VNGrUtil::getTemporaryGraph());
    EXPECT_EQ(VNGrUtil::getTemporaryGraph()->getName(), u"VANTRIC_temp");
    EXPECT_EQ(copied->arg<const VNBlock*>(0), libGain);
    const std::vector<std::string> ops = ctx.engine.rec.ops();
    // The whole log is compared, so any further engine call, such as a removal or a discard, would
    // fail here.
    EXPECT_EQ(ops, (std::vector<std::string>{"copyBlockIntoGraph", "noteBlockReplaces", "recordCopyOrigin"}));
    EXPECT_EQ(ctx.engine.rec.last("noteBlockReplaces")->args.at(1), "null") << "the copy replaces nothing yet";
    EXPECT_EQ(ctx.engine.rec.last("recordCopyOrigin")->arg<const VNBlock*>(1), libGain);
}

TEST_F(LinkInstantiationTest, ACopyThatCannotJoinItsGraphIsDiscardedAndNothingIsLeft)
{
    // Plants an entry in the other global map, from old to new blocks, because clearing is also
    // due when the copy does not succeed.
    StateAccessorBundleCopyMgr::GlobalStateOwnerBlkOld2NewMap[libGain] = libGain;
    VNBlock* copy = nullptr;
    // With no target graph the engine's copy still succeeds and only the move out of the temporary
    // graph fails. By then a copy exists that has to be disposed of.
    vnsvDiagnosticImpl* d = ReferenceBlockInternal::LibraryBlockCopyToGraph(
        libGain, nullptr, vnsvString(u"Copy"), 0, 0, 0, ReferenceBlockInternal::COPY_FROM_LIBRARY, &copy);
    ASSERT_NE(d, nullptr);
    vnsvDiscardDiagnostic(d);
    EXPECT_EQ(copy, nullptr) << "no block is handed out";
    EXPECT_EQ(ctx.engine.rec.count("discardCopy"), 1u);
    EXPECT_TRUE(VNGrUtil::getTemporaryGraph()->getBlocks().empty());
    EXPECT_TRUE(StateAccessorBundleCopyMgr::GlobalStateOwnerBlkOld2NewMap.empty()) << "cleared on the way out";

    // The engine's copy itself fails: its diagnostic comes back and nothing is discarded.
    ctx.engine.rec.clearScript("copyBlockIntoGraph");
    // Now the failure comes one step earlier, before there is a copy.
    ctx.engine.rec.failWith("copyBlockIntoGraph", Vantric::General::InternalError("copy"));
    d = ReferenceBlockInternal::LibraryBlockCopyToGraph(libGain, &lib.builder.root(), vnsvString(u"Copy"), 0, 0, 0,
                                                        ReferenceBlockInternal::COPY_FROM_LIBRARY, &copy);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->items.at(0).identifier(), "Vantric:General:InternalError");
    vnsvDiscardDiagnostic(d);
    // The count runs over the whole test, so it still shows the one discard from the first half.
    EXPECT_EQ(ctx.engine.rec.count("discardCopy"), 1u);
}

// ---- instantiation ------------------------------------------------------------------------------

TEST_F(LinkInstantiationTest, AReferenceBlockIsReplacedByACopyInTheOrderOfTheSteps)
{
    auto ss = b.subsystem(u"S", 0, 0);
    ReferenceBlock& ref = referenceBlock(u"Ref", u"ilib/Gain", ss.graph);
    // Set beforehand so that the check on the new block shows the mark is not carried over from
    // the Reference block.
    getBlockLinkInfo(&ref, true)->failedToResolve = true;
    ref.setGrLocation(krrect{10, 20, 40, 50});
    VNRootBlockPlatformInfo::setGrLinkData(&ref, {{u"", {}}});
    listen();
    // Building the diagram may have marked it as changed. Starting from a clear flag, the check
    // below shows that replacing the block leaves no change mark.
    b.diagram().setDirty(false);

    VNBlock* newBlock = nullptr;
    bool replaced = false;
    T time = T::TimestampZero();
    ReferenceBlockInternal::InstantiateReferenceBlock(&ref, &newBlock, replaced, time, false);

    ASSERT_NE(newBlock, nullptr);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(newBlock->getBlockType(), GROUND_BLOCK) << "a copy of the library block";
    EXPECT_EQ(newBlock->getGraph(), ss.graph);
    EXPECT_EQ(newBlock->getName(), u"Ref");
    // One block in the graph means that the copy went in and the old block came out, although both
    // bore the name Ref.
    EXPECT_EQ(ss.graph->getNumBlocks(), 1) << "the Reference block is gone";
    EXPECT_FALSE(getGrFailedToResolveLink(newBlock));
    EXPECT_EQ(VNRootBlockPlatformInfo::getGrNumLinkData(newBlock), 1) << "the link data moved";
    EXPECT_FALSE(b.diagram().isDirty());
    // The link event comes first, then the instantiated event, and the engine's initialisation
    // last.
    EXPECT_EQ(heard, (std::vector<std::string>{"60 14 block", "62 26", "initAfterInstantiation"}));
    // The old block is removed only after the copy has been noted as its replacement, and
    // initialisation runs when the copy is the only Ref left.
    EXPECT_EQ(linkCalls(), (std::vector<std::string>{"copyBlockIntoGraph", "noteBlockReplaces(Ref, null)",
                                                     "recordCopyOrigin(Ref, Gain)", "noteBlockReplaces(Ref, Ref)",
                                                     "removeReplacedBlock(Ref, Ref)", "initAfterInstantiation(Ref)"}));
    // The graph is told of one exchange, with the new block as the second half of the pair.
    const auto& notes = ss.graph->getBlockUpdateNotices();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].second, newBlock);
    EXPECT_EQ(TransactionWrapper::recordedTexts(), (std::vector<std::string>{"open model", "close model"}))
        << "on the graph that holds the Reference block's owner";
    // The library's Gain has no I/O type in this test, so the flag for copying an I/O block stays
    // down even during the copy.
    EXPECT_EQ(copyingIOSeen, std::vector<bool>{false});
}

TEST_F(LinkInstantiationTest, TheCopyingIOFlagHoldsOnlyDuringTheCopyAlsoWhenItFails)
{
    // The I/O type of the library block, not that of the Reference block, raises the flag here.
    libGain->setGrIOType(1);
    ReferenceBlock& ref = referenceBlock(u"Ref", u"ilib/Gain");
    VNBlock* newBlock = nullptr;
    bool replaced = false;
    T time;
    ReferenceBlockInternal::InstantiateReferenceBlock(&ref, &newBlock, replaced, time, false);
    EXPECT_EQ(copyingIOSeen, std::vector<bool>{true});
    EXPECT_FALSE(ReferenceBlock::IsCopyingIOBlockFromLibrary());

    ReferenceBlock& second = referenceBlock(u"Second", u"ilib/Gain");
    ctx.engine.rec.clearScript("copyBlockIntoGraph");
    ctx.engine.rec.answerWith("copyBlockIntoGraph", [this](const vntest::RecordedCall&) {
        copyingIOSeen.push_back(ReferenceBlock::IsCopyingIOBlockFromLibrary());
        // The copy returns a diagnostic as a value, while instantiation passes the failure on as
        // an exception. The flag has to be lowered on that way out too.
        return vnsvCreateDiagnostic(Vantric::General::InternalError("copy"), "");
    });
    newBlock = nullptr;
    EXPECT_THROW(ReferenceBlockInternal::InstantiateReferenceBlock(&second, &newBlock, replaced, time, false),
                 fl::except::IException);
    EXPECT_EQ(copyingIOSeen, (std::vector<bool>{true, true}));
    EXPECT_FALSE(ReferenceBlock::IsCopyingIOBlockFromLibrary());
    // On failure the out parameter holds the block that is still in the graph, so a caller can go
    // on using it without a null check.
    EXPECT_EQ(newBlock, &second) << "the Reference block stays";
    EXPECT_EQ((&b.root())->findBlock(u"Second"), &second);
}

TEST_F(LinkInstantiationTest, ACopyInsideALinkedSubsystemBecomesItsImplicitLink)
{
    auto outer = b.subsystem(u"Outer", 0, 0);
    // Only the link record of the subsystem block is marked; the Reference block inside it knows
    // nothing of the link.
    getBlockLinkInfo(outer.block, true)->linked = true;
    ReferenceBlock& ref = referenceBlock(u"Ref", u"ilib/Gain", outer.graph);
    VNBlock* newBlock = nullptr;
    bool replaced = false;
    T time;
    ReferenceBlockInternal::InstantiateReferenceBlock(&ref, &newBlock, replaced, time, false);
    ASSERT_NE(newBlock, nullptr);
    EXPECT_TRUE(BlockIsImplicitLink(newBlock));
    // The owner is the linked subsystem block around the copy, not the library block it was copied
    // from.
    EXPECT_EQ(getBlockLinkInfo(newBlock)->implicitLinkOwner, outer.block);

    // Outside any linked subsystem the copy is no implicit link.
    ReferenceBlock& top = referenceBlock(u"Top", u"ilib/Gain");
    ReferenceBlockInternal::InstantiateReferenceBlock(&top, &newBlock, replaced, time, false);
    EXPECT_FALSE(BlockIsImplicitLink(newBlock));
}

TEST_F(LinkInstantiationTest, AFailingChaseMarksTheLinkFailedAndPassesOn)
{
    // The library is open but has no block of this name, so the failure comes from the chase and
    // not from loading a library.
    ReferenceBlock& ref = referenceBlock(u"Ref", u"ilib/Missing");
    VNBlock* newBlock = nullptr;
    bool replaced = false;
    T time;
    EXPECT_THROW(ReferenceBlockInternal::InstantiateReferenceBlock(&ref, &newBlock, replaced, time, false),
                 fl::except::IException);
    EXPECT_TRUE(getGrFailedToResolveLink(&ref));
    EXPECT_EQ(newBlock, &ref);
    EXPECT_FALSE(replaced);
    // The chase comes before the engine's copy, so a failure there leaves nothing to undo in the
    // graph.
    EXPECT_EQ(ctx.engine.rec.count("copyBlockIntoGraph"), 0u);
}

TEST_F(LinkInstantiationTest, AnInPlaceLinkOfItsLibraryBlocksTypeIsRefilledAndKeepsItsObject)
{
    // These three library settings differ from what the link starts with; the checks at the end
    // find each of them on the link's own record.
    lib.diagram().setLockLinks(true);
    vnBlockDiagramEditParams::get(&lib.diagram())->protectionState = 2;
    vnBlockDiagramEditParams::get(&lib.diagram())->builtInLibrary = true;
    // The same block type as the library's Gain. That is the condition for refilling the block in
    // place; with another type it is replaced, as the next test shows.
    VNBlock& block = b.block(GROUND_BLOCK, u"InPlace", 1, 1);
    block.setGrIsInPlaceLink(true);
    block.setGrReferenceBlock(u"ilib/Gain");
    LinkInfo* info = getBlockLinkInfo(&block, true);
    info->referenceText = u"ilib/Gain";
    info->failedToResolve = true;
    info->setInstanceDataParam(u"Gain", u"3", false);
    auto base = std::make_unique<VNMaskInterface>(u"base", std::vector<std::u16string>{});
    auto top = std::make_unique<VNMaskInterface>(u"top", std::vector<std::u16string>{});
    // The plain pointer is taken before ownership moves to the block, so the same mask object can
    // be recognised afterwards.
    const VNMaskInterface* topMask = top.get();
    block.setGrMask(std::move(base));
    // Puts the stack together: the base mask goes onto the block, is released again to become the
    // base of the top mask, and the top mask then takes its place.
    top->setBaseMask(block.releaseGrMask());
    block.setGrMask(std::move(top));
    listen();

    VNBlock* newBlock = nullptr;
    bool replaced = false;
    T time = T::TimestampForceUpdate();
    ReferenceBlockInternal::InstantiateReferenceBlock(&block, &newBlock, replaced, time, false);

    EXPECT_EQ(newBlock, &block) << "the same object";
    EXPECT_FALSE(replaced);
    // Those notices belong to the exchange of one block for another, and here the object and its
    // handle stay the same.
    EXPECT_TRUE(heard.empty()) << "no events 60 and 62, no post-instantiation initialisation";
    EXPECT_EQ(ctx.engine.rec.count("copyBlockIntoGraph"), 0u);
    EXPECT_EQ(block.getGrMask(), topMask) << "the detached top mask is back on top";
    EXPECT_EQ(topMask->getDetachedNotices(), 1);
    EXPECT_GE(topMask->getPromotedParameterResets(), 1);
    // The lower mask is still under the top one, so the refill took off the top mask alone and put
    // it back on the same base.
    ASSERT_NE(topMask->getBaseMask(), nullptr);
    EXPECT_EQ(topMask->getBaseMask()->getMaskType(), u"base");
    // Null, not merely empty: the value 3 set for Gain is gone together with its container.
    EXPECT_EQ(LinkInfo::getGrInstanceData(info), nullptr) << "the instance data is freed";
    EXPECT_FALSE(info->failedToResolve);
    EXPECT_TRUE(getGrIsLockedLink(&block));
    EXPECT_EQ(info->protectionState, 2);
    EXPECT_TRUE(info->builtInLibrary);
    const auto& runs = vnplugin::recordedSignalRuns();
    // The refill reports itself through one plugin signal that carries the handle of the unchanged
    // block.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].event, 52);
    EXPECT_EQ(runs[0].handles, std::vector<double>{block.getHandle()});
}

TEST_F(LinkInstantiationTest, AnEmptyInPlaceLinkOfAnotherTypeTakesTheLibraryPathAndIsReplaced)
{
    // A constant block cannot be refilled from the library's ground block, so the in-place flag
    // does not save this object and a copy takes its place.
    VNBlock& block = b.block(CONSTANT_BLOCK, u"Other", 1, 1);
    block.setGrIsInPlaceLink(true);
    LinkInfo* info = getBlockLinkInfo(&block, true);
    info->referenceText = u"ilib/Gain";
    // getReferenceString reads the link record only for library blocks.
    block.setGrLibraryBlockMark(true);
    setGrLibraryBlock(&block, u"ilib/Gain");
    VNBlock* newBlock = nullptr;
    bool replaced = false;
    T time = T::TimestampForceUpdate();
    ReferenceBlockInternal::InstantiateReferenceBlock(&block, &newBlock, replaced, time, false);
    EXPECT_TRUE(replaced);
    ASSERT_NE(newBlock, nullptr);
    EXPECT_EQ(newBlock->getBlockType(), GROUND_BLOCK);
    // The engine was asked for the path of the library block that was found, so the reference led
    // to Gain before the replacement.
    const vntest::RecordedCall* path = ctx.engine.rec.last("getLibraryBlockFullPath");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->arg<const VNBlock*>(0), libGain);
}

// ---- failures after the copy and the port interface ----------------------------------------------

TEST_F(LinkInstantiationTest, AStopAfterTheCopyEnteredTheGraphDiscardsTheCopyAndKeepsTheOldBlock)
{
    auto ss = b.subsystem(u"S", 0, 0);
    ReferenceBlock& ref = referenceBlock(u"Ref", u"ilib/Gain", ss.graph);
    // The type sits on the old block this time. It has to be passed to the copy, and that is the
    // step made to fail on the next line.
    ref.setGrIOType(3); // the copy takes the I/O type and must be filed in the I/O set
    ss.graph->setIOSetFailure(true);
    listen();
    VNBlock* newBlock = nullptr;
    bool replaced = false;
    T time;
    EXPECT_THROW(ReferenceBlockInternal::InstantiateReferenceBlock(&ref, &newBlock, replaced, time, false),
                 fl::except::IException);
    EXPECT_EQ(newBlock, &ref) << "the old block stays current";
    EXPECT_FALSE(replaced);
    // At the moment of failure both blocks were in the graph. The copy has to be taken out again
    // without disturbing the old block.
    EXPECT_EQ(ss.graph->getBlocks(), std::vector<VNBlock*>{&ref}) << "one block, the old one";
    EXPECT_EQ(ctx.engine.rec.count("discardCopy"), 1u);
    EXPECT_EQ(ctx.engine.rec.count("removeReplacedBlock"), 0u);
    // Neither listener has heard anything, so the events are sent only after the step that can
    // fail here.
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(ReferenceBlock::IsCopyingIOBlockFromLibrary());
}

TEST_F(LinkInstantiationTest, AFailedCopyLeavesTheInterfaceBlocksPortInTheInterface)
{
    // Switches the port interface model on for this test only; the scoped value puts the old
    // setting back at the end.
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    auto ss = b.subsystem(u"S", 0, 0, nullptr, /*isVirtual*/ true);
    std::vector<InportBlock*> inports;
    for (const char16_t* name : {u"In1", u"In2", u"In3"}) {
        inports.push_back(&b.adopt(std::unique_ptr<InportBlock>(static_cast<InportBlock*>(
                                       InportBlock::CreateDefaultInportBlock(&b.blockContext()))),
                                   name, ss.graph));
    }
    vn::interfaceModel::PortInterfaceDataModelHelper<vn::interfaceModel::PortTraits<INTERFACE_ELEMENT_INPORT>> in;
    const auto component = ss.graph->getComponent();
    // Checked before the failure, so that the same count afterwards means the port was restored
    // and not that it had never been there.
    ASSERT_EQ(in.getNumPorts(component), 3);
    ASSERT_TRUE(inports[1]->getModeledBlock().isValid());

    // The middle Inport waits to be resolved; its copy fails.
    inports[1]->setGrReferenceBlock(u"ilib/Gain");
    // The middle one of three is used because a port put back at the end would then get number 3
    // instead of 2.
    getBlockLinkInfo(inports[1], true)->referenceText = u"ilib/Gain";
    ctx.engine.rec.clearScript("copyBlockIntoGraph");
    ctx.engine.rec.failWith("copyBlockIntoGraph", Vantric::General::InternalError("copy"));
    VNBlock* newBlock = nullptr;
    bool replaced = false;
    T time = T::TimestampForceUpdate();
    EXPECT_THROW(ReferenceBlockInternal::InstantiateReferenceBlock(inports[1], &newBlock, replaced, time, false),
                 fl::except::IException);

    EXPECT_EQ(newBlock, inports[1]);
    // The port leaves the interface to make room for the copy's own, so a failed copy has to put
    // it back.
    EXPECT_EQ(in.getNumPorts(component), 3) << "the port is back";
    EXPECT_TRUE(inports[1]->getModeledBlock().isValid());
    EXPECT_TRUE(in.isSorted(component));
    EXPECT_EQ(inports[1]->getPortNumber(), 2) << "at its place again";
    // The neighbour keeps number 3, so restoring the middle port neither shifted it nor left a
    // gap.
    EXPECT_EQ(inports[2]->getPortNumber(), 3);
    EXPECT_TRUE(vnsv::recordedWarnings().empty());
}

// ---- promoted parameters and the I/O set --------------------------------------------------------

TEST_F(LinkInstantiationTest, PromotedParametersAreResetDepthFirstAndIOTypesMoveToTheIOSet)
{
    auto outer = b.subsystem(u"Outer", 0, 0);
    auto inner = b.subsystem(u"Inner", 0, 0, outer.graph);
    VNBlock& deep = b.block(GROUND_BLOCK, u"Deep", 0, 1, inner.graph);
    deep.setGrMask(std::make_unique<VNMaskInterface>(u"m", std::vector<std::u16string>{}));
    inner.block->setGrMask(std::make_unique<VNMaskInterface>(u"m", std::vector<std::u16string>{}));
    // Starts from a graph and goes down through nested subsystems: the inner subsystem block and
    // the block inside it are each reset once.
    ReferenceBlock::ResetPromotedParametersForMaskedSubsystemBlocks(outer.graph);
    EXPECT_EQ(deep.getGrMask()->getPromotedParameterResets(), 1);
    EXPECT_EQ(inner.block->getGrMask()->getPromotedParameterResets(), 1);
    // Starts from a single block this time and also goes down into its contents, which takes the
    // inner block's count from 1 to 2.
    ReferenceBlock::ResetPromotedParametersForABlock(inner.block);
    EXPECT_EQ(deep.getGrMask()->getPromotedParameterResets(), 2);

    VNBlock& old = b.block(GROUND_BLOCK, u"Old", 0, 1);
    VNBlock& fresh = b.block(GROUND_BLOCK, u"Fresh", 0, 1);
    // A null diagnostic is also the answer when there is nothing to do, so the set itself has to
    // be looked at.
    EXPECT_EQ(ReferenceBlockInternal::MoveIOBlockToIOSetIfNeeded(&old, &fresh, (&b.root())), nullptr);
    EXPECT_FALSE((&b.root())->isInIOSet(&fresh)) << "no I/O type: nothing moves";
    old.setGrIOType(4);
    EXPECT_EQ(ReferenceBlockInternal::MoveIOBlockToIOSetIfNeeded(&old, &fresh, (&b.root())), nullptr);
    // The fresh block had no type of its own: it takes the 4 from the old block and is then filed
    // in the graph's I/O set.
    EXPECT_EQ(fresh.getGrIOType(), 4);
    EXPECT_TRUE((&b.root())->isInIOSet(&fresh));
    // Being filed in the I/O set does not take the block out of its graph.
    EXPECT_EQ(fresh.getGraph(), (&b.root()));
}

} // namespace

// Reinstantiation and uninstantiation on a built diagram: a stale linked block between connected
// blocks inside a subsystem is replaced by a fresh copy of its library block (which has one more
// input), the compiled diagram walks the same lines through the new block, and uninstantiation then
// turns the new block into a Reference block that keeps every line.

#include "langblocks/interface/PortInterfaceDataModelHelper.hpp"
#include "langblocks/state_rw/StateAccessorBundleCopyMgr.hpp"
#include "langblocks/subsys/InportBlock.hpp"
#include "langblocks/virtual_blks/LibraryLinkEvents.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/archcore/ArchFeatures.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/QBInterface.hpp"
#include "platform/blockdiagram/diagramgraph/TransactionWrapper.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/vnPluginSignals.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/modeling/interfacemodel/Component.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/virtual_blks/LibraryTestSupport.hpp"
#include "tests/langblocks/virtual_blks/support/LinkValuesSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using RBI = ReferenceBlockInternal;

// A block with data inputs, an enable port, data outputs and a state port.
void givePorts(VNBlock& block, int dataIn, int dataOut)
{
    // The control ports come after the data ports, and the totals include them. With 2 data inputs
    // and 1 data output, the enable port is input 2 and the state port is output 1.
    InputPortCounts in;
    in.numInports = dataIn;
    in.hasEnable = 1;
    block.setGrNumInputPorts(dataIn + 1, &in);
    OutputPortCounts_tag out;
    out.numData = dataOut;
    out.numState = 1;
    block.setGrNumOutputPorts(dataOut + 1, &out);
}

const VNBlock* sourceOf(const vnGraph& graph, const vnPort* port)
{
    // Returns the block feeding a port, or null when no line with both ends attached arrives
    // there. A loose line end has no source port and is passed over.
    for (const auto& s : graph.getSegments()) {
        if (s->getDestPort() == port && s->getSourcePort() != nullptr) {
            return s->getSourcePort()->getOwner();
        }
    }
    return nullptr;
}

const VNBlock* destinationOf(const vnGraph& graph, const vnPort* port)
{
    // The first matching line wins, so this tells where an output leads only while it has a single
    // destination, as the lines in these tests do.
    for (const auto& s : graph.getSegments()) {
        if (s->getSourcePort() == port && s->getDestPort() != nullptr) {
            return s->getDestPort()->getOwner();
        }
    }
    return nullptr;
}

// Builds the same scene for each test: a library block with three data inputs, and inside
// subsystem S a link to it with two, wired on every port. The engine operations are recorded and
// scripted, so tests can read their order or make one of them fail.
class ReinstantiationEndToEndTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        // The scripted copy below asks the source's diagram whether it is a library. Without this
        // flag the new copy would not be turned into a link.
        lib.diagram().setLibrary(true);
        libBlock = &lib.block(GROUND_BLOCK, u"Filter", 0, 0);
        givePorts(*libBlock, 3, 1); // one more data input than the stale copy

        ss = b.subsystem(u"S", 0, 0);
        a = &b.block(CONSTANT_BLOCK, u"A", 0, 1, ss.graph);
        c = &b.block(CONSTANT_BLOCK, u"C", 0, 1, ss.graph);
        en = &b.block(CONSTANT_BLOCK, u"En", 0, 1, ss.graph);
        linked = &b.block(GROUND_BLOCK, u"Filter", 0, 0, ss.graph);
        givePorts(*linked, 2, 1);
        out = &b.block(GROUND_BLOCK, u"Out", 1, 0, ss.graph);
        states = &b.block(GROUND_BLOCK, u"States", 1, 0, ss.graph);
        LinkInfo* info = getBlockLinkInfo(linked, true);
        info->linked = true;
        // The reference is the builder's name, swaplib, followed by the library block's name, so
        // it leads to the block created above.
        linked->setGrReferenceBlock(u"swaplib/Filter");
        b.connect(*a, 0, *linked, 0);
        b.connect(*c, 0, *linked, 1);
        // Input 2 is the enable port of the two-input copy. In the library block the same port is
        // input 3, so a replacement that matched ports by index alone would move this line to a
        // data input.
        b.connect(*en, 0, *linked, 2);
        b.connect(*linked, 0, *out, 0);
        // Output 1 is the state port.
        b.connect(*linked, 1, *states, 0);

        // The engine's copy: a clone of the block under the name, in the graph it is given; the
        // engine's removal of a replaced block: out of its graph and gone.
        contexts.engine.rec.answerWith("copyBlockIntoGraph", [](const vntest::RecordedCall& call) {
            // Arguments are read by position: 0 is the block to copy, 1 the receiving graph, 2 the
            // new name and 8 the place where the caller expects the copy.
            const auto* source = call.arg<const VNBlock*>(0);
            auto* graph = call.arg<vnGraph*>(1);
            // The copy starts out belonging to nobody and is handed over when it is added to the
            // graph below.
            VNBlock* copy = source->Clone();
            copy->setGrName(call.arg<std::u16string>(2));
            // A copy of a library's block is a link to it.
            const VNRootBD* diagram = source->getGraph() == nullptr ? nullptr : source->getGraph()->getBlockDiagram();
            // A source in no graph has no diagram. Neither it nor a source in an ordinary model
            // yields a linked copy.
            if (diagram != nullptr && diagram->isLibrary()) {
                copy->setGrReferenceBlock(source->getFullPath(false));
                getBlockLinkInfo(copy, true)->linked = true;
            }
            graph->addBlock(copy);
            *call.arg<VNBlock**>(8) = copy;
            // A null diagnostic means success. The cast gives the lambda the pointer type the
            // engine call returns, which a bare nullptr would not.
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
        linktest::scriptCopyDisposal(contexts);
    }

    // Declared before lib, so it is constructed first and destroyed last of the two, and the
    // engine contexts outlive the library diagram.
    vntest::ScopedEngineContexts contexts;
    vntest::DiagramBuilder lib{u"swaplib"};
    VNBlock* libBlock = nullptr;
    vntest::DiagramBuilder::Subsystem ss;
    VNBlock* a = nullptr;
    VNBlock* c = nullptr;
    VNBlock* en = nullptr;
    VNBlock* linked = nullptr;
    VNBlock* out = nullptr;
    VNBlock* states = nullptr;
};

TEST_F(ReinstantiationEndToEndTest, TheFreshCopyTakesTheLinesHandleAndUserDataThenBecomesAReferenceBlock)
{
    // Read now because the old block is gone after the replacement, while the handle must go on
    // working.
    const double handle = linked->getHandle();
    linked->setQBI(std::make_unique<QBInterface>(nullptr));
    // The pointer serves as an identity later: the same object, not an equal one, must hang below
    // the new block's interface.
    const QBInterface* userData = linked->getQBI()->addBelow(std::make_unique<QBInterface>(nullptr));
    WinRec_tag window;
    ss.graph->setWindow(&window);
    // Makes the stale block the window's current edit object, which would refer to a removed block
    // if the replacement did not redirect it.
    wm_SetCurrentEdit(&window, linked);

    VNBlock* fresh = nullptr;
    bool replaced = false;
    // The diagnostic is returned to the caller, who has to discard it, even when it holds no
    // items.
    vnsvDiagnosticImpl* d = RBI::ReinstantiateLinkedBlock(linked, libBlock, &fresh, &replaced);
    EXPECT_EQ(vnsvGetNumItemsInDiagnostic(d), 0);
    vnsvDiscardDiagnostic(d);

    ASSERT_NE(fresh, nullptr);
    ASSERT_TRUE(replaced);
    const vnGraph& g = *ss.graph;
    EXPECT_TRUE(ss.graph->containsBlock(fresh));
    // The copy joins the graph while the old block still exists, so this checks both that one of
    // them went and that the survivor carries the original name.
    EXPECT_EQ(std::count_if(g.getBlocks().begin(), g.getBlocks().end(),
                            [](const VNBlock* blk) { return blk->getName() == u"Filter"; }),
              1)
        << "the stale block is gone";
    // The common inputs keep their lines, the extra one is free, the enable line reaches the enable
    // port (index 3 now, 2 before), the outputs keep theirs.
    EXPECT_EQ(sourceOf(g, fresh->getGrInputPort(0)), a);
    EXPECT_EQ(sourceOf(g, fresh->getGrInputPort(1)), c);
    EXPECT_FALSE(fresh->getGrInputPort(2)->isConnected());
    EXPECT_EQ(sourceOf(g, fresh->getGrEnablePort()), en);
    EXPECT_EQ(destinationOf(g, fresh->getGrOutputPort(0)), out);
    EXPECT_EQ(destinationOf(g, fresh->getGrStatePort()), states);
    // The old handle, the old user data and the editor's current edit object now mean the new block.
    EXPECT_EQ(VNSVKRObjectBase::Handle2Object(handle), fresh);
    ASSERT_TRUE(fresh->has_qbi());
    EXPECT_EQ(fresh->getQBI()->getFirstDown(), userData);
    EXPECT_EQ(wm_GetCurrentEdit(&window), fresh);
    // Both maps are global and hold old and new blocks during a replacement. An entry left behind
    // would reach into the next one with a block that no longer exists.
    EXPECT_TRUE(StateAccessorBundleCopyMgr::GlobalStateAccessorBlkNew2OldMap.empty());
    EXPECT_TRUE(StateAccessorBundleCopyMgr::GlobalStateOwnerBlkOld2NewMap.empty());

    // The compiled diagram walks the same lines through the new block.
    b.compile();
    const VneCompilerData* data = fresh->getCompilerData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getSrc(0).block, a);
    EXPECT_EQ(data->getSrc(1).block, c);
    // Compiled sources are indexed like the input ports, so the enable source is at 3, after three
    // data inputs. Index 2 is the unconnected extra input.
    EXPECT_EQ(data->getSrc(3).block, en);
    // Asserted so that the destination list has an entry before its first element is read.
    ASSERT_EQ(data->getNumDsts(0), 1);
    EXPECT_EQ(data->getDsts(0)[0].block, out);

    // The library becomes unreachable: the new block turns into a Reference block with all lines.
    std::unique_ptr<ReferenceBlock> refTemplate(ReferenceBlock::CreateCoreDefaultReferenceBlock(&b.blockContext()));
    // The registration holds a plain pointer to the template. It is declared after the owner, so
    // it ends before the template is destroyed.
    lvtest::ScopedDefaultBlock registered(REFERENCE_BLOCK, refTemplate.get());
    VNBlock* ref = nullptr;
    // Reset because it is still true from the first replacement, which would hide a second call
    // that did not set it.
    replaced = false;
    d = RBI::UninstantiateReferenceBlock(fresh, &ref, &replaced);
    EXPECT_EQ(vnsvGetNumItemsInDiagnostic(d), 0);
    vnsvDiscardDiagnostic(d);
    ASSERT_NE(ref, nullptr);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(ref->getBlockType(), REFERENCE_BLOCK);
    EXPECT_EQ(ReferenceBlock::getReferenceString(ref), u"swaplib/Filter");
    EXPECT_EQ(ref->getGrNumInputPorts(), 4); // three data inputs and the enable port
    EXPECT_EQ(ref->getGrNumOutputPorts(), 2);
    EXPECT_EQ(sourceOf(g, ref->getGrInputPort(0)), a);
    EXPECT_EQ(sourceOf(g, ref->getGrInputPort(1)), c);
    EXPECT_EQ(sourceOf(g, ref->getGrEnablePort()), en);
    EXPECT_EQ(destinationOf(g, ref->getGrOutputPort(0)), out);
    EXPECT_EQ(destinationOf(g, ref->getGrStatePort()), states);
    // The same handle has now passed through two replacements, from the stale block to the fresh
    // copy and on to the Reference block. The user data has moved along with it.
    EXPECT_EQ(VNSVKRObjectBase::Handle2Object(handle), ref);
    EXPECT_EQ(ref->getQBI()->getFirstDown(), userData);
}

TEST_F(ReinstantiationEndToEndTest, UninstantiatingTwoInputsEnableOutputAndStateGivesThreeInputsAndTwoOutputs)
{
    // The stale copy of the fixture: two data inputs and an enable port, one output and a state port.
    std::unique_ptr<ReferenceBlock> refTemplate(ReferenceBlock::CreateCoreDefaultReferenceBlock(&b.blockContext()));
    lvtest::ScopedDefaultBlock registered(REFERENCE_BLOCK, refTemplate.get());
    VNBlock* ref = nullptr;
    // The replaced flag is optional, and a caller that does not need it passes null.
    vnsvDiagnosticImpl* d = RBI::UninstantiateReferenceBlock(linked, &ref, nullptr);
    EXPECT_EQ(vnsvGetNumItemsInDiagnostic(d), 0);
    vnsvDiscardDiagnostic(d);

    ASSERT_NE(ref, nullptr);
    const vnGraph& g = *ss.graph;
    // Two data inputs plus the enable port make 3, and one data output plus the state port make 2.
    EXPECT_EQ(ref->getGrNumInputPorts(), 3);
    EXPECT_EQ(ref->getGrNumOutputPorts(), 2);
    EXPECT_EQ(sourceOf(g, ref->getGrInputPort(0)), a);
    EXPECT_EQ(sourceOf(g, ref->getGrInputPort(1)), c);
    EXPECT_EQ(sourceOf(g, ref->getGrInputPort(2)), en);
    // The position alone would not show this: the third input must still be an enable port and not
    // a data input that happens to carry its line.
    EXPECT_EQ(ref->getGrInputPort(2)->getKind(), INPUT_PORT_ENABLE);
    EXPECT_EQ(destinationOf(g, ref->getGrOutputPort(0)), out);
    EXPECT_EQ(destinationOf(g, ref->getGrOutputPort(1)), states);
    EXPECT_EQ(ref->getGrParamUValue(ReferenceBlock::PRM_SOURCE_BLOCK, false), u"swaplib/Filter");
}

TEST_F(ReinstantiationEndToEndTest, AWindowThatCannotBeReopenedStillEndsTheReplacement)
{
    // A linked subsystem whose window is open: the copy's window is asked for and fails.
    auto inner = b.subsystem(u"Inner", 0, 0, ss.graph);
    getBlockLinkInfo(inner.block, true)->linked = true;
    inner.block->setGrReferenceBlock(u"swaplib/Inner");
    auto libInner = lib.subsystem(u"Inner", 0, 0);
    WinRec_tag window;
    // A graph with a window counts as open, which is what makes the replacement ask for a window
    // for the copy.
    inner.graph->setWindow(&window);
    const double handle = inner.block->getHandle();
    // The operation reports its error in a returned diagnostic and does not throw, so the
    // replacement can note it and carry on.
    contexts.engine.rec.failWith("openGraphWindow", Vantric::General::InternalError("window"));

    VNBlock* fresh = nullptr;
    bool replaced = false;
    vnsvDiagnosticImpl* d = RBI::ReinstantiateLinkedBlock(inner.block, libInner.block, &fresh, &replaced);

    // The window failure reaches the caller as the only item, although the replacement itself
    // succeeds.
    ASSERT_EQ(vnsvGetNumItemsInDiagnostic(d), 1);
    EXPECT_EQ(d->items[0].identifier(), "Vantric:General:InternalError");
    vnsvDiscardDiagnostic(d);
    EXPECT_EQ(contexts.engine.rec.count("openGraphWindow"), 1u);
    // The later steps ran: replaced, the old block removed, the state restored.
    EXPECT_TRUE(replaced);
    EXPECT_EQ(VNSVKRObjectBase::Handle2Object(handle), fresh);
    EXPECT_EQ(contexts.engine.rec.count("removeReplacedBlock"), 1u);
    EXPECT_EQ(contexts.engine.rec.count("restoreDiagramState"), 1u);
    // Counts by pointer: the new block must be in the graph exactly once, neither lost nor added
    // again by the steps after the failure.
    EXPECT_EQ(std::count(ss.graph->getBlocks().begin(), ss.graph->getBlocks().end(), fresh), 1);
}

TEST_F(ReinstantiationEndToEndTest, AFailedCopyLeavesTheOldBlockWithItsPortInTheInterface)
{
    // Switches the data model on for this test, so that the subsystem's ports are also kept in an
    // interface component that can be compared with the graph.
    const vnfeature::ScopedValue dataModel(*VNFEAT_DataModel, 1);
    auto virt = b.subsystem(u"V", 0, 0, nullptr, /*isVirtual*/ true);
    auto* in1 = &b.adopt(std::unique_ptr<InportBlock>(static_cast<InportBlock*>(
                             InportBlock::CreateDefaultInportBlock(&b.blockContext()))),
                         u"In1", virt.graph);
    // The second port gives the order in the interface a meaning: if In1 were taken out and put
    // back at the end, the sorted check below would notice.
    b.adopt(std::unique_ptr<InportBlock>(
                static_cast<InportBlock*>(InportBlock::CreateDefaultInportBlock(&b.blockContext()))),
            u"In2", virt.graph);
    getBlockLinkInfo(in1, true)->linked = true;
    in1->setGrReferenceBlock(u"swaplib/In");
    // Taken before the failure so that the same component is examined afterwards.
    const auto component = virt.graph->getComponent();
    ASSERT_EQ(component->getNumPorts(INTERFACE_ELEMENT_INPORT), 2);
    contexts.engine.rec.failWith("copyBlockIntoGraph", Vantric::General::InternalError("copy"));

    VNBlock* fresh = nullptr;
    bool replaced = false;
    vnsvDiagnosticImpl* d = RBI::ReinstantiateLinkedBlock(in1, libBlock, &fresh, &replaced);

    ASSERT_EQ(vnsvGetNumItemsInDiagnostic(d), 1);
    vnsvDiscardDiagnostic(d);
    // On failure the result is the old block and not null, so the caller can go on with whatever
    // block is in the graph.
    EXPECT_EQ(fresh, in1);
    EXPECT_FALSE(replaced);
    EXPECT_TRUE(virt.graph->containsBlock(in1));
    EXPECT_EQ(virt.graph->getNumBlocks(), 2);
    EXPECT_EQ(component->getNumPorts(INTERFACE_ELEMENT_INPORT), 2);
    EXPECT_TRUE(vn::interfaceModel::PortInterfaceDataModelHelper<vn::interfaceModel::PortTraits<INTERFACE_ELEMENT_INPORT>>()
                    .isSorted(component));
    EXPECT_TRUE(StateAccessorBundleCopyMgr::GlobalStateAccessorBlkNew2OldMap.empty());
    EXPECT_TRUE(StateAccessorBundleCopyMgr::GlobalStateOwnerBlkOld2NewMap.empty());
    // The old block may be removed only after its copy exists, so a failed copy must never get as
    // far as the removal.
    EXPECT_EQ(contexts.engine.rec.count("removeReplacedBlock"), 0u);
}

TEST_F(ReinstantiationEndToEndTest, AFailedStateSaveChangesNothing)
{
    // Two masks are stacked: the one put on the link lies on top of the one that comes from the
    // library as its base. The type names tell them apart afterwards.
    auto top = std::make_unique<VNMaskInterface>(u"onLink", std::vector<std::u16string>{});
    top->setBaseMask(std::make_unique<VNMaskInterface>(u"library", std::vector<std::u16string>{}));
    linked->setGrMask(std::move(top));
    getBlockLinkInfo(linked, true)->maskOnLink = true;
    // Saving the state comes before the copy, so a failure here must end the operation while the
    // old block is still the only one.
    contexts.engine.rec.failWith("saveDiagramState", Vantric::General::InternalError("state"));

    VNBlock* fresh = nullptr;
    vnsvDiagnosticImpl* d = RBI::ReinstantiateLinkedBlock(linked, libBlock, &fresh, nullptr);

    ASSERT_EQ(vnsvGetNumItemsInDiagnostic(d), 1);
    vnsvDiscardDiagnostic(d);
    EXPECT_EQ(fresh, linked);
    // Asserted because the mask is dereferenced next. Finding the type "library" there would mean
    // that the link's own mask had been lost.
    ASSERT_NE(linked->getGrMask(), nullptr);
    EXPECT_EQ(linked->getGrMask()->getMaskType(), u"onLink") << "the mask on the link is back";
    EXPECT_EQ(contexts.engine.rec.count("copyBlockIntoGraph"), 0u);
}

TEST_F(ReinstantiationEndToEndTest, AnExceptionAfterTheCopyEnteredTheGraphLeavesOnlyTheOldBlock)
{
    VNRootBlockPlatformInfo::setGrLinkData(linked, {{u"Inner", {{"Gain", u"3"}}}});
    // Unlike a scripted failure, this throws. The lookup happens when the copy is already in the
    // graph, so leaving by exception must also take the copy out again.
    contexts.engine.rec.throwOn("findObjectByPath", Vantric::General::InternalError("lookup"));
    const int before = ss.graph->getNumBlocks();

    VNBlock* fresh = nullptr;
    // Wrapping the call discards the diagnostic if it does return normally. The exception itself
    // is expected to pass through to the caller.
    EXPECT_ANY_THROW(vnsvDiscardDiagnostic(RBI::ReinstantiateLinkedBlock(linked, libBlock, &fresh, nullptr)));

    EXPECT_EQ(fresh, linked);
    // An equal count with the old block still present means that the copy has gone. The
    // discardCopy count shows that this was done by the step meant for it.
    EXPECT_EQ(ss.graph->getNumBlocks(), before);
    EXPECT_TRUE(ss.graph->containsBlock(linked));
    EXPECT_EQ(contexts.engine.rec.count("discardCopy"), 1u);
    EXPECT_EQ(VNRootBlockPlatformInfo::getGrNumLinkData(linked), 1) << "the link data is back";
    // The line still arrives at the old block's port, so the connections were either not moved yet
    // or were moved back.
    EXPECT_EQ(sourceOf(*ss.graph, linked->getGrInputPort(0)), a);
}

TEST_F(ReinstantiationEndToEndTest, OnlyAShownVisibleWindowIsReopened)
{
    // One combination of window state with the number of window openings expected from it, 0 or 1.
    struct Case {
        bool hidden;
        bool visible;
        bool window;
        std::size_t opened;
    };
    // The first row meets all three conditions, and each further row breaks just one: hidden, not
    // visible, no window.
    const Case cases[] = {{false, true, true, 1}, {true, true, true, 0}, {false, false, true, 0}, {false, true, false, 0}};
    auto libInner = lib.subsystem(u"Inner", 0, 0);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        std::u16string name = u"Inner";
        // Gives each row its own name, Inner0 to Inner3, because the subsystems all go into the
        // same graph. The trace above is set before the increment, so it shows the row index from
        // 0.
        name += static_cast<char16_t>(u'0' + n++);
        auto inner = b.subsystem(name, 0, 0, ss.graph);
        getBlockLinkInfo(inner.block, true)->linked = true;
        WinRec_tag window;
        inner.graph->setWindow(c.window ? &window : nullptr);
        inner.graph->setHidden(c.hidden);
        inner.graph->setVisible(c.visible);
        // Earlier rows have recorded calls as well. Clearing them makes the count below belong to
        // this row alone.
        contexts.engine.rec.clearCalls();

        VNBlock* fresh = nullptr;
        vnsvDiscardDiagnostic(RBI::ReinstantiateLinkedBlock(inner.block, libInner.block, &fresh, nullptr));

        EXPECT_EQ(contexts.engine.rec.count("openGraphWindow"), c.opened);
        EXPECT_NE(fresh, nullptr);
    }
}

TEST_F(ReinstantiationEndToEndTest, TheReplacementsAreAnnouncedInOrder)
{
    std::vector<std::string> heard;
    auto& signals = b.diagram().getSignalsManager();
    // Disconnects at the end of the test. The list it writes to is declared earlier and so
    // outlives the connection.
    const boost::signals2::scoped_connection listening =
        signals.connect<VNGraphicalEvent, vnlinks::EVENT_BLOCK_LINK, VNBlock*&, VN_Event_Type_Tag>(
            [&](VNBlock*& block, VN_Event_Type_Tag tag) {
                // The word old means the fixture's linked block and new means any other, so in the
                // second half of the test the block being replaced is reported as new.
                heard.push_back("60 " + std::to_string(tag) + (block == linked ? " old" : " new"));
            });
    // Both recordings may hold entries from building the fixture. Clearing them here leaves only
    // what the replacement causes.
    vnplugin::clearRecordedSignalRuns();
    TransactionWrapper::clearRecording();
    const double handle = linked->getHandle();
    // Kept as a bare address for comparison, since the block behind it must not be used after the
    // replacement.
    const void* oldBlock = linked;

    VNBlock* fresh = nullptr;
    vnsvDiscardDiagnostic(RBI::ReinstantiateLinkedBlock(linked, libBlock, &fresh, nullptr));

    // The old block is announced first, with tag 15, and its replacement after it with tag 14.
    EXPECT_EQ(heard, (std::vector<std::string>{"60 15 old", "60 14 new"}));
    static const std::set<std::string> wanted = {"saveDiagramState", "copyBlockIntoGraph", "noteBlockReplaces",
                                                 "copyPortProperties", "updatePortAfterSwap", "removeReplacedBlock",
                                                 "restoreDiagramState"};
    std::vector<std::string> ops;
    // Calls outside the chosen set are dropped, so the replacement may make other engine calls in
    // between without breaking the order checked here.
    for (const std::string& op : contexts.engine.rec.ops()) {
        if (wanted.count(op) != 0) {
            ops.push_back(op);
        }
    }
    // The state is saved before the copy and restored after the old block is removed. In between,
    // the replacement is noted before any port is treated, and the old block stays until its port
    // properties have been copied.
    EXPECT_EQ(ops, (std::vector<std::string>{"saveDiagramState", "copyBlockIntoGraph", "noteBlockReplaces",
                                             "noteBlockReplaces", "copyPortProperties", "updatePortAfterSwap",
                                             "copyPortProperties", "removeReplacedBlock", "restoreDiagramState"}));
    // Listeners of the graph hear old then new; the plug-ins hear of the replacement with the old
    // block's handle first.
    ASSERT_EQ(ss.graph->getBlockUpdateNotices().size(), 1u);
    EXPECT_EQ(ss.graph->getBlockUpdateNotices()[0].first, oldBlock);
    EXPECT_EQ(ss.graph->getBlockUpdateNotices()[0].second, fresh);
    ASSERT_FALSE(vnplugin::recordedSignalRuns().empty());
    // Only the last plug-in run is examined. Its two handles are the old block's, as read before
    // the call, and then a second one.
    EXPECT_EQ(vnplugin::recordedSignalRuns().back().event, 55);
    ASSERT_EQ(vnplugin::recordedSignalRuns().back().handles.size(), 2u);
    EXPECT_EQ(vnplugin::recordedSignalRuns().back().handles[0], handle);
    // The flag is still set when the call returns; the replacement does not clear it on the new
    // block.
    EXPECT_TRUE(fresh->getGrUpdateInProgress());
    // One edit transaction on the subsystem's graph.
    const std::string path = fl::i18n::to_string(ss.graph->getFullPath());
    // Exactly one open and one close, so the steps of the replacement form one transaction and not
    // several.
    EXPECT_EQ(TransactionWrapper::recordedTexts(), (std::vector<std::string>{"open " + path, "close " + path}));

    // Uninstantiation: the new block comes first in the notice.
    std::unique_ptr<ReferenceBlock> refTemplate(ReferenceBlock::CreateCoreDefaultReferenceBlock(&b.blockContext()));
    lvtest::ScopedDefaultBlock registered(REFERENCE_BLOCK, refTemplate.get());
    heard.clear();
    // Taken before the call for the same reason as the first address: this block is about to be
    // replaced.
    const void* replacedBlock = fresh;
    VNBlock* ref = nullptr;
    vnsvDiscardDiagnostic(RBI::UninstantiateReferenceBlock(fresh, &ref, nullptr));
    ASSERT_EQ(ss.graph->getBlockUpdateNotices().size(), 2u);
    EXPECT_EQ(ss.graph->getBlockUpdateNotices()[1].first, ref);
    EXPECT_EQ(ss.graph->getBlockUpdateNotices()[1].second, replacedBlock);
    // Only the replaced block is announced, with tag 15; no tag 14 follows for the Reference
    // block, unlike in reinstantiation.
    EXPECT_EQ(heard, (std::vector<std::string>{"60 15 new"}));
}

TEST_F(ReinstantiationEndToEndTest, ASelfModifyingMaskIsInitialisedInPlaceAndAnIOBlockUpdated)
{
    auto mask = std::make_unique<VNMaskInterface>(u"filter", std::vector<std::u16string>{});
    mask->setSelfModifiable(true);
    // The mask goes on the library block, so the new copy brings it along, while the I/O type and
    // the location below are set on the old link and must be carried over.
    libBlock->setGrMask(std::move(mask));
    linked->setGrIOType(1);
    krrect where;
    where.top = 10;
    where.left = 20;
    where.bottom = 40;
    where.right = 60;
    linked->setGrLocation(where);

    VNBlock* fresh = nullptr;
    vnsvDiscardDiagnostic(RBI::ReinstantiateLinkedBlock(linked, libBlock, &fresh, nullptr));

    ASSERT_NE(fresh, nullptr);
    // One initialisation is expected for the whole replacement, not one for each step that touches
    // the mask.
    EXPECT_EQ(contexts.engine.rec.count("initMask"), 1u);
    // The position comes from the old link. Left and bottom are taken from different corners, so
    // together they show that the rectangle was not merely moved to another place.
    EXPECT_EQ(fresh->getGrLocation().left, 20);
    EXPECT_EQ(fresh->getGrLocation().bottom, 40);
    EXPECT_EQ(fresh->getGrIOType(), 1) << "the I/O kind travels";
    // Asserted before the last call is looked up, because there must be one to read. Its first
    // argument has to be the new block, the old one being gone.
    ASSERT_EQ(contexts.engine.rec.count("updateIOBlock"), 1u);
    EXPECT_EQ(contexts.engine.rec.last("updateIOBlock")->arg<VNBlock*>(0), fresh);
}

} // namespace

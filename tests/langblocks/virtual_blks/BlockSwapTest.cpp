// The block swap at the end of a link replacement: lines, port handles and port properties move from
// the old block to the new one by port kind (data by position, control ports by their kind, the
// state port, connection ports by side); then the new block takes the old block's handle and
// user-data node. Also the transfers of link data and masks.

#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "messages/Vantric/General.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/ConnectivityTransaction.hpp"
#include "platform/blockdiagram/diagramgraph/QBInterface.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/topology/HierEvents.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "platform/testing/TestBlock.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using RBI = ReferenceBlockInternal;

// The block at the other end of the line at an input port (null: unconnected).
const VNBlock* sourceOf(const vnGraph& graph, const vnPort* port)
{
    // Walks the graph's own list of segments, so the answer rests on the ends of the lines and not
    // on what the port says about itself. A segment without a source is passed over, so a dangling
    // line counts as unconnected.
    for (const auto& s : graph.getSegments()) {
        if (s->getDestPort() == port && s->getSourcePort() != nullptr) {
            return s->getSourcePort()->getOwner();
        }
    }
    return nullptr;
}

// The blocks the lines of an output port reach.
std::vector<const VNBlock*> destinationsOf(const vnGraph& graph, const vnPort* port)
{
    // The result keeps the order of the graph's segment list, which is why the state port test can
    // compare with {S2, S3} without sorting.
    std::vector<const VNBlock*> out;
    for (const auto& s : graph.getSegments()) {
        if (s->getSourcePort() == port && s->getDestPort() != nullptr) {
            out.push_back(s->getDestPort()->getOwner());
        }
    }
    return out;
}

// The recorded calls of one operation, as "op(a, b)".
std::vector<std::string> callsOf(const vntest::CallRecorder& rec, const std::string& op)
{
    std::vector<std::string> out;
    for (const std::string& t : rec.texts()) {
        // A search that may start only at position 0 is a prefix test. The added parenthesis keeps
        // a longer operation name out: "copyPort" would not match "copyPortProperties(...)".
        if (t.rfind(op + "(", 0) == 0) {
            out.push_back(t);
        }
    }
    return out;
}

class BlockSwapTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        // The transaction recording and the topology events are reached through static functions,
        // so what an earlier test left there would otherwise be counted by this one.
        ConnectivityTransaction::clearRecording();
        vntopo::HierEvents::lowLevelEvents()->clear();
    }
    // The recorded replacements hold plain pointers to blocks of this test, so they are emptied
    // before another test can read them.
    void TearDown() override { vntopo::HierEvents::lowLevelEvents()->clear(); }

    // The last two numbers are the input and output port counts: a source has 0 and 1, a sink 1
    // and 0.
    vntest::TestBlock& src(const std::u16string& name) { return b.block(GROUND_BLOCK, name, 0, 1); }
    vntest::TestBlock& sink(const std::u16string& name) { return b.block(GROUND_BLOCK, name, 1, 0); }

    // Holds the engine whose recorder the tests count calls on. GoogleTest builds a new fixture
    // for each test, so a count such as 1u covers that test alone.
    vntest::ScopedEngineContexts contexts;
};

TEST_F(BlockSwapTest, CommonDataPortsKeepTheirLinesAndTheExtraPortStaysUnconnected)
{
    auto& a = src(u"A");
    auto& c = src(u"C");
    // Two inputs against three: indexes 0 and 1 have a partner, index 2 of the new block has none.
    // The one output pairs with the one output.
    auto& old = b.block(GROUND_BLOCK, u"Old", 2, 1);
    auto& fresh = b.block(GROUND_BLOCK, u"New", 3, 1);
    auto& out = sink(u"Out");
    b.connect(a, 0, old, 0);
    b.connect(c, 0, old, 1);
    b.connect(old, 0, out, 0);
    // The handles are read before the move, because afterwards they lead to the new block's ports.
    const double in0 = old.getGrInputPort(0)->getHandle();
    const double out0 = old.getGrOutputPort(0)->getHandle();

    // The new block comes first and the old one second. The returned diagnostic belongs to the
    // caller, who has to discard it even when it holds no items.
    vnsvDiagnosticImpl* d = ReferenceBlock::CloneBlockPortPropertiesAndUpdateConnections(&fresh, &old);
    EXPECT_EQ(vnsvGetNumItemsInDiagnostic(d), 0);
    vnsvDiscardDiagnostic(d);

    const vnGraph& g = b.root();
    EXPECT_EQ(sourceOf(g, fresh.getGrInputPort(0)), &a);
    EXPECT_EQ(sourceOf(g, fresh.getGrInputPort(1)), &c);
    EXPECT_FALSE(fresh.getGrInputPort(2)->isConnected());
    // The far end of the line must still be the same block; only the end at the replaced block
    // changes.
    EXPECT_EQ(destinationsOf(g, fresh.getGrOutputPort(0)), std::vector<const VNBlock*>{&out});
    EXPECT_FALSE(old.getGrInputPort(0)->isConnected());
    EXPECT_FALSE(old.getGrOutputPort(0)->isConnected());
    // The new ports answer to the old ports' handles; signal generation is set up on the inputs.
    EXPECT_EQ(VNSVKRObjectBase::Handle2Object(in0), fresh.getGrInputPort(0));
    EXPECT_EQ(VNSVKRObjectBase::Handle2Object(out0), fresh.getGrOutputPort(0));
    EXPECT_EQ(fresh.getGrInputPort(0)->getSigGenSetups(), 1);
    EXPECT_EQ(fresh.getGrInputPort(1)->getSigGenSetups(), 1);
    EXPECT_EQ(fresh.getGrInputPort(2)->getSigGenSetups(), 0);
    // The move runs in one connectivity transaction and is announced to the topology.
    EXPECT_EQ(ConnectivityTransaction::recordedTexts(), (std::vector<std::string>{"open", "close"}));
    ASSERT_EQ(vntopo::HierEvents::lowLevelEvents()->replacements().size(), 1u);
    EXPECT_EQ(vntopo::HierEvents::lowLevelEvents()->replacements()[0].oldBlock, &old);
    EXPECT_EQ(vntopo::HierEvents::lowLevelEvents()->replacements()[0].newBlock, &fresh);
    // Output properties travel and the output is brought up to date after the swap.
    EXPECT_EQ(contexts.engine.rec.count("copyPortProperties"), 1u);
    EXPECT_EQ(contexts.engine.rec.count("updatePortAfterSwap"), 1u);
}

TEST_F(BlockSwapTest, AnExtraPortOfTheOldBlockKeepsItsLineOnTheOldBlock)
{
    auto& a = src(u"A");
    auto& c = src(u"C");
    // The reverse of the case before: two old inputs, one new. Index 0 is common, and C's line at
    // index 1 has no port to go to.
    auto& old = b.block(GROUND_BLOCK, u"Old", 2, 0);
    auto& fresh = b.block(GROUND_BLOCK, u"New", 1, 0);
    b.connect(a, 0, old, 0);
    b.connect(c, 0, old, 1);

    vnsvDiscardDiagnostic(ReferenceBlock::CloneBlockPortPropertiesAndUpdateConnections(&fresh, &old));

    EXPECT_EQ(sourceOf(b.root(), fresh.getGrInputPort(0)), &a);
    EXPECT_EQ(sourceOf(b.root(), old.getGrInputPort(1)), &c);
    // It goes with the old block.
    b.root().removeBlock(&old);
    // Taking the block out of the graph does not free it, so the test does, and only after the
    // graph has let go of it.
    delete &old;
    for (const auto& s : b.root().getSegments()) {
        // A's line was moved to the new block and may stay. C's line ended at the removed block,
        // so no remaining segment may begin at C.
        EXPECT_NE(s->getSourcePort()->getOwner(), &c);
    }
}

TEST_F(BlockSwapTest, ControlPortLinesReachTheMatchingKindWhereverItSits)
{
    auto& data = src(u"Data");
    auto& en = src(u"En");
    auto& tr = src(u"Tr");
    auto& old = b.block(GROUND_BLOCK, u"Old", 0, 0);
    // The counts say which kinds of port there are, and the total passed beside them has to agree:
    // 1 + 1 + 1 = 3 here, 2 + 1 + 1 = 4 for the new block.
    InputPortCounts oldCounts;
    oldCounts.numInports = 1;
    oldCounts.hasEnable = 1;
    oldCounts.hasTrigger = 1;
    old.setGrNumInputPorts(3, &oldCounts); // data, enable, trigger
    auto& fresh = b.block(GROUND_BLOCK, u"New", 0, 0);
    InputPortCounts newCounts;
    // The second data input pushes enable from index 1 to 2 and trigger from 2 to 3. A move by
    // plain position would put En's line on a data port and Tr's on the enable port.
    newCounts.numInports = 2;
    newCounts.hasTrigger = 1;
    newCounts.hasEnable = 1;
    fresh.setGrNumInputPorts(4, &newCounts); // data, data, enable, trigger
    b.connect(data, 0, old, 0);
    b.connect(en, 0, old, 1);
    b.connect(tr, 0, old, 2);
    const double enableHandle = old.getGrEnablePort()->getHandle();

    vnsvDiscardDiagnostic(ReferenceBlock::CloneBlockPortPropertiesAndUpdateConnections(&fresh, &old));

    EXPECT_EQ(sourceOf(b.root(), fresh.getGrInputPort(0)), &data);
    // This data port sits at index 1, where the old block had its enable port. It has to stay
    // empty, which shows that pairing data ports by position stops at the last data port.
    EXPECT_FALSE(fresh.getGrInputPort(1)->isConnected());
    EXPECT_EQ(sourceOf(b.root(), fresh.getGrEnablePort()), &en);
    EXPECT_EQ(sourceOf(b.root(), fresh.getGrTriggerPort()), &tr);
    // Confirms the premise of the test: the enable port really stands at another index than on the
    // old block, where it was 1.
    EXPECT_EQ(fresh.getGrEnablePort()->getIndex(), 2);
    EXPECT_EQ(VNSVKRObjectBase::Handle2Object(enableHandle), fresh.getGrEnablePort());
    EXPECT_FALSE(old.getGrEnablePort()->isConnected());
}

TEST_F(BlockSwapTest, TheStatePortMovesLikeAnOutputWithItsDialogHandle)
{
    auto& old = b.block(GROUND_BLOCK, u"Old", 0, 0);
    auto& fresh = b.block(GROUND_BLOCK, u"New", 0, 0);
    OutputPortCounts_tag counts;
    // One data and one state port make two outputs, with the state port last. That is why the
    // connections from index 1 below start at the state port.
    counts.numData = 1;
    counts.numState = 1;
    old.setGrNumOutputPorts(2, &counts);
    fresh.setGrNumOutputPorts(2, &counts);
    auto& s1 = sink(u"S1");
    auto& s2 = sink(u"S2");
    auto& s3 = sink(u"S3");
    b.connect(old, 0, s1, 0);
    b.connect(old, 1, s2, 0);
    b.connect(old, 1, s3, 0); // a branching line
    QBInterface dialog(nullptr);
    // The dialog node stands for an open signal properties dialog of the old port. Only its
    // address matters here: it must be found on the new port and be gone from the old one, so that
    // two ports do not claim one dialog.
    sp_SigPropDialogHandle(old.getGrStatePort(), &dialog);

    vnsvDiscardDiagnostic(ReferenceBlock::CloneBlockPortPropertiesAndUpdateConnections(&fresh, &old));

    EXPECT_EQ(destinationsOf(b.root(), fresh.getGrOutputPort(0)), std::vector<const VNBlock*>{&s1});
    EXPECT_EQ(destinationsOf(b.root(), fresh.getGrStatePort()), (std::vector<const VNBlock*>{&s2, &s3}));
    EXPECT_EQ(fresh.getGrStatePort()->getSigPropDialogHandle(), &dialog);
    EXPECT_EQ(old.getGrStatePort()->getSigPropDialogHandle(), nullptr);
    // Properties of both the data output and the state port; only the data output is updated after.
    EXPECT_EQ(contexts.engine.rec.count("copyPortProperties"), 2u);
    EXPECT_EQ(contexts.engine.rec.count("updatePortAfterSwap"), 1u);
}

TEST_F(BlockSwapTest, APortPropertyFailureEndsTheMoveAtOnce)
{
    auto& a = src(u"A");
    // Two outputs are needed here: with the first one failing, the second shows whether the move
    // goes on.
    auto& old = b.block(GROUND_BLOCK, u"Old", 1, 2);
    auto& fresh = b.block(GROUND_BLOCK, u"New", 1, 2);
    auto& s1 = sink(u"S1");
    auto& s2 = sink(u"S2");
    b.connect(a, 0, old, 0);
    b.connect(old, 0, s1, 0);
    b.connect(old, 1, s2, 0);
    // From here the engine answers the copying of port properties with an error. Inputs do not use
    // that call, so they are through before the failure.
    contexts.engine.rec.failWith("copyPortProperties", Vantric::General::InternalError("port"));

    vnsvDiagnosticImpl* d = ReferenceBlock::CloneBlockPortPropertiesAndUpdateConnections(&fresh, &old);

    // The engine's error reaches the caller as the single item of the returned diagnostic, neither
    // dropped nor wrapped in another message.
    ASSERT_EQ(vnsvGetNumItemsInDiagnostic(d), 1);
    EXPECT_EQ(d->items[0].identifier(), "Vantric:General:InternalError");
    vnsvDiscardDiagnostic(d);
    // The inputs moved before; the outputs stay with the old block, and nothing is announced.
    EXPECT_EQ(sourceOf(b.root(), fresh.getGrInputPort(0)), &a);
    EXPECT_EQ(destinationsOf(b.root(), old.getGrOutputPort(0)), std::vector<const VNBlock*>{&s1});
    EXPECT_EQ(destinationsOf(b.root(), old.getGrOutputPort(1)), std::vector<const VNBlock*>{&s2});
    // A loop that went on to the second output after the failure would make this 2.
    EXPECT_EQ(contexts.engine.rec.count("copyPortProperties"), 1u);
    EXPECT_TRUE(vntopo::HierEvents::lowLevelEvents()->replacements().empty());
    // The early return must close the connectivity transaction as well; one left open would show
    // here as a count above 0.
    EXPECT_EQ(ConnectivityTransaction::openCount(), 0);
}

TEST_F(BlockSwapTest, ConnectionPortsFollowTheirSideByBlockType)
{
    // One row for each type of new block. The old block has three left-side connection ports in
    // every row, so the result depends on the type and on the new block's own count.
    struct Case {
        InternalBlockTypeEnum newType;
        // Left-side ports the new block has before the move.
        int newLeft;
        int expectedLeft;     // the new block's left count afterwards
        int movedLines;       // left-side lines on the new block afterwards
        // Whether the new block ends up with the old left-side port information, {elec, elec,
        // mech}.
        bool infosCloned;
    };
    const Case cases[] = {
        {REFERENCE_BLOCK, 1, 3, 3, true},  // follows the old count and takes the port information
        {NAMED_BLOCK, 2, 2, 2, false},     // keeps its own count
        {GROUND_BLOCK, 1, 1, 1, false},    // left as it is; a port it lacks keeps its line on the old block
        {SUBSYSTEM_BLOCK, 2, 2, 2, false}, // the smaller count
    };
    for (const Case& c : cases) {
        // All rows share the same assertions, so the type number is added to a failure message to
        // tell which row it came from.
        SCOPED_TRACE(static_cast<int>(c.newType));
        // Each case has blocks of its own in the same graph.
        auto& old = b.block(GROUND_BLOCK, u"Old", 0, 0);
        old.setGrNumConnectionPorts(3, 0);
        // Index 0 is the left side, with one entry for each of the three ports. The last entry
        // differs from the others, so a shortened or reordered copy would not compare equal.
        old.GetOrCreateNewConnectionData().portInfos[0] = {u"elec", u"elec", u"mech"};
        auto& fresh = b.block(c.newType, u"New", 0, 0);
        fresh.setGrNumConnectionPorts(c.newLeft, 0);
        for (int i = 0; i < 3; ++i) {
            auto& peer = b.block(GROUND_BLOCK, u"P", 0, 0);
            // Each peer has a single port on the right side, side 1, so every line joins a right
            // port to a left port of the old block.
            peer.setGrNumConnectionPorts(0, 1);
            vnSegment* s = b.root().addSegment();
            // Lines at connection ports have no direction: alternate which end the old port is.
            if (i % 2 == 0) {
                SegmentSetSourcePort(s, old.getGrConnectionPort(0, i));
                SegmentSetDestPort(s, peer.getGrConnectionPort(1, 0), true);
            } else {
                SegmentSetSourcePort(s, peer.getGrConnectionPort(1, 0));
                SegmentSetDestPort(s, old.getGrConnectionPort(0, i), true);
            }
        }

        vnsvDiscardDiagnostic(ReferenceBlock::CloneBlockPortPropertiesAndUpdateConnections(&fresh, &old));

        EXPECT_EQ(fresh.getGrNumLeftConnectionPorts(), c.expectedLeft);
        int moved = 0;
        for (int i = 0; i < fresh.getGrNumLeftConnectionPorts(); ++i) {
            // Counts ports of the new block that have a line, whatever their index; the loop
            // further down checks which ones they were.
            moved += fresh.getGrConnectionPort(0, i)->isConnected() ? 1 : 0;
        }
        EXPECT_EQ(moved, c.movedLines);
        for (int i = 0; i < 3; ++i) {
            // Lines move from the lowest index up. With movedLines = 1, old port 0 is free while 1
            // and 2 keep their lines; with 3, all are free.
            EXPECT_EQ(old.getGrConnectionPort(0, i)->isConnected(), i >= c.movedLines) << i;
        }
        const auto* data = fresh.getGrConnectionData();
        const std::vector<std::u16string> oldInfos{u"elec", u"elec", u"mech"};
        // A block without connection data gives a null pointer, so that is tested before the port
        // information is read; null counts as not cloned.
        EXPECT_EQ(data != nullptr && data->portInfos[0] == oldInfos, c.infosCloned);
    }
}

// A block whose kind answers the scope-block query.
class ScopeBlock : public vntest::TestBlock {
public:
    using TestBlock::TestBlock;
    int unnamed51() const override { return 1; }
};

TEST_F(BlockSwapTest, DeleteCallbacksRunForScopeBlocksInsideSubsystemsFirst)
{
    auto ss = b.subsystem(u"S", 0, 0);
    // The inner block lies in the graph of subsystem S, so it can be reached from the root only by
    // entering the subsystem.
    b.adopt(std::make_unique<ScopeBlock>(GROUND_BLOCK), u"Inner", ss.graph);
    b.adopt(std::make_unique<ScopeBlock>(GROUND_BLOCK), u"Outer");
    // A plain test block does not answer the scope query with 1, so it must be absent from the
    // recorded callbacks.
    b.block(GROUND_BLOCK, u"Plain", 0, 0);

    ReferenceBlock::callDeleteCallbackOfScopeBlocks(&b.root());

    EXPECT_EQ(callsOf(contexts.engine.rec, "runDeleteCallback"),
              (std::vector<std::string>{"runDeleteCallback(Inner)", "runDeleteCallback(Outer)"}));
}

TEST_F(BlockSwapTest, TheNewBlockTakesTheHandleAndTheUserDataChildren)
{
    auto& old = b.block(GROUND_BLOCK, u"Old", 0, 0);
    auto& fresh = b.block(GROUND_BLOCK, u"New", 0, 0);
    // Both handles are kept, since the test expects a real exchange: each block ends with the
    // handle the other had.
    const double oldHandle = old.getHandle();
    const double newHandle = fresh.getHandle();
    old.setQBI(std::make_unique<QBInterface>(nullptr));
    // The parent takes ownership of the child and hands back a plain pointer, which the test keeps
    // to recognise the node later.
    QBInterface* userA = old.getQBI()->addBelow(std::make_unique<QBInterface>(nullptr));
    QBInterface* userB = old.getQBI()->addBelow(std::make_unique<QBInterface>(nullptr));
    fresh.setQBI(std::make_unique<QBInterface>(nullptr));
    QBInterface* fromCopy = fresh.getQBI()->addBelow(std::make_unique<QBInterface>(nullptr));
    // Keeping the address lets the test tell a node that changes hands from a copy of it.
    const QBInterface* oldNode = old.getQBI();
    old.setGrMask(std::make_unique<VNMaskInterface>(u"outer", std::vector<std::u16string>{u"k"}));
    fresh.setGrMask(std::make_unique<VNMaskInterface>(u"top", std::vector<std::u16string>{u"k"}));
    auto* freshMask = const_cast<VNMaskInterface*>(fresh.getGrMask());
    // The new block now has two mask levels, top over base, and the old block one. That makes the
    // three releases expected below: 2 + 1.
    freshMask->setBaseMask(std::make_unique<VNMaskInterface>(u"base", std::vector<std::u16string>{}));

    RBI::SwapBlockHandlesAndQBIs(&fresh, &old);

    EXPECT_EQ(fresh.getHandle(), oldHandle);
    EXPECT_EQ(old.getHandle(), newHandle);
    EXPECT_EQ(VNSVKRObjectBase::Handle2Object(oldHandle), &fresh);
    EXPECT_EQ(fresh.getQBI(), oldNode);
    std::vector<const QBInterface*> children;
    for (const QBInterface* c = fresh.getQBI()->getFirstDown(); c != nullptr; c = c->getRight()) {
        children.push_back(c);
    }
    // Order matters: the old block's children keep their places and the new block's own child is
    // appended after them.
    EXPECT_EQ(children, (std::vector<const QBInterface*>{userA, userB, fromCopy}));
    // The old block still has a node after the swap, or this call would have nothing to ask, but
    // no children are left below it.
    EXPECT_EQ(old.getQBI()->getFirstDown(), nullptr);
    // Both user-data objects are prepared; mask-parameter nodes are released for every mask level
    // of both blocks and registered again for the new block's.
    EXPECT_EQ(callsOf(contexts.engine.rec, "prepareUserData"),
              (std::vector<std::string>{"prepareUserData(New)", "prepareUserData(Old)"}));
    EXPECT_EQ(contexts.engine.rec.count("releaseMaskParamNodes"), 3u);
    // Both mask levels of the new block record the same text, so the doubled entry proves that two
    // levels were registered, not in which order.
    EXPECT_EQ(callsOf(contexts.engine.rec, "registerMaskParamNodes"),
              (std::vector<std::string>{"registerMaskParamNodes(New, 0, 16)", "registerMaskParamNodes(New, 0, 16)"}));
}

TEST_F(BlockSwapTest, WithoutUserDataOnlyTheHandlesAreSwapped)
{
    auto& old = b.block(GROUND_BLOCK, u"Old", 0, 0);
    auto& fresh = b.block(GROUND_BLOCK, u"New", 0, 0);
    const double oldHandle = old.getHandle();

    // Neither block was given a user-data node. The handles must still be exchanged, while the
    // user-data part is left out as a whole.
    RBI::SwapBlockHandlesAndQBIs(&fresh, &old);

    EXPECT_EQ(fresh.getHandle(), oldHandle);
    EXPECT_EQ(contexts.engine.rec.count("prepareUserData"), 0u);
}

TEST_F(BlockSwapTest, TransfersMoveLinkDataAndTheTopMask)
{
    auto& from = b.block(GROUND_BLOCK, u"From", 0, 0);
    auto& to = b.block(GROUND_BLOCK, u"To", 0, 0);
    VNRootBlockPlatformInfo::setGrLinkData(&from, {{u"Gain", {{"Gain", u"3"}}}});
    // The destination comes first and the source second, the same order as new before old in the
    // swap.
    RBI::TransferLinkData(&to, &from);
    ASSERT_EQ(VNRootBlockPlatformInfo::getGrNumLinkData(&to), 1);
    EXPECT_EQ(VNRootBlockPlatformInfo::getGrLinkData(&to)->blockName, u"Gain");
    // The data is moved and not copied: the source falls from 1 entry to 0, so the two blocks do
    // not both hold it.
    EXPECT_EQ(VNRootBlockPlatformInfo::getGrNumLinkData(&from), 0);

    auto top = std::make_unique<VNMaskInterface>(u"onLink", std::vector<std::u16string>{});
    // The source gets two levels, onLink over library, and the destination one level, copy.
    // Different mask types make it possible to follow each level.
    top->setBaseMask(std::make_unique<VNMaskInterface>(u"library", std::vector<std::u16string>{}));
    from.setGrMask(std::move(top));
    to.setGrMask(std::make_unique<VNMaskInterface>(u"copy", std::vector<std::u16string>{}));
    // Only the top level changes hands. The source goes from onLink over library to library alone,
    // and the destination from copy to onLink over copy.
    RBI::TransferAndApplyMask(&to, &from);
    ASSERT_NE(from.getGrMask(), nullptr);
    EXPECT_EQ(from.getGrMask()->getMaskType(), u"library");
    ASSERT_NE(to.getGrMask(), nullptr);
    EXPECT_EQ(to.getGrMask()->getMaskType(), u"onLink");
    // Applying the moved mask to its new block resets the promoted parameters exactly once.
    EXPECT_EQ(to.getGrMask()->getPromotedParameterResets(), 1);
    ASSERT_NE(to.getGrMask()->getBaseMask(), nullptr);
    EXPECT_EQ(to.getGrMask()->getBaseMask()->getMaskType(), u"copy");

    // Without a mask nothing changes.
    ReferenceBlock::ApplyTopMask(&to, nullptr);
    // A null mask means there is nothing to apply; it must not take the present mask off the
    // block.
    EXPECT_EQ(to.getGrMask()->getMaskType(), u"onLink");
    auto& bare = b.block(GROUND_BLOCK, u"Bare", 0, 0);
    // The same rule from the other side: a source that has no mask leaves the destination's two
    // levels in place.
    RBI::TransferAndApplyMask(&to, &bare);
    EXPECT_EQ(to.getGrMask()->getMaskType(), u"onLink");
}

TEST(QBInterfaceTreeTest, ChildrenMoveBetweenParentsAndGoWithTheirParent)
{
    // Only the difference matters: nodes held elsewhere may already be counted, so the number
    // before the scope is the baseline.
    const long before = QBInterface::liveReferences();
    {
        // The two roots live on the stack and own their children, so leaving the inner scope has
        // to free everything below them.
        QBInterface a(nullptr);
        QBInterface bNode(nullptr);
        QBInterface* c1 = a.addBelow(std::make_unique<QBInterface>(nullptr));
        QBInterface* c2 = a.addBelow(std::make_unique<QBInterface>(nullptr));
        EXPECT_EQ(a.getFirstDown(), c1);
        EXPECT_EQ(c1->getRight(), c2);
        EXPECT_EQ(c2->getRight(), nullptr);
        // The overload for a plain pointer moves a node that already has a parent: c1 leaves the
        // list of a, whose first child is now c2, and goes below bNode.
        bNode.addBelow(c1);
        EXPECT_EQ(a.getFirstDown(), c2);
        EXPECT_EQ(bNode.getFirstDown(), c1);
        EXPECT_EQ(c1->getUp(), &bNode);
        // A node cannot go below itself or its own child.
        c1->addBelow(&bNode);
        // Accepting that call would close a ring, with bNode above c1 and c1 above bNode. The
        // refusal shows in bNode still being without a parent.
        EXPECT_EQ(bNode.getUp(), nullptr);
        // A null child is answered with null and changes nothing.
        EXPECT_EQ(c1->addBelow(nullptr), nullptr);
    }
    // c1 went with bNode and c2 with a. A child forgotten by the move would leave the number above
    // the baseline.
    EXPECT_EQ(QBInterface::liveReferences(), before);
}

} // namespace

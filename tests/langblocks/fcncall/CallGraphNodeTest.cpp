// The code-generation call graph: nodes, their compiled record, the parent systems of function-call
// subsystems, the block-to-node lookups, first instances and the debug display. The recording engine
// context plays the compile engine: the tests make the nodes, append children, set indices, kinds,
// paths and instances as the engine would.

#include "langblocks/fcncall/VnCallGraphNode.hpp"
#include "langblocks/fcncall/VnFcnCallInitSig.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/VnSharedConstants.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneActSrcs.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/configset/BDConfigSetInfo.hpp"
#include "platform/blockdiagram/sfcn/SFcnRec.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/testing/CapturedOutput.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/fcncall/FcnCallTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Node = VnFcnCallMgr::VnCallGraphNode;
using FcnNode = VnFcnCallMgr::VnFcnCallCGNode;
using InitSig = VnFcnCallMgr::VnFcnCallInitSig;
using Subsystem = vntest::DiagramBuilder::Subsystem;
using ::testing::ElementsAre;

// Gives null for a block that is not a subsystem block. The callers use the result without a test,
// so pass only real subsystems.
SubsystemBlock* ssOf(const Subsystem& s)
{
    return dynamic_cast<SubsystemBlock*>(s.block);
}

// Builds call graphs by hand. A test adds subsystems and blocks, calls compile, creates the root
// node and then the nodes below it, and finally sets kinds, paths and instances on each node's
// info record before it asks its questions. The lookups from block to node read the map in
// ctx.engine, which rootNode and plainNode fill, so a node must be made before a query that has to
// find it.
class CallGraphTest : public lbtest::LangBlocksTest {
protected:
    vntest::ScopedEngineContexts ctx;
    // Owns every node. The vector may reallocate, but the nodes stay where they are, so the raw
    // pointers handed to the tests remain valid. Members are destroyed in reverse order, so nodes
    // go before the engine contexts.
    std::vector<std::unique_ptr<Node>> nodes;
    // Keeps the initiator records alive, since the function-call nodes are given plain pointers to
    // them.
    std::vector<std::unique_ptr<InitSig>> sigs;

    Subsystem atomic(const std::u16string& name, vnGraph* parent = nullptr)
    {
        Subsystem s = b.subsystem(name, 0, 0, parent);
        s.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
        return s;
    }

    // Compiles and hands every subsystem its compiled information, as the engine does.
    void compile(std::initializer_list<Subsystem> systems)
    {
        // Has to come first: the compiled information handed out below is taken from the compiled
        // diagram. Tests call this after adding their blocks and before making nodes.
        b.compile();
        for (const Subsystem& s : systems) {
            ssOf(s)->setCompInfo(b.diagram().getCompBD()->getCompInfoOfGraph(s.graph));
        }
    }

    // Makes a root node and registers it under the null block. A second call replaces the first in
    // the map, so lookups then find the newer root.
    Node* rootNode(int sysIdx = 0)
    {
        nodes.push_back(std::make_unique<Node>(&b.diagram()));
        Node* n = nodes.back().get();
        // The record behind info is set up here, so it must precede the write to sysIdx. The index
        // passed is the node's place in nodes: 0 for the first one made.
        n->initCompCallGraphNodeInfo(static_cast<int>(nodes.size()) - 1);
        n->info->sysIdx = sysIdx;
        ctx.engine.callGraphNodes[{nullptr, -1}] = n;
        return n;
    }

    // Makes a node for an ordinary subsystem. Tests pass -1 as sysIdx for a system that reuses
    // another one's code and has no index of its own.
    Node* plainNode(Node* parent, const Subsystem& s, int sysIdx)
    {
        nodes.push_back(std::make_unique<Node>(parent, s.block, -1));
        Node* n = nodes.back().get();
        // Passing the parent to the constructor does not replace this step; the child list is
        // filled separately, and its order is the order in which the children are displayed.
        parent->addChild(n);
        n->initCompCallGraphNodeInfo(static_cast<int>(nodes.size()) - 1);
        n->info->sysIdx = sysIdx;
        ctx.engine.callGraphNodes[{s.block, -1}] = n;
        return n;
    }

    // A function-call node whose initiators are the given blocks (the engine records them before it
    // fills the record).
    FcnNode* fcnNode(Node* parent, const Subsystem& s, const std::vector<VNBlock*>& callers, int sysIdx = 5)
    {
        // Held as a FcnNode first, because the vector stores base pointers and the function-call
        // methods would need a cast afterwards.
        auto made = std::make_unique<FcnNode>(parent, s.block, -1);
        FcnNode* n = made.get();
        nodes.push_back(std::move(made));
        for (VNBlock* caller : callers) {
            sigs.push_back(std::make_unique<InitSig>());
            sigs.back()->srcBlock = caller;
            // The order of the callers matters: it decides the order of the parent system list.
            n->addFcnCallInitSig(sigs.back().get());
        }
        // The call-graph parent starts out equal to the graphical parent. Tests that need the two
        // to differ set it again later.
        n->setCallGraphParent(parent);
        parent->addChild(n);
        // Unlike plainNode, this helper adds no entry to callGraphNodes, yet BlockToNodeLookups
        // shows that gcg_SubsystemNode finds the node from its block.
        n->initCompCallGraphNodeInfo(static_cast<int>(nodes.size()) - 1);
        n->info->sysIdx = sysIdx;
        return n;
    }
};

// ---- port groups and parent systems ----------------------------------------------------------------

TEST_F(CallGraphTest, PlainNodeCountsAsDrivenByTheDataPortGroup)
{
    Subsystem a = atomic(u"A");
    Subsystem f = b.subsystem(u"F", 0, 0);
    compile({a, f});
    Node* root = rootNode();
    Node* na = plainNode(root, a, 1);
    // Group index -1 means the data ports. A plain node reports that single entry whatever is
    // added to it.
    EXPECT_THAT(na->getDrvRootFcnCallPortGroupIdx(), ElementsAre(-1));
    EXPECT_FALSE(na->isDrivenByRootFcnCallPortGroup());
    na->addDrvRootFcnCallPortGroupIdx(3); // no effect on a plain node
    EXPECT_THAT(na->getDrvRootFcnCallPortGroupIdx(), ElementsAre(-1));

    FcnNode* nf = fcnNode(root, f, {});
    // A function-call node begins with no group at all, not even the data group.
    EXPECT_TRUE(nf->getDrvRootFcnCallPortGroupIdx().empty());
    EXPECT_FALSE(nf->isDrivenByRootFcnCallPortGroup());
    nf->addDrvRootFcnCallPortGroupIdx(-1);
    EXPECT_FALSE(nf->isDrivenByRootFcnCallPortGroup()); // only the data group
    // With an argument the question is about that one group, so -1 may be asked for; without one,
    // only groups other than -1 count.
    EXPECT_TRUE(nf->isDrivenByRootFcnCallPortGroup(-1));
    nf->addDrvRootFcnCallPortGroupIdx(2);
    nf->addDrvRootFcnCallPortGroupIdx(2);
    // Adding 2 twice leaves one entry, so -1, 2, 2 is kept as -1, 2.
    EXPECT_THAT(nf->getDrvRootFcnCallPortGroupIdx(), ElementsAre(-1, 2));
    EXPECT_TRUE(nf->isDrivenByRootFcnCallPortGroup());
    nf->clearDrvRootFcnCallPortGroupIdx();
    EXPECT_FALSE(nf->isDrivenByRootFcnCallPortGroup(2));
}

TEST_F(CallGraphTest, GroundOnlyCallersKeepCalledOnlyByGround)
{
    Subsystem a = atomic(u"A");
    Subsystem f1 = b.subsystem(u"F1", 0, 0);
    Subsystem f2 = b.subsystem(u"F2", 0, 0);
    VNBlock& g1 = b.block(GROUND_BLOCK, u"G1", 0, 1);
    // G2 sits inside A while G1 is at the root, so the test covers Ground callers in two different
    // systems.
    VNBlock& g2 = b.block(GROUND_BLOCK, u"G2", 0, 1, a.graph);
    VNBlock& gen = b.block(CONSTANT_BLOCK, u"Gen", 0, 1, a.graph);
    compile({a, f1, f2});
    Node* root = rootNode();
    // A needs a node before the function-call nodes are made, because two of the callers below lie
    // in it.
    plainNode(root, a, 1);

    FcnNode* groundOnly = fcnNode(root, f1, {&g1, &g2});
    EXPECT_TRUE(groundOnly->getCalledOnlyByGround());
    FcnNode* realCaller = fcnNode(root, f2, {&g1, &gen});
    // One caller of another block type is enough to lose the property, even next to a Ground
    // block.
    EXPECT_FALSE(realCaller->getCalledOnlyByGround());
    EXPECT_FALSE(rootNode()->getCalledOnlyByGround()); // plain nodes are never Ground-only
}

TEST_F(CallGraphTest, ParentSystemsAreDistinctInFirstCallerOrder)
{
    Subsystem a = atomic(u"A");
    Subsystem c = atomic(u"C");
    Subsystem f = b.subsystem(u"F", 0, 0);
    VNBlock& c1 = b.block(CONSTANT_BLOCK, u"C1", 0, 1, c.graph);
    VNBlock& a1 = b.block(CONSTANT_BLOCK, u"A1", 0, 1, a.graph);
    VNBlock& c2 = b.block(CONSTANT_BLOCK, u"C2", 0, 1, c.graph);
    compile({a, c, f});
    Node* root = rootNode();
    Node* na = plainNode(root, a, 1);
    Node* nc = plainNode(root, c, 2);
    // The callers lie in C, A and C again, so the expected list is C, A. C has the higher system
    // index, which shows that the list follows the callers and is not sorted by index.
    FcnNode* nf = fcnNode(root, f, {&c1, &a1, &c2});

    EXPECT_THAT(nf->getFcnParentSysList(), ElementsAre(nc, na));
    EXPECT_EQ(nf->info->numFcnParentSys, 2);
    EXPECT_EQ(nf->getFcnParentSys(0), nc);
    EXPECT_EQ(nf->getFcnParentSys(1), na);
    EXPECT_EQ(na->collectMark, 0); // the marks are cleared again
    EXPECT_EQ(nc->collectMark, 0);
    // Plain nodes: one parent system below the root, none for the root.
    EXPECT_EQ(na->info->numFcnParentSys, 1);
    // A plain node ignores the position asked for: 7 is far past its single entry and still gives
    // the root.
    EXPECT_EQ(na->getFcnParentSys(7), root);
    EXPECT_EQ(root->info->numFcnParentSys, 0);
}

TEST_F(CallGraphTest, CompiledRecordStartsWithItsInitialValues)
{
    Node* root = rootNode();
    const CompCGNodeInfo& r = *root->info;
    // An exact comparison of the whole flag word: 0x8B has bits 0, 1, 3 and 7 set, so any change
    // to the default flags shows up here.
    EXPECT_EQ(r.flags, 0x8BU);
    EXPECT_EQ(r.getSysKind(), XCG_SYS_UNDECIDED);
    EXPECT_EQ(r.instanceCount, 0);
    EXPECT_EQ(r.instances, nullptr);
    EXPECT_EQ(r.pathLength, 0);
    EXPECT_EQ(r.masksAbove, nullptr);
    EXPECT_EQ(r.masksToCaller, nullptr);
    EXPECT_EQ(r.hstructNode, nullptr);
    EXPECT_EQ(r.next, nullptr);
    EXPECT_THAT(r.engineIndices, ElementsAre(-1, -1, -1));
    // The root is the first node the fixture makes, so its index is 0.
    EXPECT_EQ(root->nodeIdx, 0);
}

// ---- instances ---------------------------------------------------------------------------------------

TEST_F(CallGraphTest, AddInstanceGrowsByOneAndKeepsEverythingWhenGrowthFails)
{
    Subsystem a1 = atomic(u"A1");
    Subsystem a2 = atomic(u"A2");
    Subsystem a3 = atomic(u"A3");
    compile({a1, a2, a3});
    Node* root = rootNode();
    Node* first = plainNode(root, a1, 1);
    // The two later systems get -1 because they are to be recorded as instances of the first.
    Node* second = plainNode(root, a2, -1);
    Node* third = plainNode(root, a3, -1);

    // A null result means success; on failure a diagnostic comes back, which the caller must
    // delete.
    EXPECT_EQ(first->addInstance(second), nullptr);
    // With 0 the very next growth fails.
    vn::fcncall::testing::failInstanceGrowthAfter(0);
    std::unique_ptr<vnsvDiagnosticImpl> failed(first->addInstance(third));
    // The hook is switched off before the first assertion, since an ASSERT that fails leaves the
    // test at once and would carry the forced failure into later tests.
    vn::fcncall::testing::failInstanceGrowthAfter(-1);
    ASSERT_NE(failed, nullptr);
    ASSERT_FALSE(failed->items.empty());
    EXPECT_EQ(failed->items.front().identifier(), "Vantric:General:OutOfMemory");
    // The instances recorded before the failure are still there.
    ASSERT_EQ(first->info->instanceCount, 1);
    EXPECT_EQ(first->info->getInstanceArray()[0], second);
    // The same append now succeeds and takes position 1, so the failed attempt left no gap behind.
    EXPECT_EQ(first->addInstance(third), nullptr);
    ASSERT_EQ(first->info->instanceCount, 2);
    EXPECT_EQ(first->info->getInstanceArray()[1], third);
}

TEST_F(CallGraphTest, FirstInstanceQueries)
{
    Subsystem a1 = atomic(u"A1");
    Subsystem a2 = atomic(u"A2");
    Subsystem other = atomic(u"Other");
    VNBlock& plain = b.block(CONSTANT_BLOCK, u"K", 0, 1);
    compile({a1, a2, other});
    Node* root = rootNode();
    Node* first = plainNode(root, a1, 1);
    Node* reuse = plainNode(root, a2, -1);
    plainNode(root, other, 3);
    // The link has two halves: the first instance lists the reuse here, and the next line makes
    // the reuse point back to it.
    ASSERT_EQ(first->addInstance(reuse), nullptr);
    reuse->info->setReusedInstanceOf(first, 1);

    EXPECT_EQ(GetFirstInstanceForSSBlock(a2.block), a1.block);
    // A first instance, and a system with no other instances, both answer with their own block.
    EXPECT_EQ(GetFirstInstanceForSSBlock(a1.block), a1.block);
    EXPECT_EQ(GetFirstInstanceForSSBlock(other.block), other.block);
    // A null block is accepted and counts as a first instance.
    EXPECT_TRUE(IsFirstInstanceSys(nullptr));
    EXPECT_TRUE(IsFirstInstanceSys(a1.block));
    EXPECT_FALSE(IsFirstInstanceSys(a2.block));
    EXPECT_TRUE(IsFirstInstanceSys(other.block));
    // The node's own index is -1, so the 1 comes from the first instance.
    EXPECT_EQ(reuse->getResolvedSysIdx(), 1);

    // Only subsystem blocks may be asked.
    EXPECT_EQ(fctest::firstId([&] { GetFirstInstanceForSSBlock(&plain); }), "Vantric:General:InternalError");
}

TEST_F(CallGraphTest, FirstInstanceBlockOfReusedSystemsOfDifferentSizesPrintsBothAndThrows)
{
    Subsystem a1 = atomic(u"A1");
    Subsystem a2 = atomic(u"A2");
    // Three blocks go into A1 and four into A2, so the two reused systems cannot be matched block
    // by block.
    for (const char16_t* name : {u"X", u"Y", u"Z"}) {
        b.block(CONSTANT_BLOCK, name, 0, 1, a1.graph);
    }
    // Ends up as S, the last block made in A2. Any block of A2 would do, since it is the sizes
    // that differ.
    VNBlock* inSecond = nullptr;
    for (const char16_t* name : {u"P", u"Q", u"R", u"S"}) {
        inSecond = &b.block(CONSTANT_BLOCK, name, 0, 1, a2.graph);
    }
    compile({a1, a2});
    // The ids appear in the printed short names, so different ids let the output show which system
    // each line belongs to.
    ssOf(a1)->setXCGid(1);
    ssOf(a2)->setXCGid(2);
    Node* root = rootNode();
    Node* first = plainNode(root, a1, 1);
    Node* reuse = plainNode(root, a2, -1);
    reuse->info->setReusedInstanceOf(first, 1);
    const auto& mine = reuse->compInfo->getBlocks();
    const auto& theirs = first->compInfo->getBlocks();
    // Confirms the premise first; with equal sizes the lookup would have no reason to throw.
    ASSERT_NE(mine.size(), theirs.size());

    // Must exist before the call below, as it collects what is printed while it is alive.
    vntest::CapturedOutput out;
    fctest::Raised r = fctest::raised([&] { gcg_FirstInstanceBlock(inSecond); });
    ASSERT_THAT(r.ids, ElementsAre("Vantric:General:InternalError"));
    const std::vector<std::string> lines = out.lines();
    // One line for each block of the asked system, a separator, then one line for each block of
    // the first instance. Counting from zero, the separator's index therefore equals the size of
    // the first group.
    ASSERT_EQ(lines.size(), mine.size() + theirs.size() + 1);
    EXPECT_EQ(lines[mine.size()], "------------------------------------------");
    // P belongs to A2, which has id 2, and X to A1, which has id 1, so both listings are really
    // there.
    EXPECT_THAT(out.text(), ::testing::HasSubstr("'<S2>/P {"));
    EXPECT_THAT(out.text(), ::testing::HasSubstr("'<S1>/X {"));
}

TEST_F(CallGraphTest, FirstInstanceBlockOfEqualSystemsIsTheBlockAtTheSameIndex)
{
    // One input and one output each, so that the port blocks can be compared further down.
    Subsystem a1 = b.subsystem(u"A1", 1, 1);
    Subsystem a2 = b.subsystem(u"A2", 1, 1);
    a1.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    a2.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    VNBlock& x1 = b.block(CONSTANT_BLOCK, u"X", 0, 1, a1.graph);
    VNBlock& x2 = b.block(CONSTANT_BLOCK, u"X", 0, 1, a2.graph);
    VNBlock& top = b.block(CONSTANT_BLOCK, u"Top", 0, 1);
    compile({a1, a2});
    Node* root = rootNode();
    Node* first = plainNode(root, a1, 1);
    Node* reuse = plainNode(root, a2, -1);
    reuse->info->setReusedInstanceOf(first, 1);
    // The match goes by position in the two block lists, which only makes sense when they have the
    // same length.
    ASSERT_EQ(reuse->compInfo->getBlocks().size(), first->compInfo->getBlocks().size());

    EXPECT_EQ(gcg_FirstInstanceBlock(&x2), &x1);
    EXPECT_EQ(gcg_FirstInstanceBlock(&x1), &x1); // a first instance answers itself
    // Top lies in no reused system and is returned unchanged.
    EXPECT_EQ(gcg_FirstInstanceBlock(&top), &top);
    // A port-mapped block answers the first instance's port block of the same number.
    a2.outport(0)->setBlockFlag(VN_BLK_FLAG_PORT_MAPPED, true);
    a2.inport(0)->setBlockFlag(VN_BLK_FLAG_PORT_MAPPED, true);
    EXPECT_EQ(gcg_FirstInstanceBlock(a2.outport(0)), a1.outport(0));
    EXPECT_EQ(gcg_FirstInstanceBlock(a2.inport(0)), a1.inport(0));
}

// ---- lookups -----------------------------------------------------------------------------------------

TEST_F(CallGraphTest, BlockToNodeLookups)
{
    Subsystem a = atomic(u"A");
    // V is virtual and gets no node, so a search that starts inside it has to go on to A.
    Subsystem v = b.subsystem(u"V", 0, 0, a.graph, true);
    Subsystem f = b.subsystem(u"F", 0, 0, a.graph);
    VNBlock& inVirtual = b.block(CONSTANT_BLOCK, u"InV", 0, 1, v.graph);
    VNBlock& atRoot = b.block(CONSTANT_BLOCK, u"AtRoot", 0, 1);
    compile({a, f});
    Node* root = rootNode();
    Node* na = plainNode(root, a, 1);
    FcnNode* nf = fcnNode(na, f, {});
    // F is drawn inside A but called from the root. With different parents, the two kinds of
    // lookup below must give different answers.
    nf->setCallGraphParent(root);

    // A null block stands for the diagram itself.
    EXPECT_EQ(gcg_SubsystemNode(nullptr, &b.diagram()), root);
    EXPECT_EQ(gcg_SubsystemNode(a.block, &b.diagram()), na);
    EXPECT_EQ(gcg_SubsystemNode(f.block, &b.diagram()), nf);
    EXPECT_EQ(gcg_GraphicalParentNode(&inVirtual), na); // through the virtual subsystem
    EXPECT_EQ(gcg_GraphicalParentNode(&atRoot), root);
    // Follows the drawing, so the result is A although the call-graph parent is the root.
    EXPECT_EQ(gcg_GraphicalParentNode(f.block), na);
    EXPECT_EQ(gcg_BlockParentNode(f.block), root); // a function-call subsystem: its call-graph parent
    EXPECT_EQ(gcg_BlockParentNode(&inVirtual), na);
    EXPECT_EQ(na->getParentSystemIdx(), 0);
    // Taken from the call-graph parent, the root with index 0, and not from A with index 1.
    EXPECT_EQ(nf->getParentSystemIdx(), 0);
    EXPECT_EQ(nf->getParentBlockSysIdx(), 1); // drawn inside A
    // The parent is the root, which has no instance number; -1 says so.
    EXPECT_EQ(na->getParentInstanceIdx(), -1);
    EXPECT_TRUE(root->isSystemNode());
    EXPECT_TRUE(na->isSystemNode());
    EXPECT_EQ(root->getOwnerName(), u"model");
    EXPECT_EQ(na->getOwnerName(), u"A");
}

TEST_F(CallGraphTest, NetPreprocessorConditionIsEmptyUntilSet)
{
    Subsystem a = atomic(u"A");
    compile({a});
    Node* root = rootNode();
    Node* na = plainNode(root, a, 1);
    EXPECT_EQ(na->getNetPreprocessorCondition(), "");
    na->setNetPreprocessorCondition("MODE == 2");
    EXPECT_EQ(na->getNetPreprocessorCondition(), "MODE == 2");
    // The condition set on the child is not passed up to its parent.
    EXPECT_EQ(root->getNetPreprocessorCondition(), "");
    EXPECT_FALSE(root->getHasLocalPreprocessorConditionOrDefaultVariant());
    EXPECT_FALSE(root->ignoredByEngine());
    // The count proves that the answer came from the node itself, without a call into the engine.
    EXPECT_EQ(ctx.engine.rec.count("isIgnoredByEngine"), 0U); // the root never asks
}

TEST_F(CallGraphTest, ShortNamesTurnLineFeedsIntoBlanks)
{
    Subsystem a = atomic(u"A");
    VNBlock& top = b.block(CONSTANT_BLOCK, u"two\nlines", 0, 1);
    VNBlock& inner = b.block(CONSTANT_BLOCK, u"In", 0, 1, a.graph);
    // Neither compile nor nodes are needed here: the short name is built from the enclosing graph,
    // the subsystem's id and the block name. Id 7 gives the prefix <S7>.
    ssOf(a)->setXCGid(7);
    EXPECT_STREQ(getXCGBlockShortName(&top), "<root>/two lines");
    EXPECT_STREQ(getXCGBlockShortName(&inner), "<S7>/In");
    // The name is far longer than the label that the node display allows, and it must come back
    // whole.
    const std::u16string longName(3000, u'n');
    VNBlock& wide = b.block(CONSTANT_BLOCK, longName, 0, 1);
    EXPECT_EQ(std::string(getXCGBlockShortName(&wide)), "<root>/" + std::string(3000, 'n'));
}

// ---- display -----------------------------------------------------------------------------------------

TEST_F(CallGraphTest, DisplayOfTheRootAndItsChildren)
{
    Subsystem a = atomic(u"A");
    compile({a});
    // The root keeps the undecided kind and an empty path, which print as U and as nothing.
    Node* root = rootNode(0);
    Node* na = plainNode(root, a, 1);
    na->info->setSysKind(XCG_SYS_FUNCTION);
    // A path prints as its numbers, each followed by a blank.
    na->info->setPath({0, 2});

    vntest::CapturedOutput out;
    // The call on the root also prints its children, each indented by one more blank, while the
    // label column is padded so that the bars line up.
    root->displayCallGraphNode(0);
    EXPECT_THAT(out.lines(), ElementsAre(" 'model'                  |  0 | -1 | -1 | U | ",
                                         "  'A'                     |  1 |  0 |  0 | F | 0 2 "));
}

TEST_F(CallGraphTest, DisplayCutsALongLabel)
{
    Subsystem a = atomic(std::u16string(200, u'x'));
    compile({a});
    Node* root = rootNode(0);
    Node* na = plainNode(root, a, 1);
    vntest::CapturedOutput out;
    // Called on the child itself at depth 0, so the label has a single leading blank.
    na->displayCallGraphNode(0);
    const std::string label = " '" + std::string(200, 'x');
    // The full label would be a blank, a quote and 200 letters. Cut to 111 characters it keeps 109
    // of the letters and loses the closing quote, and the other columns follow as usual.
    EXPECT_EQ(out.text(), label.substr(0, 111) + " |  1 |  0 |  0 | U | \n");
}

// ---- end to end --------------------------------------------------------------------------------------

// root -> A (reused twice as A1/A2) and a function-call subsystem F, called by a generator in A1 and
// by a Ground block at the root. The engine builds the graph; the queries and the display read it.
TEST_F(CallGraphTest, EndToEndReusedSystemAndFunctionCallSubsystem)
{
    Subsystem a1 = atomic(u"A1");
    Subsystem a2 = atomic(u"A2");
    Subsystem f = b.subsystem(u"F", 0, 0);
    // Both copies hold a block called Gen, so the first-instance lookup must tell them apart by
    // system and not by name.
    VNBlock& gen = b.block(CONSTANT_BLOCK, u"Gen", 0, 1, a1.graph);
    VNBlock& gen2 = b.block(CONSTANT_BLOCK, u"Gen", 0, 1, a2.graph);
    VNBlock& ground = b.block(GROUND_BLOCK, u"Ground", 0, 1);
    VNBlock& fBody = b.block(CONSTANT_BLOCK, u"Body", 0, 1, f.graph);
    compile({a1, a2, f});
    ssOf(a1)->setXCGid(1);
    // The two copies share id 1 because they share one generated system; F gets its own.
    ssOf(a2)->setXCGid(1);
    ssOf(f)->setXCGid(2);

    Node* root = rootNode(0);
    Node* n1 = plainNode(root, a1, 1);
    Node* n2 = plainNode(root, a2, -1);
    ASSERT_EQ(n1->addInstance(n2), nullptr);
    n2->info->setReusedInstanceOf(n1, 1);
    FcnNode* nf = fcnNode(root, f, {&gen, &ground}, 2);
    nf->setCallGraphParent(n1); // the engine places F below its first caller's system
    root->info->setPath({});
    n1->info->setPath({0});
    n2->info->setPath({1});
    // F's path starts with A1's path {0}, in line with the call-graph parent set above. The
    // hierarchy queries further down compare these paths, so the two have to agree.
    nf->info->setPath({0, 0});
    n1->info->setSysKind(XCG_SYS_REUSABLE_FUNCTION);
    n2->info->setSysKind(XCG_SYS_REUSABLE_FUNCTION);
    nf->info->setSysKind(XCG_SYS_FUNCTION);

    // Gen lies in A1 and Ground at the root, and Gen was named first.
    EXPECT_THAT(nf->getFcnParentSysList(), ElementsAre(n1, root));
    EXPECT_FALSE(nf->getCalledOnlyByGround());
    // Both initiators are counted, the Ground block included.
    EXPECT_EQ(nf->getNumFcnCallInitSigs(), 2);
    EXPECT_EQ(gcg_BlockParentNode(f.block), n1);
    EXPECT_EQ(gcg_GraphicalParentNode(&fBody), nf);
    EXPECT_EQ(gcg_FirstInstanceBlock(&gen2), &gen);
    EXPECT_EQ(GetFirstInstanceForSSBlock(a2.block), a1.block);
    EXPECT_EQ(n2->getParentSystemIdx(), 0);
    // The parent is now A1, whose system index is 1 and whose instance number is 0.
    EXPECT_EQ(nf->getParentSystemIdx(), 1);
    EXPECT_EQ(nf->getParentInstanceIdx(), 0);
    EXPECT_EQ(nf->getParentBlockSysIdx(), 0); // drawn at the root

    vntest::CapturedOutput out;
    root->displayCallGraphNode(0);
    // After the label come the system index, the parent's index, the instance number, the kind and
    // the path. A2 was made with -1 but prints 1, taken from A1. F is printed last because it was
    // added to the root's child list last, although its parent column shows A1.
    EXPECT_THAT(out.lines(), ElementsAre(" 'model'                  |  0 | -1 | -1 | U | ",
                                         "  'A1'                    |  1 |  0 |  0 | R | 0 ",
                                         "  'A2'                    |  1 |  0 |  1 | R | 1 ",
                                         "  'F'                     |  2 |  1 |  0 | F | 0 0 "));

    // The code generator's hierarchy queries on the same graph.
    EXPECT_EQ(nf->getHStructCGNode(), n1) << "F's data lives in the reusable function that calls it";
    // F is a function in its own right, so the search for a composite system or a scope ends at F
    // itself.
    EXPECT_EQ(nf->getCompositeSystem(), nf);
    EXPECT_EQ(nf->getLocalScopeOwner(), nf);
    EXPECT_TRUE(nf->getPathToReusedHstructCrossesNoArgFcnBound()) << "a function below a reusable function";
    EXPECT_FALSE(n2->getPathToReusedHstructCrossesNoArgFcnBound());
    // A1's path {0} is a prefix of F's {0, 0}; A2's path {1} is not.
    EXPECT_TRUE(nf->isChildOfNode(n1));
    EXPECT_FALSE(nf->isChildOfNode(n2));
    EXPECT_FALSE(n2->isOrHasInstanceInsideForEachSS());
    Node* reusable = nullptr;
    Node* others = nullptr;
    // Sorts the descendants into two lists chained through info->next, and returns the two heads.
    // Both copies of the reused system match, and F, a plain function, lands in the other list.
    root->separateChildrenByType(XCG_SYS_REUSABLE_FUNCTION, &reusable, &others);
    ASSERT_EQ(reusable, n1);
    EXPECT_EQ(n1->info->next, n2);
    EXPECT_EQ(n2->info->next, nullptr);
    EXPECT_EQ(others, nf);
    for (const auto& sig : sigs) {
        sig->cacheGrBlockInfo(); // neither initiator lies in a chart
        EXPECT_EQ(sig->grBlock, sig->srcBlock);
    }
}

} // namespace

namespace {

// ---- hierarchy queries and traversals --------------------------------------------------------------

class CallGraphHierarchyTest : public CallGraphTest {
protected:
    // R with children A (kind 1) and B (kind 0); B with child C (kind 1).
    struct Tree {
        Node* r;
        Node* a;
        Node* bNode;
        Node* c;
    };
    // The paths mirror the tree: {} for the root, {0} and {1} for its children, {1, 0} for C.
    // System indices run from 0 to 3, so an answer can be told from its number.
    Tree tree()
    {
        Subsystem a = atomic(u"A");
        Subsystem bs = atomic(u"B");
        Subsystem c = atomic(u"C", bs.graph);
        compile({a, bs, c});
        // The nodes below need their parent to exist, so they are filled in one by one from the
        // top.
        Tree t{rootNode(0), nullptr, nullptr, nullptr};
        t.a = plainNode(t.r, a, 1);
        t.bNode = plainNode(t.r, bs, 2);
        t.c = plainNode(t.bNode, c, 3);
        t.a->info->setSysKind(XCG_SYS_FUNCTION);
        t.bNode->info->setSysKind(XCG_SYS_INLINE);
        t.c->info->setSysKind(XCG_SYS_FUNCTION);
        t.r->info->setPath({});
        t.a->info->setPath({0});
        t.bNode->info->setPath({1});
        t.c->info->setPath({1, 0});
        return t;
    }
};

TEST_F(CallGraphHierarchyTest, ChildOfNodeComparesPathPrefixes)
{
    Tree t = tree();
    // Equal paths count, so a node is a child of itself.
    EXPECT_TRUE(t.c->isChildOfNode(t.c));
    EXPECT_TRUE(t.c->isChildOfNode(t.r));
    EXPECT_TRUE(t.c->isChildOfNode(t.bNode));
    // C's path {1, 0} does not begin with A's {0}, even though both contain a 0.
    EXPECT_FALSE(t.c->isChildOfNode(t.a));
    // The longer path {1, 0} cannot be a prefix of {1}.
    EXPECT_FALSE(t.bNode->isChildOfNode(t.c));
}

TEST_F(CallGraphHierarchyTest, SeparateChildrenByTypeThreadsBothListsOnce)
{
    Tree t = tree();
    Node* match = nullptr;
    Node* other = nullptr;
    t.r->separateChildrenByType(XCG_SYS_FUNCTION, &match, &other);
    ASSERT_EQ(match, t.a);
    // C is a grandchild, yet it follows A in the same list: the walk covers the whole tree and not
    // just the direct children. The root itself is in neither list.
    EXPECT_EQ(t.a->info->next, t.c);
    EXPECT_EQ(t.c->info->next, nullptr);
    ASSERT_EQ(other, t.bNode);
    EXPECT_EQ(t.bNode->info->next, nullptr);
    // The visited marks stay: a second walk finds nothing.
    Node* match2 = nullptr;
    Node* other2 = nullptr;
    t.r->separateChildrenByType(XCG_SYS_FUNCTION, &match2, &other2);
    EXPECT_EQ(match2, nullptr);
    EXPECT_EQ(other2, nullptr);
}

TEST_F(CallGraphHierarchyTest, RootedHereStatesResetAndParentThreading)
{
    Tree t = tree();
    t.r->computeNodesRootedHere();
    for (Node* n : {t.r, t.a, t.bNode, t.c}) {
        EXPECT_TRUE(n->info->testFlag(CompCGNodeInfo::FLAG_ROOTED_HERE));
    }
    t.c->info->statesResetValue = 5;
    t.c->info->statesResetFlag = 1;
    // The argument picks the subtree to reset. C lies below B, so its values, made nonzero just
    // above, are cleared.
    t.r->resetSubsysStatesReset(t.bNode);
    EXPECT_EQ(t.c->info->statesResetValue, 0U);
    EXPECT_EQ(t.c->info->statesResetFlag, 0);

    // The tail is the last node of the list so far; the call appends to it and moves it on.
    Node* tail = t.c;
    t.c->updateNextPtrInPathToCommonParents(t.r, &tail, true);
    // The walk goes from C to its parent B and stops at the root.
    EXPECT_EQ(t.c->info->next, t.bNode);
    EXPECT_EQ(t.bNode->info->next, nullptr); // the stop node is not threaded when walking up
    EXPECT_EQ(tail, t.bNode);
}

TEST_F(CallGraphHierarchyTest, MasksAboveAndBetweenCallers)
{
    Tree t = tree();
    VNBlock& m1 = b.block(CONSTANT_BLOCK, u"M1", 0, 1);
    VNBlock& m2 = b.block(CONSTANT_BLOCK, u"M2", 0, 1);
    EXPECT_FALSE(t.r->isMaskAboveNode(&m1)); // the root has none
    // Nine additions in all: M1 once, then M2 eight times.
    for (int i = 0; i < 9; ++i) { // past the first growth
        ASSERT_EQ(t.c->addMaskBlkAboveCGNode(i == 0 ? &m1 : &m2), nullptr);
    }
    EXPECT_EQ(t.c->info->masksAboveCapacity, 16);
    EXPECT_TRUE(t.c->isMaskAboveNode(&m1));
    EXPECT_FALSE(t.bNode->isMaskAboveNode(&m1)); // B's only parent system is the root
    // M2 is now above both C and its caller B, while M1 is above C alone. Only a mask that the
    // caller lacks counts as lying between the two.
    ASSERT_EQ(t.bNode->addMaskBlkAboveCGNode(&m2), nullptr);

    // Works from the given node downwards and reads the masks recorded so far, so those must be
    // added first.
    ASSERT_EQ(t.r->recCacheMasksBetweenCGNodeAndCallers(), nullptr);
    EXPECT_TRUE(t.c->isMaskBetweenCalledBlkAndCaller(0, &m1)); // B is not under M1
    EXPECT_FALSE(t.c->isMaskBetweenCalledBlkAndCaller(0, &m2)); // B is under M2 as well
    EXPECT_TRUE(t.c->info->testFlag(CompCGNodeInfo::FLAG_MASKS_CACHED));

    t.r->recCleanupCGMaskInfoAndCanPrms();
    EXPECT_EQ(t.c->info->masksAbove, nullptr);
    EXPECT_EQ(t.c->info->masksToCaller, nullptr);
    EXPECT_FALSE(t.c->info->testFlag(CompCGNodeInfo::FLAG_MASKS_CACHED));
    // One call for each of the four nodes, which shows that the cleanup reached the whole tree.
    EXPECT_EQ(ctx.engine.rec.count("releaseCanonicalParams"), 4U);
}

TEST_F(CallGraphHierarchyTest, HStructNodeAndChildSubsystems)
{
    Tree t = tree();
    t.a->info->setSysKind(XCG_SYS_REUSABLE_FUNCTION);
    EXPECT_EQ(t.a->getHStructCGNode(), t.a);
    // No reusable function lies above C, so the search ends at the root.
    EXPECT_EQ(t.c->getHStructCGNode(), t.r);
    EXPECT_EQ(t.c->info->hstructNode, t.r); // cached
    std::vector<VNBlock*> out;
    t.r->addChildSubsys(out);
    // C comes before its parent B. A is missing from the list now that it is a reusable function
    // and keeps its own structure.
    EXPECT_THAT(out, ElementsAre(t.c->block, t.bNode->block));
    t.r->addChildSubsys(out); // once per node
    EXPECT_EQ(out.size(), 2U);
}

} // namespace

namespace {

TEST_F(CallGraphHierarchyTest, ModuleRootsAndVariantOwners)
{
    Tree t = tree();
    EXPECT_TRUE(t.r->isModuleRoot());
    EXPECT_TRUE(t.a->isModuleRoot()); // not inline
    EXPECT_FALSE(t.bNode->isModuleRoot());
    // B is inline and therefore passes the question to its parent; C is a function and answers
    // itself.
    EXPECT_EQ(t.bNode->getParentModuleRootNode(), t.r);
    EXPECT_EQ(t.c->getParentModuleRootNode(), t.c);
    EXPECT_EQ(t.c->getPreprocessorVariantOwner(), nullptr);
    // The engine now says yes for B alone. C finds B as the owner on the way up, and B becomes a
    // module root although it is still inline.
    ctx.engine.rec.answerWith("hasLocalPreprocessorConditionOrDefaultVariant",
                              [&](const vntest::RecordedCall& c) { return c.arg<const VNBlock*>(0) == t.bNode->block; });
    EXPECT_EQ(t.c->getPreprocessorVariantOwner(), t.bNode);
    EXPECT_TRUE(t.bNode->isScopedSystem());
    EXPECT_TRUE(t.bNode->isModuleRoot());
    EXPECT_FALSE(t.r->isScopedSystem());
    EXPECT_FALSE(t.c->isForEach());
    EXPECT_FALSE(t.c->getHasCondExecParent());
}

} // namespace

namespace {

// ---- composite systems, scopes, boundaries ----------------------------------------------------------

class CallGraphScopeTest : public CallGraphHierarchyTest {
protected:
    // An S-Function block with an instance record carrying the options.
    struct SFcn {
        SimStruct_tag simStruct;
        vnSFcnInfo info;
        SFcnRec rec;
    };
    // Each block is handed the address of a record in here, so the records are allocated one by
    // one and do not move when the vector grows.
    std::vector<std::unique_ptr<SFcn>> sfcns;
    VNBlock& sfunction(const std::u16string& name, std::uint32_t options, vnGraph* graph = nullptr)
    {
        VNBlock& block = b.block(SFUNCTION_BLOCK, name, 0, 1, graph);
        sfcns.push_back(std::make_unique<SFcn>());
        SFcn& s = *sfcns.back();
        s.simStruct.options = options;
        // The options are reached from the block through the record, its info and the SimStruct,
        // so both links have to be set before the block gets the record.
        s.info.simStruct = &s.simStruct;
        s.rec.info = &s.info;
        block.setSFcnInfo(&s.rec);
        return block;
    }
    // A function-call subsystem (one input: its function-call port) as compilation marks it.
    Subsystem called(const std::u16string& name, vnGraph* parent = nullptr)
    {
        Subsystem s = b.subsystem(name, 1, 0, parent);
        // Without this mark the single input would look like an ordinary data port, as those of
        // Two do in the first test below.
        s.block->setCompIsFcnCallDestination(true);
        return s;
    }
    // Records a caller for port 0, where subsystems made by called have their function-call port.
    // Tests use it after compile, and each call adds a caller to those already there.
    static void callFrom(const Subsystem& f, VNBlock& caller)
    {
        f.block->getCompilerData()->addActSrc(0, VneActSrc(&caller, 0, 0, 1, 0, 1));
    }
};

TEST_F(CallGraphScopeTest, CallerTestFindsTheFunctionCallPortAndRejectsCallsFromOwnCode)
{
    Subsystem one = called(u"One");
    Subsystem two = b.subsystem(u"Two", 2, 0);
    Subsystem trig = b.subsystem(u"Trig", 2, 0);
    b.addControlPort(trig, CONTROLPORT_TRIGGER);
    VNBlock& plainCaller = b.block(CONSTANT_BLOCK, u"Gen", 0, 1);
    VNBlock& ownCode = sfunction(u"Own", SS_OPTION_CALLS_FROM_OWN_CODE);
    VNBlock& other = sfunction(u"Other", SS_OPTION_EXPLICIT_FCNCALL_CONTROL);
    compile({one, two, trig});
    EXPECT_EQ(Node::fcnCallPortOf(one.block), 0);
    EXPECT_EQ(Node::fcnCallPortOf(two.block), -1); // two data ports, none of function-call kind
    // The two data inputs take 0 and 1, so the trigger port comes next as 2.
    EXPECT_EQ(Node::fcnCallPortOf(trig.block), 2);
    EXPECT_EQ(Node::fcnCallPortOf(nullptr), -1);

    EXPECT_TRUE(Node::passesCallerTest(one.block)); // no callers yet
    callFrom(one, plainCaller);
    callFrom(one, other);
    EXPECT_TRUE(Node::passesCallerTest(one.block));
    callFrom(one, ownCode);
    // One caller of this kind is enough to fail, although the two recorded before it are accepted.
    EXPECT_FALSE(Node::passesCallerTest(one.block));
}

TEST_F(CallGraphScopeTest, CompositeSystemOfAnInlineSubsystemBelowAFunctionIsCached)
{
    Subsystem fn = atomic(u"Fn");
    Subsystem in1 = atomic(u"In1", fn.graph);
    Subsystem in2 = atomic(u"In2", in1.graph);
    Subsystem f = called(u"F", fn.graph);
    VNBlock& ownCode = sfunction(u"Own", SS_OPTION_CALLS_FROM_OWN_CODE, fn.graph);
    compile({fn, in1, in2, f});
    Node* r = rootNode();
    Node* nFn = plainNode(r, fn, 1);
    // In1 and In2 are made inline below the function Fn, so a search from In2 has two steps to
    // climb.
    Node* n1 = plainNode(nFn, in1, 2);
    Node* n2 = plainNode(n1, in2, 3);
    FcnNode* nf = fcnNode(nFn, f, {});
    nFn->info->setSysKind(XCG_SYS_FUNCTION);
    n1->info->setSysKind(XCG_SYS_INLINE);
    n2->info->setSysKind(XCG_SYS_INLINE);
    nf->info->setSysKind(XCG_SYS_INLINE);

    EXPECT_TRUE(r->isComposite());
    EXPECT_TRUE(nFn->isComposite());
    EXPECT_FALSE(n1->isComposite());
    EXPECT_TRUE(nf->isComposite()); // an inlined function-call subsystem that passes the caller test
    EXPECT_EQ(n2->getCompositeSystem(), nFn);
    EXPECT_EQ(n2->info->compositeSystem, nFn);
    EXPECT_EQ(n1->info->compositeSystem, nFn); // every node of the walk keeps it
    // Fn would no longer qualify, so the unchanged answer on the next line can only come from what
    // was kept.
    nFn->info->setSysKind(XCG_SYS_INLINE);
    EXPECT_EQ(n2->getCompositeSystem(), nFn) << "a second query reads the cache";

    // F has not been asked for its composite system yet and holds no kept answer, which is why the
    // new caller still has an effect.
    callFrom(f, ownCode);
    EXPECT_FALSE(nf->isComposite());
    EXPECT_EQ(nf->getCompositeSystem(), nFn) << "the function-call parent's cached answer";
}

TEST_F(CallGraphScopeTest, LocalScopeOwnerAndScopeBreakingCallers)
{
    Subsystem outer = atomic(u"Outer");
    Subsystem inner = atomic(u"Inner", outer.graph);
    Subsystem f = called(u"F", outer.graph);
    VNBlock& flagged = b.block(CONSTANT_BLOCK, u"Flagged", 0, 1, outer.graph);
    VNBlock& ownCode = sfunction(u"Own", SS_OPTION_CALLS_FROM_OWN_CODE | SS_OPTION_OWN_CODE_CALLS_KEEP_SCOPE_ON_RESET,
                                 outer.graph);
    compile({outer, inner, f});
    Node* r = rootNode();
    Node* nOuter = plainNode(r, outer, 1);
    Node* nInner = plainNode(nOuter, inner, 2);
    FcnNode* nf = fcnNode(nOuter, f, {});
    for (Node* n : {nOuter, nInner, static_cast<Node*>(nf)}) {
        n->info->setSysKind(XCG_SYS_INLINE);
    }
    // Clears the kept owner on all four nodes first; otherwise a changed setting would not be seen
    // by the next question.
    auto ask = [&](Node* n) {
        for (Node* each : {r, nOuter, nInner, static_cast<Node*>(nf)}) {
            each->info->localScopeOwner = nullptr; // the engine asks once; the test asks again
        }
        return n->getLocalScopeOwner();
    };

    EXPECT_EQ(nInner->getLocalScopeOwner(), r);
    EXPECT_EQ(nInner->info->localScopeOwner, r);
    ctx.engine.rec.answerWith("isLocalScopeSystem",
                              [&](const vntest::RecordedCall& c) { return c.arg<const VNBlock*>(0) == outer.block; });
    EXPECT_EQ(nInner->getLocalScopeOwner(), r) << "cached";
    // Same question, but with the kept answers cleared, so the engine's yes for Outer takes
    // effect.
    EXPECT_EQ(ask(nInner), nOuter);

    EXPECT_EQ(ask(nf), nf); // no caller breaks the scope
    flagged.setBlockFlag(VN_BLK_FLAG_CALL_LEAVES_SCOPE_DEFERRED, true);
    callFrom(f, flagged);
    EXPECT_EQ(ask(nf), nOuter);
    bdCompInfo* holder = b.diagram().getCompBD()->getCompInfoOfGraph(outer.graph);
    // The flag is added to those already set, so the system's other flags survive.
    holder->setSystemFlags(holder->getSystemFlags() | VN_SYS_FLAG_CALLS_STAY_IN_SCOPE);
    EXPECT_EQ(ask(nf), nf) << "the caller's system keeps calls in scope";

    callFrom(f, ownCode);
    // The flag on the caller's system does not help against a call from own code, so F loses its
    // scope again and Outer owns it.
    EXPECT_EQ(ask(nf), nOuter);
    // Works together with the second option given to the S-Function: calls from own code then keep
    // the scope.
    ssOf(f)->setStatesResetSetting(1);
    EXPECT_EQ(ask(nf), nf) << "kept in scope while the called system resets its states";
}

TEST_F(CallGraphScopeTest, InputsLocalOfChildNodeOnTheWayUp)
{
    Subsystem fn = atomic(u"Fn");
    Subsystem in = atomic(u"In", fn.graph);
    Subsystem f = called(u"F", in.graph);
    compile({fn, in, f});
    Node* r = rootNode();
    Node* nFn = plainNode(r, fn, 1);
    Node* nIn = plainNode(nFn, in, 2);
    FcnNode* nf = fcnNode(nIn, f, {});
    nFn->info->setSysKind(XCG_SYS_FUNCTION);
    nIn->info->setSysKind(XCG_SYS_INLINE);
    nf->info->setSysKind(XCG_SYS_INLINE);

    EXPECT_TRUE(nIn->areInputsLocalOfChildNode(nIn));
    // In is inline, so nothing on the way to Fn stops the search.
    EXPECT_TRUE(nIn->areInputsLocalOfChildNode(nFn));
    // Reaching the root means passing Fn, a function, and that needs the engine to call its inputs
    // local.
    EXPECT_FALSE(nIn->areInputsLocalOfChildNode(r)) << "a function whose inputs are not local";
    ctx.engine.rec.answerWith("areFunctionInputsLocal", [](const vntest::RecordedCall&) { return true; });
    EXPECT_TRUE(nIn->areInputsLocalOfChildNode(r));
    EXPECT_FALSE(nIn->areInputsLocalOfChildNode(nf)) << "the root is passed without meeting it";
    // The engine now answers yes for functions, but that does not let a function-call subsystem
    // through.
    EXPECT_FALSE(nf->areInputsLocalOfChildNode(nFn)) << "a function-call subsystem that passes the caller test";
    nFn->info->setSysKind(XCG_SYS_UNDECIDED);
    // A kind that is still undecided also stops the climb, whatever the engine says about function
    // inputs.
    EXPECT_FALSE(nIn->areInputsLocalOfChildNode(r));
}

TEST_F(CallGraphScopeTest, NoArgumentBoundaryBelowAReusableFunctionWhateverTheSettings)
{
    Subsystem reusable = atomic(u"R");
    Subsystem fn = atomic(u"Fn", reusable.graph);
    Subsystem in = atomic(u"In", fn.graph);
    Subsystem top = atomic(u"Top");
    compile({reusable, fn, in, top});
    Node* r = rootNode();
    Node* nR = plainNode(r, reusable, 1);
    Node* nFn = plainNode(nR, fn, 2);
    Node* nIn = plainNode(nFn, in, 3);
    Node* nTop = plainNode(r, top, 4);
    nR->info->setSysKind(XCG_SYS_REUSABLE_FUNCTION);
    nFn->info->setSysKind(XCG_SYS_FUNCTION);
    nIn->info->setSysKind(XCG_SYS_INLINE);
    nTop->info->setSysKind(XCG_SYS_FUNCTION);

    // Below a reusable function the result is the same for both settings; only Top, which has
    // nothing but the root above it, follows the setting.
    for (bool noArgs : {false, true}) {
        ctx.engine.rec.answerWith("generatesNoArgumentFunctions", [noArgs](const vntest::RecordedCall&) { return noArgs; });
        EXPECT_TRUE(nFn->getPathToReusedHstructCrossesNoArgFcnBound()) << noArgs;
        EXPECT_TRUE(nIn->getPathToReusedHstructCrossesNoArgFcnBound()) << "through its parent system";
        EXPECT_FALSE(nR->getPathToReusedHstructCrossesNoArgFcnBound()); // other kinds
        EXPECT_EQ(nTop->getPathToReusedHstructCrossesNoArgFcnBound(), noArgs) << "up to the root";
    }
    // The loop ended with the setting on, and the root still reports no boundary.
    EXPECT_FALSE(r->getPathToReusedHstructCrossesNoArgFcnBound());

    // Switched off again so that the result below is due to the packaging setting alone.
    ctx.engine.rec.answerWith("generatesNoArgumentFunctions", [](const vntest::RecordedCall&) { return false; });
    b.diagram().setCodeInterfacePackaging(2); // multi-instance code
    EXPECT_TRUE(nTop->getPathToReusedHstructCrossesNoArgFcnBound());
    // The packaging value stays as it is, so this shows that class generation outweighs it.
    BDConfigSetInfo::getCodeGenComponent(b.diagram()).cppClassGenMode = true;
    EXPECT_FALSE(nTop->getPathToReusedHstructCrossesNoArgFcnBound()) << "class code keeps its arguments";
}

// An atomic subsystem with a For Each block in its iterator slot.
Subsystem forEachIn(vntest::DiagramBuilder& b, const std::u16string& name, vnGraph* parent = nullptr)
{
    Subsystem ss = b.subsystem(name, 0, 0, parent);
    ss.block->setGrPrmValue(SubsystemBlock::PRM_TREAT_AS_ATOMIC_UNIT, "on");
    b.add(FOREACH_BLOCK, u"For Each", 0, 0, ss.graph);
    // Relies on the For Each block being the last one added to the graph.
    ss.graph->setControlPortBlock(GRAPH_SLOT_ITERATOR, ss.graph->getBlocks().back());
    return ss;
}

TEST_F(CallGraphScopeTest, OutputUpdateBoundaryInsideAForEachSubsystem)
{
    Subsystem fe = forEachIn(b, u"FE");
    Subsystem in = atomic(u"In", fe.graph);
    Subsystem deep = atomic(u"Deep", in.graph);
    Subsystem outside = atomic(u"Outside");
    compile({fe, in, deep, outside});
    Node* r = rootNode();
    Node* nFe = plainNode(r, fe, 1);
    Node* nIn = plainNode(nFe, in, 2);
    Node* nDeep = plainNode(nIn, deep, 3);
    Node* nOut = plainNode(r, outside, 4);
    // With all of them inline, only the For Each subsystem can stop the search before the root.
    for (Node* n : {nFe, nIn, nDeep, nOut}) {
        n->info->setSysKind(XCG_SYS_INLINE);
    }
    EXPECT_EQ(nDeep->getOutputUpdateBoundary(), nFe) << "the For Each subsystem bounds its iterations";
    // The composite system search is not stopped by the For Each subsystem and goes on to the
    // root, unlike the boundary above.
    EXPECT_EQ(nDeep->getCompositeSystem(), r);
    nIn->info->setSysKind(XCG_SYS_FUNCTION);
    // The nearer function wins over the For Each subsystem. The earlier answer was not kept, so
    // the changed kind counts at once.
    EXPECT_EQ(nDeep->getOutputUpdateBoundary(), nIn);
    EXPECT_EQ(nOut->getOutputUpdateBoundary(), r) << "outside every For Each subsystem: the composite system";
    EXPECT_EQ(r->getOutputUpdateBoundary(), r);
    EXPECT_TRUE(nFe->isForEach());
    EXPECT_FALSE(nIn->isForEach());
}

TEST_F(CallGraphScopeTest, InstanceInsideAForEachSubsystem)
{
    Subsystem fe = forEachIn(b, u"FE");
    Subsystem first = atomic(u"A1");
    Subsystem second = atomic(u"A2", fe.graph);
    Subsystem alone = atomic(u"Alone");
    compile({fe, first, second, alone});
    Node* r = rootNode();
    Node* nFe = plainNode(r, fe, 1);
    Node* n1 = plainNode(r, first, 2);
    Node* n2 = plainNode(nFe, second, -1);
    Node* nAlone = plainNode(r, alone, 3);
    // Asked before the instances are linked: A1 itself lies at the root, so nothing is found yet.
    EXPECT_FALSE(n1->isOrHasInstanceInsideForEachSS());
    ASSERT_EQ(n1->addInstance(n2), nullptr);
    n2->info->setReusedInstanceOf(n1, 1);
    EXPECT_TRUE(n1->isOrHasInstanceInsideForEachSS()) << "its second instance lies in the For Each subsystem";
    // A2 has no list of instances itself; it goes to A1, whose list includes it.
    EXPECT_TRUE(n2->isOrHasInstanceInsideForEachSS()) << "asked through the first instance";
    EXPECT_FALSE(nAlone->isOrHasInstanceInsideForEachSS());
    EXPECT_FALSE(r->isOrHasInstanceInsideForEachSS());
}

} // namespace

/*
 * Draws small block diagrams in memory, compiles them and checks what compiling leaves behind:
 * source and destination regions, direct connections, system and block lists, sample rates,
 * execution records and hook calls. A test builds its own DiagramBuilder, adds blocks, joins their
 * ports and compiles before it reads compiled data, because that data belongs to the compiled
 * diagram and is rebuilt by the next compile. The helpers turn blocks and regions into names such
 * as "B:0", so that one comparison covers both the members of a list and their order.
 */
#include "platform/blockdiagram/blockcore/BlockSamplingInfo.hpp"
#include "platform/blockdiagram/blockcore/RootPortBlockQueries.hpp"
#include "platform/blockdiagram/blockcore/VNExecBD.hpp"
#include "platform/blockdiagram/blockcore/VNExecBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerDataMem.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vngg.hpp"
#include "platform/blockdiagram/sampletime/SampleTime.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "platform/testing/DiagramBuilder.hpp"
#include "platform/testing/RecordingVNContext.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using vntest::DiagramBuilder;

namespace {

// A null block becomes the text "null", so a missing block shows up in a failed comparison instead
// of crashing the test.
std::string name(const VNBlock* b)
{
    return b == nullptr ? "null" : fl::i18n::to_string(b->getName());
}

// "B:0" per region, in order.
template <class Regions>
std::vector<std::string> regions(const Regions* list)
{
    // A null list and an empty one both give no names; a test that has to tell them apart must
    // look at the pointer itself.
    std::vector<std::string> out;
    if (list != nullptr) {
        for (const auto& r : *list) {
            out.push_back(name(r.getBlock()) + ":" + std::to_string(r.getPort()));
        }
    }
    return out;
}

// The block must have compiler data, since the pointer is used unchecked. A virtual subsystem
// block has none after a compile, so it cannot be passed here.
std::vector<std::string> direct(const VNBlock& b, int outPort)
{
    std::vector<std::string> out;
    for (const VneBlockPort& d : b.getCompilerData()->getDsts(outPort)) {
        out.push_back(name(d.block) + ":" + std::to_string(d.port));
    }
    return out;
}

using Names = std::vector<std::string>;

} // namespace

TEST(DiagramBuilder, AChainCompilesToItsSourcesAndDestinations)
{
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& B = b.block(GROUND_BLOCK, u"B", 1, 1);
    auto& C = b.block(GROUND_BLOCK, u"C", 1, 0);
    b.connect(A, 0, B, 0);
    b.connect(B, 0, C, 0);
    // The false selects the output side: the width of 4 shows up below as A's compiled output
    // width and as the width of the region B reads.
    b.setWidth(A, false, 0, 4);
    VNCompBD& compiled = b.compile();

    // Stops the test on null, because front() is called through this same pointer further down.
    ASSERT_NE(vneGetActSrcs(&B, 0), nullptr);
    EXPECT_EQ(regions(vneGetActSrcs(&B, 0)), (Names{"A:0"}));
    EXPECT_EQ(regions(vneGetActDsts(&A, 0)), (Names{"B:0"}));
    EXPECT_EQ(direct(A, 0), (Names{"B:0"}));
    EXPECT_EQ(B.getCompilerData()->getSrc(0), (VneBlockPort{&A, 0}));
    EXPECT_EQ(C.getCompilerData()->getSrc(0), (VneBlockPort{&B, 0}));
    EXPECT_EQ(A.getCompilerData()->getSrc(0), VneBlockPort{}); // no such port: nothing
    EXPECT_TRUE(vneGetActDstsIter(&C, 0).size() == 0);

    const VneActSrc& fromA = vneGetActSrcs(&B, 0)->front();
    EXPECT_EQ(fromA.getWidth(), 4);
    EXPECT_TRUE(fromA.doesRegionMapFullyToPort());
    EXPECT_EQ(A.getCompOutputPortWidth(0), 4);
    // No width was set for B, so it keeps the default of 1; A's width of 4 does not spread along
    // the line.
    EXPECT_EQ(B.getCompOutputPortWidth(0), 1);

    // Compiled records start unset; the compiled block list is the graph's order.
    EXPECT_EQ(B.getCompInputPortDataType(0), -1);
    EXPECT_EQ(B.getCompInputPortComplexSignal(0), -1);
    ASSERT_EQ(compiled.getCompilerDataMem().getNumBlocks(), 3);
    EXPECT_EQ(compiled.getCompilerDataMem().getBlockList()[0], &A);
    EXPECT_EQ(&compiled, b.diagram().getCompBD());
}

TEST(DiagramBuilder, AFanOutListsItsDestinationsInDrawingOrder)
{
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& B = b.block(GROUND_BLOCK, u"B", 1, 0);
    auto& C = b.block(GROUND_BLOCK, u"C", 2, 0);
    // C is joined before B, and at its port 1, so the expected order can come neither from the
    // order of creation nor from the port numbers.
    b.connect(A, 0, C, 1);
    b.connect(A, 0, B, 0);
    b.compile();
    EXPECT_EQ(direct(A, 0), (Names{"C:1", "B:0"}));
    EXPECT_EQ(regions(vneGetActDsts(&A, 0)), (Names{"C:1", "B:0"}));
    Names walked;
    // The iterator itself turns false at the end of the list, so the loop needs no separate end
    // iterator.
    for (VneActDstsConstIterator it = vneGetActDstsIter(&A, 0); it; ++it) {
        walked.push_back(name(it->getBlock()));
    }
    EXPECT_EQ(walked, (Names{"C", "B"}));
    EXPECT_EQ(regions(vneGetActSrcs(&C, 0)), Names{}); // unconnected
}

TEST(DiagramBuilder, ADiamondThroughAVirtualBlockResolvesToTheRealEnds)
{
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& V = b.block(GOTO_BLOCK, u"V", 1, 1);
    // Set before the compile so that the region walks go through V to B and C. The direct
    // connections still stop at V:0.
    V.setBlockFlag(VNBlock::BLK_FLAG_VIRTUAL, true);
    auto& B = b.block(GROUND_BLOCK, u"B", 1, 1);
    auto& C = b.block(GROUND_BLOCK, u"C", 1, 1);
    auto& D = b.block(GROUND_BLOCK, u"D", 2, 0);
    b.connect(A, 0, V, 0);
    b.connect(V, 0, B, 0);
    b.connect(V, 0, C, 0);
    b.connect(B, 0, D, 0);
    b.connect(C, 0, D, 1);
    b.setLevel(D, 2);
    b.compile();
    EXPECT_EQ(direct(A, 0), (Names{"V:0"}));
    EXPECT_EQ(regions(vneGetActDsts(&A, 0)), (Names{"B:0", "C:0"}));
    // The bounded walk also passes V, which is virtual but no subsystem. In the nested subsystem
    // test below it stops at the virtual Outer block.
    EXPECT_EQ(regions(vneGetBoundedDsts(&A, 0)), (Names{"B:0", "C:0"}));
    EXPECT_EQ(regions(vneGetActSrcs(&C, 0)), (Names{"A:0"}));
    // D's second input leads back to C and no further, because C is not virtual, although C itself
    // reads from A across V.
    EXPECT_EQ(regions(vneGetActSrcs(&D, 1)), (Names{"C:0"}));
    EXPECT_EQ(D.getCompilerData()->getLevel(), 2);
    EXPECT_EQ(A.getCompilerData()->getLevel(), 0);
}

TEST(DiagramBuilder, ActiveConnectionsCrossVirtualSubsystemsAndBoundedOnesStayInTheGraph)
{
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto outer = b.subsystem(u"Outer", 1, 1, nullptr, true);
    auto inner = b.subsystem(u"Inner", 1, 1, outer.graph, false);
    auto& G = b.block(GROUND_BLOCK, u"G", 1, 1, inner.graph);
    auto& Z = b.block(GROUND_BLOCK, u"Z", 1, 0);
    // The six lines form one path: A into Outer, on into Inner, through G, then out of Inner and
    // out of Outer to Z. Each line stays within one graph; the step between graphs is the pairing
    // of a subsystem's port with the port block of the same index inside.
    b.connect(A, 0, *outer.block, 0);
    b.connect(*outer.inport(0), 0, *inner.block, 0);
    b.connect(*inner.inport(0), 0, G, 0);
    b.connect(G, 0, *inner.outport(0), 0);
    b.connect(*inner.block, 0, *outer.outport(0), 0);
    b.connect(*outer.block, 0, Z, 0);
    VNCompBD& compiled = b.compile();

    // Through the virtual outer subsystem to the non-virtual inner one, and back out.
    EXPECT_EQ(regions(vneGetActDsts(&A, 0)), (Names{"Inner:0"}));
    // Walking back from Z enters Outer through its output, reaches its Outport block and follows
    // that block's line to Inner, which is not virtual and so ends the walk.
    EXPECT_EQ(regions(vneGetActSrcs(&Z, 0)), (Names{"Inner:0"}));
    EXPECT_EQ(regions(vneGetActSrcs(inner.block, 0)), (Names{"A:0"}));
    // Bounded: the subsystem and port blocks end the walk.
    EXPECT_EQ(regions(vneGetBoundedDsts(&A, 0)), (Names{"Outer:0"}));
    // G's bounded source is the Inport block beside it in the graph, not Inner's input or the
    // distant A.
    EXPECT_EQ(regions(vneGetBoundedSrcs(&G, 0)), (Names{"In1:0"}));
    EXPECT_EQ(regions(vneGetBoundedDsts(inner.inport(0), 0)), (Names{"G:0"}));
    // Direct connections are the lines of each graph.
    EXPECT_EQ(direct(*inner.inport(0), 0), (Names{"G:0"}));
    EXPECT_EQ(G.getCompilerData()->getSrc(0), (VneBlockPort{inner.inport(0), 0}));

    // Depth-first block list and the system list, root first; the virtual subsystem and its port
    // blocks are in neither.
    Names order;
    for (VNBlock* blk : compiled.getCompilerDataMem().blocks()) {
        order.push_back(name(blk));
    }
    // Inner's contents follow it at once, ahead of Z. The port blocks precede G, which was added
    // after they existed.
    EXPECT_EQ(order, (Names{"A", "Inner", "In1", "Out1", "G", "Z"}));
    Names systems;
    vnSysIterator it(compiled.getDescSysList());
    // next() answers null after the last entry, which ends the loop.
    while (const vnSysEntry* e = it.next()) {
        systems.push_back(name(e->block));
        EXPECT_EQ(e->block->getOwnedGraph(), e->graph);
        EXPECT_FALSE(e->flagged);
    }
    // The root system carries the diagram's name, which is "model" here because the builder was
    // given no other.
    EXPECT_EQ(systems, (Names{"model", "Inner"}));
    EXPECT_EQ(compiled.getDescSysList().at(0).graph, &b.root());

    // Paths, port maps, root-port queries.
    EXPECT_EQ(G.getFullPath(false), u"model/Outer/Inner/G");
    EXPECT_EQ(inner.graph->getPortMap().nInports(), 1);
    EXPECT_EQ(inner.graph->getParentGraph(), outer.graph);
    EXPECT_EQ(inner.graph->GraphGetType(), 1);
    EXPECT_EQ(b.root().GraphGetType(), 0);
    EXPECT_EQ(static_cast<const vnGraph*>(inner.graph)->getRootGraph(), &b.root());
    EXPECT_TRUE(outer.block->testBlockFlag(VNBlock::BLK_FLAG_VIRTUAL));
    EXPECT_TRUE(outer.inport(0)->isVirtual());
    EXPECT_FALSE(IS_ROOT_INPORT_BLOCK(inner.inport(0), 0));
    EXPECT_EQ(vngg::blocksOf(outer.graph, 1, vngg::onlySubsystemBlock), (std::vector<VNBlock*>{inner.block}));
    EXPECT_EQ(vngg::graphicalBlocksOf(outer.graph, 1, vngg::onlySubsystemBlock), (std::vector<VNBlock*>{inner.block}));
    EXPECT_EQ(vngg::graphicalBlocksOf(outer.graph, 1), vngg::blocksOf(outer.graph, 1));
}

TEST(DiagramBuilder, ControlPortsFillTheGraphsSlotsAndFollowTheDataPorts)
{
    DiagramBuilder b;
    auto ss = b.subsystem(u"S", 2, 1);
    VNBlock& trigger = b.addControlPort(ss, CONTROLPORT_TRIGGER);
    VNBlock& enable = b.addControlPort(ss, CONTROLPORT_ENABLE, 1);
    EXPECT_EQ(ss.graph->getControlPortBlock(GRAPH_SLOT_TRIGGER), &trigger);
    EXPECT_EQ(ss.controlPort(CONTROLPORT_ENABLE), &enable);
    EXPECT_EQ(ss.graph->getNumControlPortBlocks(), 2);
    // Two data ports plus the trigger and the enable port make four inputs; the data count on the
    // next line leaves out the control ports.
    EXPECT_EQ(ss.block->getGrNumInputPorts(), 4);
    EXPECT_EQ(ss.block->getGrNumDataInputPorts(), 2);
    // Enable was added after trigger and still comes first: behind data ports 0 and 1, enable
    // takes index 2 and trigger index 3.
    EXPECT_EQ(ss.block->getGrEnablePort()->getIndex(), 2);
    EXPECT_EQ(ss.block->getGrTriggerPort()->getIndex(), 3);
    EXPECT_EQ(vntest::subsystemInportBlock(ss.block, 1), ss.inport(1));
    EXPECT_EQ(vntest::subsystemInportBlock(ss.block, 2), &enable);
    EXPECT_EQ(vntest::subsystemInportBlock(ss.block, 3), &trigger);
    EXPECT_EQ(vntest::subsystemOutportBlock(ss.block, 0), ss.outport(0));
    // The subsystem has one output, so index 1 has no block and the answer is null, not an
    // exception.
    EXPECT_EQ(vntest::subsystemOutportBlock(ss.block, 1), nullptr);
    // The trigger slot of this graph is already filled, and a graph takes one trigger port block.
    EXPECT_THROW(b.addControlPort(ss, CONTROLPORT_TRIGGER), std::logic_error);
}

TEST(DiagramBuilder, RecompilingStartsAfreshAndRefusesBadLines)
{
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& B = b.block(GROUND_BLOCK, u"B", 1, 0);
    b.connect(A, 0, B, 0);
    b.compile();
    // Marks the compiled record with a value that a fresh one does not have. Reading -1 after the
    // next compile shows that the record was made anew.
    B.setCompInputPortDataType(0, 6);
    EXPECT_THROW(b.connect(A, 0, B, 0), std::logic_error); // the input has a line
    // Both ends are wrong here, as A has a single output and B's input is taken. The bad index is
    // what gets reported.
    EXPECT_THROW(b.connect(A, 1, B, 0), std::out_of_range);
    auto ss = b.subsystem(u"S", 1, 0);
    EXPECT_THROW(b.connect(A, 0, *ss.inport(0), 0), std::out_of_range); // Inports have no input
    b.compile();
    EXPECT_EQ(B.getCompInputPortDataType(0), -1);
    // The refused calls left no trace: B:0 is listed once, from the one line that was accepted.
    EXPECT_EQ(regions(vneGetActDsts(&A, 0)), (Names{"B:0"}));
    // The four blocks are A, B, S and the Inport block inside S.
    EXPECT_EQ(b.diagram().getCompBD()->getCompilerDataMem().getNumBlocks(), 4);

    // Removing the compiled diagram leaves no block pointing at it.
    b.diagram().setCompBD(nullptr);
    EXPECT_EQ(A.getCompilerData(), nullptr);
    // With no compiled diagram the lookup answers null, so callers have to test the pointer before
    // they use the list.
    EXPECT_EQ(vneGetActSrcs(&B, 0), nullptr);
}

namespace {

using vnexec::execspec::sampletime::SampleTime;

Names systemNames(const VNCompBD& compiled)
{
    Names systems;
    vnSysIterator it(compiled.getDescSysList());
    while (const vnSysEntry* e = it.next()) {
        systems.push_back(name(e->block));
    }
    return systems;
}

Names blockNames(const std::vector<VNBlock*>& blocks)
{
    Names names;
    for (const VNBlock* blk : blocks) {
        names.push_back(name(blk));
    }
    return names;
}

// The bare pointer leaves ownership where it is. Tests compare these addresses, so equality means
// that two blocks share one SampleTime object, not just equal periods.
const SampleTime* rateOf(const VNBlock& b)
{
    return BlockSamplingInfo::getBlockRate(&b, 0).get();
}

} // namespace

TEST(DiagramBuilder, AVirtualSubsystemJoinsTheSystemAroundIt)
{
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto V = b.subsystem(u"V", 1, 1, nullptr, true);
    auto& G = b.block(GROUND_BLOCK, u"G", 1, 1, V.graph);
    auto& Z = b.block(GROUND_BLOCK, u"Z", 1, 0);
    b.connect(A, 0, *V.block, 0);
    b.connect(*V.inport(0), 0, G, 0);
    b.connect(G, 0, *V.outport(0), 0);
    b.connect(*V.block, 0, Z, 0);
    // A is the one block here with a rate of its own, so a rate found on G or Z must have come
    // along the lines.
    A.setPreCompBlockRateSpec(0.1, 0.0);
    VNCompBD& compiled = b.compile();

    EXPECT_EQ(systemNames(compiled), (Names{"model"}));
    EXPECT_EQ(blockNames(compiled.getCompilerDataMem().blocks()), (Names{"A", "G", "Z"}));
    // The direct connections of the compiled blocks pass the virtual subsystem's ports.
    EXPECT_EQ(direct(A, 0), (Names{"G:0"}));
    EXPECT_EQ(G.getCompilerData()->getSrc(0), (VneBlockPort{&A, 0}));
    EXPECT_EQ(direct(G, 0), (Names{"Z:0"}));
    EXPECT_EQ(Z.getCompilerData()->getSrc(0), (VneBlockPort{&G, 0}));
    // The virtual block has no compiler data of its own, while its graph, checked next, answers
    // with the root's system record. The blocks inside V therefore count as members of the root
    // system.
    EXPECT_EQ(V.block->getCompilerData(), nullptr);
    EXPECT_EQ(V.graph->getCompInfo(), compiled.getRootCompInfo());

    // G and Z inherit A's rate along the lines; the ports carry it too.
    ASSERT_NE(rateOf(A), nullptr);
    EXPECT_EQ(rateOf(A)->getKind(), SampleTime::PERIODIC);
    // Exact comparison of doubles holds because the period should come back just as it was given,
    // with no arithmetic in between.
    EXPECT_EQ(rateOf(A)->getPeriod(), 0.1);
    EXPECT_EQ(rateOf(G), rateOf(A));
    EXPECT_EQ(rateOf(Z), rateOf(A));
    EXPECT_EQ(BlockSamplingInfo::getInputPortRate(&Z, 0).get(), rateOf(A));
    EXPECT_EQ(BlockSamplingInfo::getOutputPortRate(&A, 0).get(), rateOf(A));

    // One system: every compiled block has its record in the main list under key 0.
    for (VNBlock* x : std::vector<VNBlock*>{&A, &G, &Z}) {
        EXPECT_EQ(x->getCompOwnerSystemKey(), 0u) << name(x);
        EXPECT_EQ(x->getCompOwnerSystem(), compiled.getRootCompInfo()) << name(x);
        EXPECT_EQ(x->getCompOwnerSystem()->getBlock(), &b.rootSubsystem()) << name(x);
        const vnSimBlock_tag* record = b.executionDiagram().vnuGetSimBlockForBlock(x);
        ASSERT_NE(record, nullptr) << name(x);
        EXPECT_EQ(record->block, x);
    }
    EXPECT_EQ(b.executionDiagram().getMainList().size(), 3u);
    // Partitions belong to systems below the root. V is virtual and forms no system, so there are
    // none, and the three records sit in the main list.
    EXPECT_EQ(b.executionDiagram().getNumPartitions(), 0);
    EXPECT_EQ(compiled.getRootCompInfo()->getNumDescendantSubsystems(), 0);
}

TEST(DiagramBuilder, NonVirtualSubsystemsAreSystemsWithTheirOwnRecordsAndPartitions)
{
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto S = b.subsystem(u"S", 1, 1);
    auto T = b.subsystem(u"T", 1, 1, S.graph);
    auto& G = b.block(GROUND_BLOCK, u"G", 1, 1, T.graph);
    auto& Z = b.block(GROUND_BLOCK, u"Z", 1, 0);
    b.connect(A, 0, *S.block, 0);
    b.connect(*S.inport(0), 0, *T.block, 0);
    b.connect(*T.inport(0), 0, G, 0);
    b.connect(G, 0, *T.outport(0), 0);
    b.connect(*T.block, 0, *S.outport(0), 0);
    b.connect(*S.block, 0, Z, 0);
    A.setPreCompBlockRateSpec(0.5, 0.25);
    VNCompBD& compiled = b.compile();

    EXPECT_EQ(systemNames(compiled), (Names{"model", "S", "T"}));
    const bdCompInfo* top = compiled.getRootCompInfo();
    // The system list was just found to be model, S, T, so index 1 is S and index 2 is T.
    const bdCompInfo* s = compiled.getDescSysList().at(1).compInfo;
    const bdCompInfo* t = compiled.getDescSysList().at(2).compInfo;
    ASSERT_TRUE(top != nullptr && s != nullptr && t != nullptr);
    EXPECT_TRUE(top->isRoot());
    EXPECT_EQ(s->getOwner(), top);
    EXPECT_EQ(t->getOwner(), s);
    EXPECT_EQ(t->getBlock(), T.block);
    // Descendants are counted at every depth: the root has S and T, S has T alone, and T has none.
    EXPECT_EQ(top->getNumDescendantSubsystems(), 2);
    EXPECT_EQ(s->getNumDescendantSubsystems(), 1);
    EXPECT_EQ(t->getNumDescendantSubsystems(), 0);
    // A subsystem block is listed with the system around it and its contents with its own system,
    // so S appears here while T and G do not.
    EXPECT_EQ(blockNames(top->getBlocks()), (Names{"A", "S", "Z"}));
    EXPECT_EQ(blockNames(s->getBlocks()), (Names{"In1", "Out1", "T"}));
    EXPECT_EQ(blockNames(t->getBlocks()), (Names{"In1", "Out1", "G"}));
    EXPECT_EQ(T.graph->getCompInfo(), t);
    EXPECT_EQ(G.getCompOwnerSystem()->getBlock(), T.block);
    // T's own block is owned by S, although the blocks inside T are owned by T.
    EXPECT_EQ(T.block->getCompOwnerSystem()->getBlock(), S.block);

    // A system's blocks are found in its partition, under its key.
    const VNExecBD& exec = b.executionDiagram();
    // A system below the root uses the address of its bdCompInfo as key, while the root uses 0.
    // The key changes with the record, so it must not be kept across a compile.
    const std::uintptr_t keyOfT = reinterpret_cast<std::uintptr_t>(t);
    EXPECT_EQ(G.getCompOwnerSystemKey(), keyOfT);
    // The index is the position in T's block list: In1 is 0, Out1 is 1 and G is 2.
    EXPECT_EQ(G.getCompSimBlockIndex(), 2);
    EXPECT_EQ(exec.getSystemPartition(keyOfT), 1);
    EXPECT_EQ(exec.getSystemPartition(reinterpret_cast<std::uintptr_t>(s)), 0);
    // This covers blocks of all three systems, so each lookup has to use the block's own system
    // key as well as its index. An index alone would be ambiguous, since numbering starts again in
    // each system.
    for (VNBlock* x : compiled.getCompilerDataMem().blocks()) {
        const vnSimBlock_tag* record = exec.vnuGetSimBlockForBlock(x);
        ASSERT_NE(record, nullptr) << name(x);
        EXPECT_EQ(record->block, x) << name(x);
    }
    ASSERT_EQ(exec.getNumSystemExecInfos(), 3);
    // The root holds slot 0 and has no partition, hence -1. S and T follow in slots 1 and 2 with
    // partitions 0 and 1, so a slot number is not a partition number.
    EXPECT_EQ(exec.getSystemExecInfo(0)->partition, -1);
    EXPECT_EQ(exec.getSystemExecInfo(2)->block, T.block);
    EXPECT_EQ(exec.getSystemExecInfo(2)->compInfo, t);
    EXPECT_EQ(exec.getSystemExecInfo(3), nullptr);

    // The rate goes in through both Inports and out through both Outports.
    const std::vector<VNBlock*> reached = {S.block, S.inport(0), T.block,      T.inport(0),
                                           &G,      T.outport(0), S.outport(0), &Z};
    // A alone was given a rate, so finding the same object on each of these blocks shows that it
    // crossed both subsystem boundaries inwards and outwards.
    for (VNBlock* x : reached) {
        EXPECT_EQ(rateOf(*x), rateOf(A)) << name(x);
    }
    EXPECT_EQ(BlockSamplingInfo::getOutputPortRate(S.block, 0).get(), rateOf(A));
}

TEST(DiagramBuilder, RatesComeFromTheBlocksAndFollowTheLinesBothWays)
{
    struct EventSource : vntest::TestBlock {
        using TestBlock::TestBlock;
        // A copy has to be an EventSource too, or it would lose the rate registered by the
        // override below.
        VNBlock* Clone() const override { return new EventSource(*this); }
        // The block supplies its rate from its own code, in place of the setPreCompBlockRateSpec
        // call that the other tests use.
        void initSampleTimes() override { registerBlockRate(createModelWideEventRate(9, u"Reset")); }
    };
    DiagramBuilder b;
    auto& E = b.adopt(std::make_unique<EventSource>(CONSTANT_BLOCK), u"E");
    // adopt takes no port counts, so the output has to be made here, before the connect call below
    // refers to port 0.
    E.setGrNumOutputPorts(1);
    auto& F = b.block(GROUND_BLOCK, u"F", 1, 0);
    auto& B = b.block(CONSTANT_BLOCK, u"B", 0, 1); // inherited: takes its destination's rate
    auto& C = b.block(GROUND_BLOCK, u"C", 1, 0);
    auto& L = b.block(GROUND_BLOCK, u"L", 0, 0); // nothing to take a rate from
    b.connect(E, 0, F, 0);
    b.connect(B, 0, C, 0);
    // An infinite period is read back as the CONSTANT kind. B has no rate of its own and takes
    // this one against the direction of the line.
    C.setPreCompBlockRateSpec(std::numeric_limits<double>::infinity(), 0.0);
    b.compile();

    ASSERT_NE(rateOf(F), nullptr);
    EXPECT_EQ(rateOf(F), rateOf(E));
    EXPECT_EQ(rateOf(F)->getKind(), SampleTime::MODEL_WIDE_EVENT);
    EXPECT_EQ(rateOf(F)->toString(), "Reset");
    EXPECT_EQ(rateOf(B), rateOf(C));
    EXPECT_EQ(rateOf(B)->getKind(), SampleTime::CONSTANT);
    EXPECT_EQ(rateOf(L)->getKind(), SampleTime::INHERITED);
}

TEST(DiagramBuilder, FactoriesMakeTheBlocksOfTheirTypesAndATestBlockOtherwise)
{
    // Keeps the request it was built from, so the test can see what the builder asked for. The
    // type also serves as a mark that a factory was used.
    struct Made : vntest::TestBlock {
        explicit Made(const vntest::BlockRequest& r) : TestBlock(r.type, r.context), request(r) {}
        VNBlock* Clone() const override { return new Made(*this); }
        vntest::BlockRequest request;
    };
    vntest::BlockFactories factories;
    for (InternalBlockTypeEnum type : {SUBSYSTEM_BLOCK, INPORT_BLOCK, OUTPORT_BLOCK, TRIGGERPORT_BLOCK}) {
        factories.set(type, [](const vntest::BlockRequest& r) { return std::make_unique<Made>(r); });
    }
    factories.set(GROUND_BLOCK, [](const vntest::BlockRequest&) { return std::unique_ptr<VNBlock>(); });
    // The factories are handed over at construction because the root subsystem is itself made
    // through one, as the checks below show.
    DiagramBuilder b(u"m", factories);

    // The cast gives null for a block of another type as well as for a null pointer, so a null
    // result means "not made by the factory" only when the block exists.
    auto made = [](const VNBlock* x) { return dynamic_cast<const Made*>(x); };
    ASSERT_NE(made(&b.rootSubsystem()), nullptr);
    EXPECT_TRUE(made(&b.rootSubsystem())->request.isRootSubsystem);

    auto ss = b.subsystem(u"S", 2, 1);
    ASSERT_NE(made(ss.block), nullptr);
    // The graph in the request is the one that will hold the block, not the one the new subsystem
    // owns.
    EXPECT_EQ(made(ss.block)->request.graph, &b.root());
    EXPECT_EQ(made(ss.block)->request.context, &b.blockContext());
    EXPECT_EQ(ss.graph, ss.block->getOwnedGraph());
    EXPECT_EQ(ss.block->getGrNumInputPorts(), 2);
    for (int i = 0; i < 2; ++i) {
        const Made* in = made(ss.inport(i));
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(in->getName(), i == 0 ? u"In1" : u"In2");
        // Port numbers count from 1 and port indexes from 0, so inport(0) is In1 with number 1.
        EXPECT_EQ(in->request.portNumber, i + 1);
        EXPECT_EQ(in->getGraph(), ss.graph);
        EXPECT_EQ(in->getGrNumOutputPorts(), 1);
    }
    ASSERT_NE(made(ss.outport(0)), nullptr);
    VNBlock& trigger = b.addControlPort(ss, CONTROLPORT_TRIGGER);
    ASSERT_NE(made(&trigger), nullptr);
    EXPECT_EQ(made(&trigger)->request.controlPortType, CONTROLPORT_TRIGGER);

    auto virtualSs = b.subsystem(u"V", 1, 0, nullptr, true);
    EXPECT_TRUE(made(virtualSs.block)->request.isVirtual);
    // The virtual setting of the subsystem is passed on to the requests for its port blocks, so a
    // factory sees it there too.
    EXPECT_TRUE(made(virtualSs.inport(0))->request.isVirtual);
    EXPECT_TRUE(virtualSs.inport(0)->testBlockFlag(VNBlock::BLK_FLAG_VIRTUAL));

    // A factory answering null, a type without one, and block(), give test blocks.
    EXPECT_EQ(made(&b.add(GROUND_BLOCK, u"G", 1, 0)), nullptr);
    EXPECT_EQ(made(&b.add(CONSTANT_BLOCK, u"K", 0, 1)), nullptr);
    EXPECT_EQ(made(&b.block(SUBSYSTEM_BLOCK, u"P", 0, 0)), nullptr);
    // V is absent as well, because it is virtual and joins the system around it.
    EXPECT_EQ(systemNames(b.compile()), (Names{"m", "S"})); // P owns no graph: no system
}

TEST(DiagramBuilder, ControlPortsAddedLaterKeepTheLinesAlreadyDrawn)
{
    DiagramBuilder b;
    auto ss = b.subsystem(u"S", 1, 0);
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& B = b.block(CONSTANT_BLOCK, u"B", 0, 1);
    auto& C = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    b.addControlPort(ss, CONTROLPORT_TRIGGER);
    EXPECT_TRUE(ss.graph->getPortMap().hasTriggerPort());
    b.connect(A, 0, *ss.block, 0);
    // Index 1 means the trigger port only until the enable port is added; the line has to follow
    // the port and not the number.
    b.connect(B, 0, *ss.block, 1); // the trigger port
    b.addControlPort(ss, CONTROLPORT_ENABLE);

    // The enable port comes before the trigger port, which keeps B's line.
    ASSERT_EQ(ss.block->getGrNumInputPorts(), 3);
    EXPECT_EQ(ss.block->getGrEnablePort()->getIndex(), 1);
    EXPECT_FALSE(ss.block->getGrEnablePort()->isConnected());
    EXPECT_EQ(ss.block->getGrTriggerPort()->getIndex(), 2);
    EXPECT_TRUE(ss.block->getGrTriggerPort()->isConnected());
    // The same index as in B's line now names the enable port, so C finds it free and the call
    // does not throw.
    b.connect(C, 0, *ss.block, 1);
    b.compile();
    EXPECT_EQ(regions(vneGetActSrcs(ss.block, 0)), (Names{"A:0"}));
    EXPECT_EQ(regions(vneGetActSrcs(ss.block, 1)), (Names{"C:0"}));
    // B was drawn to index 1 and is found at index 2, since its line moved along with the trigger
    // port.
    EXPECT_EQ(regions(vneGetActSrcs(ss.block, 2)), (Names{"B:0"}));

    // Ports that go take their lines with them.
    b.diagram().setCompBD(nullptr);
    // The compiled diagram was dropped first, so no compiled record describes ports that are about
    // to vanish. Going from three inputs to one takes away the enable and trigger ports with the
    // lines from C and B.
    ss.block->setGrNumInputPorts(1);
    EXPECT_EQ(b.root().getSegments().size(), 1u);
    // The seven are A, B, C, S and the three port blocks inside S. Taking ports off the subsystem
    // block does not remove the trigger and enable blocks from its graph.
    EXPECT_EQ(b.compile().getCompilerDataMem().getNumBlocks(), 7);
    EXPECT_EQ(regions(vneGetActDsts(&B, 0)), Names{});
}

TEST(DiagramBuilder, HooksRunAfterEachStepAndExecutionBlocksTakeThePlainRecordsPlace)
{
    // Static because the member functions of a local struct cannot use the ordinary local
    // variables around them. It counts the Exec objects alive, which shows when they are deleted.
    static int liveExecBlocks = 0;
    struct Exec : VNExecBlock {
        explicit Exec(VNBlock* owner) : VNExecBlock(owner) { ++liveExecBlocks; }
        ~Exec() override { --liveExecBlocks; }
        void Output(int) override {}
    };
    struct Simulated : vntest::TestBlock {
        using TestBlock::TestBlock;
        VNBlock* Clone() const override { return new Simulated(*this); }
        VNExecBlock* CreateExecutionBlock() override
        {
            // The test keeps a bare pointer and never deletes the object. A later compile does
            // away with it, so made may be followed only until then.
            made = new Exec(this);
            return made;
        }
        void DestroyDataForExecution() override { ++destroyed; }
        Exec* made = nullptr;
        int destroyed = 0;
    };
    DiagramBuilder b;
    auto& A = b.adopt(std::make_unique<Simulated>(CONSTANT_BLOCK), u"A");
    auto& G = b.block(GROUND_BLOCK, u"G", 0, 0);
    Names seen;
    // The hook stays registered for later compiles and for createExecutionBlocks. It adds a word
    // for each product that already exists, so every entry shows how far the work had come at that
    // step.
    b.addCompileHook([&](DiagramBuilder::CompileStep step, DiagramBuilder& builder) {
        const char* names[] = {"systems", "order", "connections", "rates", "records", "execution blocks"};
        // The step's value is used as the index, so the names must stay in the order of
        // CompileStep.
        std::string what = names[static_cast<int>(step)];
        what += builder.diagram().getCompBD() != nullptr ? " compiled" : "";
        what += A.getCompilerData() != nullptr ? " data" : "";
        what += BlockSamplingInfo::getBlockRate(&A, 0) != nullptr ? " rate" : "";
        what += A.getCompSimBlockIndex() >= 0 ? " record" : "";
        seen.push_back(what);
    });
    b.compile();
    // A compile reports five steps. A has no compiler data at the first, gets its rate by the
    // fourth and its record by the fifth; the execution blocks are a separate call.
    EXPECT_EQ(seen, (Names{"systems compiled", "order compiled data", "connections compiled data",
                           "rates compiled data rate", "records compiled data rate record"}));

    const VNExecBD& exec = b.executionDiagram();
    EXPECT_EQ(exec.vnuGetSimBlockForBlock(&A)->block, &A);
    EXPECT_EQ(A.made, nullptr);
    b.createExecutionBlocks();
    EXPECT_EQ(liveExecBlocks, 1);
    // The lasting hooks see the execution blocks in place, before anything runs.
    EXPECT_EQ(seen.back(), "execution blocks compiled data rate record");
    ASSERT_NE(A.made, nullptr);
    // The execution block is itself a vnSimBlock_tag and takes the plain record's place in the
    // lookup, so a record pointer fetched earlier is out of date.
    EXPECT_EQ(exec.vnuGetSimBlockForBlock(&A), static_cast<vnSimBlock_tag*>(A.made));
    EXPECT_EQ(A.made->getOwningBlock(), &A);
    EXPECT_EQ(exec.vnuGetSimBlockForBlock(&G)->block, &G); // no execution block: the plain record
    b.compile();                                          // the execution blocks go first
    EXPECT_EQ(liveExecBlocks, 0);
    EXPECT_EQ(A.destroyed, 1);
    b.createExecutionBlocks();
    // One and not two: the earlier Exec was deleted by the compile, so this is a new object.
    EXPECT_EQ(liveExecBlocks, 1);
}

// Edits go through the graph (templates, lines, port map) and the builder forgets what leaves the
// diagram: a block taken out and put back compiles as a new one would.
TEST(DiagramBuilder, EditsRemoveMoveAndDisconnectThroughTheGraphAndForgetWhatLeaves)
{
    DiagramBuilder b;
    auto& a = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& m = b.block(DATATYPECONVERSION_BLOCK, u"M", 1, 1);
    auto& c = b.block(TOWORKSPACE_BLOCK, u"C", 1, 0);
    auto ss = b.subsystem(u"S", 1, 1);
    b.connect(a, 0, m, 0);
    b.connect(m, 0, c, 0);
    b.connect(*ss.inport(0), 0, *ss.outport(0), 0);
    // Width and level are kept by the builder for this block and applied at each compile, which is
    // why they survive the move below but not the removal.
    b.setWidth(m, false, 0, 4);
    b.setLevel(m, 3);
    b.compile();
    ASSERT_EQ(m.getCompOutputPortWidth(0), 4);

    EXPECT_TRUE(b.disconnect(c, 0));
    EXPECT_FALSE(b.disconnect(c, 0)) << "no line left";
    // An index the block does not have throws, while a valid port without a line answers false, as
    // in the check before.
    EXPECT_THROW(b.disconnect(c, 3), std::out_of_range);
    b.compile();
    EXPECT_EQ(c.getCompilerData()->getSrc(0).block, nullptr);

    // Moved: its lines stay behind, its width goes with it.
    b.move(m, *ss.graph);
    EXPECT_EQ(m.getGraph(), ss.graph);
    // The root had two lines: M to C went with disconnect and A to M with the move. The line
    // inside S belongs to that graph and is not counted.
    EXPECT_TRUE(b.root().getSegments().empty());
    // A subsystem cannot go into the graph it owns, as it would then contain itself.
    EXPECT_THROW(b.move(*ss.block, *ss.graph), std::invalid_argument);
    b.compile();
    EXPECT_EQ(m.getCompOutputPortWidth(0), 4);
    EXPECT_EQ(m.getCompilerData()->getLevel(), 3);
    EXPECT_EQ(m.getCompOwnerSystem(), b.diagram().getCompBD()->getCompInfoOfGraph(ss.graph));

    // Taken out and put back: a new block to the builder.
    std::unique_ptr<VNBlock> out = b.remove(m);
    // The caller owns the block now and it belongs to no graph; m still refers to the same object,
    // held by out.
    EXPECT_EQ(out->getGraph(), nullptr);
    EXPECT_EQ(ss.graph->findBlock(u"M"), nullptr);
    VNBlock& back = b.adopt(std::move(out), u"M");
    b.compile();
    // The object is the same one, so only the builder's notes about it can differ. Width 4 and
    // level 3 are forgotten, and the defaults 1 and 0 apply.
    EXPECT_EQ(back.getCompOutputPortWidth(0), 1);
    EXPECT_EQ(back.getCompilerData()->getLevel(), 0);

    // A subsystem goes with everything inside it.
    const double inner = ss.inport(0)->getHandle();
    // The handle was read beforehand because the Inport is deleted along with S. The number can
    // still be looked up afterwards, where the pointer could not be followed.
    b.destroy(*ss.block);
    EXPECT_EQ(VNBlock::Handle2Block(inner), nullptr);
    EXPECT_EQ(b.root().findBlock(u"S"), nullptr);
    b.compile();
    // A, C and the M that was put back into the root graph remain.
    EXPECT_EQ(b.diagram().getCompBD()->getCompilerDataMem().blocks().size(), 3U);
    // The root subsystem holds the whole diagram and cannot be taken out of it.
    EXPECT_THROW(b.remove(b.rootSubsystem()), std::invalid_argument);
}

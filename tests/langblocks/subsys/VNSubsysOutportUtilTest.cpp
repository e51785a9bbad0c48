// The region walks around the outputs of conditionally executed subsystems.

#include "langblocks/subsys/VNSubsysOutportUtil.hpp"

#include "langblocks/subsys/SubsystemBlock.hpp"
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/support/PortBlockKinds.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using Util = VNSubsysOutportUtil;
using SrcRegion = Util::SrcRegion;
using DstRegion = Util::DstRegion;

// (block name, port, attribute, start, width)
using Src = std::tuple<std::u16string, int, int, int, int>;
// (block name, port, start, width, selector, source start)
using Dst = std::tuple<std::u16string, int, int, int, int, int>;

// Flattens regions into tuples that gtest can compare, with blocks by name. The order is kept, so
// the expected lists also fix the order in which regions are found.
std::vector<Src> srcs(const std::vector<SrcRegion>& regions)
{
    std::vector<Src> out;
    for (const SrcRegion& r : regions) {
        out.emplace_back(r.block->getName(), r.port, r.attribute, r.start, r.width);
    }
    return out;
}

// Does the same for destinations, where the start is a position in the destination and the source
// start is kept apart.
std::vector<Dst> dsts(const std::vector<DstRegion>& regions)
{
    std::vector<Dst> out;
    for (const DstRegion& r : regions) {
        out.emplace_back(r.block->getName(), r.port, r.start, r.width, r.selector, r.srcStart);
    }
    return out;
}

class OutportUtilTest : public lbtest::LangBlocksTest {
protected:
    // Must run before enabled() adds its first enable port, so that the port is built by the test
    // factory.
    OutportUtilTest() { b.factories().set(ENABLEPORT_BLOCK, lbtest::controlPortFactory(log)); }

    // An enabled subsystem with one output.
    vntest::DiagramBuilder::Subsystem enabled(const std::u16string& name, int numInputs, vnGraph* parent = nullptr)
    {
        auto ss = b.subsystem(name, numInputs, 1, parent);
        b.addControlPort(ss, CONTROLPORT_ENABLE, 1);
        return ss;
    }
    // The compiler data of a block the compilation left out (a virtual subsystem's port blocks).
    VneCompilerData& dataOf(VNBlock& block)
    {
        // Only usable after b.compile(), as the compiled diagram is needed to add a block that has
        // no data yet. Blocks that do have data get further regions appended to it.
        VneCompilerData* data = block.getCompilerData();
        return data != nullptr ? *data : *b.diagram().getCompBD()->addBlock(&block);
    }

    lbtest::HookLog log;
};

TEST_F(OutportUtilTest, SourcesThroughSubsystemsThatAreNotConditionallyExecuted)
{
    // E's Outport is fed by V (virtual), whose Outport is fed by the Constant K; and by C (enabled).
    auto e = enabled(u"E", 0);
    auto v = b.subsystem(u"V", 0, 1, e.graph, true);
    auto& k = b.block(CONSTANT_BLOCK, u"K", 0, 1, v.graph);
    b.connect(k, 0, *v.outport(0), 0);
    b.connect(*v.block, 0, *e.outport(0), 0);
    auto e2 = enabled(u"E2", 0);
    auto c = enabled(u"C", 0, e2.graph);
    b.connect(*c.block, 0, *e2.outport(0), 0);
    b.compile();
    // The compilation keeps no connections of a virtual subsystem's port blocks: as the engine's.
    dataOf(*v.outport(0)).addBoundedSrc(0, VneActSrc(&k, 0, 0, 1, 0, 1));

    // Starts with a stale empty region to show that the call replaces the vector's content instead
    // of appending to it.
    std::vector<SrcRegion> regions{SrcRegion{}};
    // V is not conditionally executed, so the walk goes through its Outport and ends at K.
    Util::getCondSubsysBoundedSrcs(e.outport(0), 0, regions, &Util::IsCondExecSystem);
    EXPECT_EQ(srcs(regions), (std::vector<Src>{{u"K", 0, 0, 0, 1}}));
    Util::getCondSubsysBoundedSrcs(e2.outport(0), 0, regions, &Util::IsCondExecSystem);
    // C is enabled, so the stop test holds there and C itself is the source; the walk does not
    // look inside it.
    EXPECT_EQ(srcs(regions), (std::vector<Src>{{u"C", 0, 0, 0, 1}}));

    // E's output comes from a plain Constant and gives 0; E2's comes from the enabled subsystem C
    // and gives 2.
    EXPECT_EQ(Util::GetCondSubsysNestingType(e.outport(0)), 0);
    EXPECT_EQ(Util::GetCondSubsysNestingType(e2.outport(0)), 2);
    // The property is asked of the block where the walk ends. That is C here, a subsystem.
    EXPECT_TRUE(Util::cFromCondSubsysBoundedSrcWithGivenProperty(
        e2.outport(0), 0, [](const VNBlock* block, int) { return block->getBlockType() == SUBSYSTEM_BLOCK; },
        &Util::IsCondExecSystem));
    // V is a subsystem too, but it is only passed through; the property sees K and fails.
    EXPECT_FALSE(Util::cFromCondSubsysBoundedSrcWithGivenProperty(
        e.outport(0), 0, [](const VNBlock* block, int) { return block->getBlockType() == SUBSYSTEM_BLOCK; },
        &Util::IsCondExecSystem));
}

TEST_F(OutportUtilTest, SourceElementsAreCutToTheRangeAsked)
{
    // Z reads elements 2..5 of A's output; A's Outport is fed by K (elements 0..3, from K's element
    // 5 on) and by L (elements 4..7).
    auto a = b.subsystem(u"A", 0, 1);
    auto& k = b.block(CONSTANT_BLOCK, u"K", 0, 1, a.graph);
    auto& l = b.block(CONSTANT_BLOCK, u"L", 0, 1, a.graph);
    auto& z = b.block(TOWORKSPACE_BLOCK, u"Z", 1, 0);
    b.setWidth(z, true, 0, 4);
    b.compile();
    // Z's four elements start at element 2 of A's eight-wide output. The attribute 7 marks this
    // region so that it can be told from K's, which carries 3.
    VneActSrc fromA(a.block, 0, 2, 4, 0, 8);
    fromA.setThirdAttribute(7);
    dataOf(z).addBoundedSrc(0, fromA);
    VneActSrc fromK(&k, 0, 5, 4, 0, 9);
    fromK.setThirdAttribute(3);
    dataOf(*a.outport(0)).addBoundedSrc(0, fromK);
    dataOf(*a.outport(0)).addBoundedSrc(0, VneActSrc(&l, 0, 0, 4, 4, 4));

    std::vector<SrcRegion> regions;
    Util::getCondSubsysBoundedSrcs(&z, 0, regions, &Util::IsCondExecSystem);
    // Of A's elements 2..5, K supplies 2..3: its region starts at 5, so they are its elements 5 +
    // 2 = 7 and 8. L supplies 4..5, its elements 0 and 1. The attribute is that of the innermost
    // region, 3 for K, and not A's 7.
    EXPECT_EQ(srcs(regions), (std::vector<Src>{{u"K", 0, 3, 7, 2}, {u"L", 0, 0, 0, 2}}));
    // A stop test that ends at every subsystem answers A's own region.
    Util::getCondSubsysBoundedSrcs(&z, 0, regions, [](const SubsystemBlock*, int) { return true; });
    // Nothing is cut when the walk stops at A: attribute 7, start 2 and width 4 are those of the
    // region stored on Z.
    EXPECT_EQ(srcs(regions), (std::vector<Src>{{u"A", 0, 7, 2, 4}}));
}

TEST_F(OutportUtilTest, AVirtualInportLeadsOutToItsSubsystemsSource)
{
    auto e = enabled(u"E", 0);
    auto& k = b.block(CONSTANT_BLOCK, u"K", 0, 1, e.graph);
    auto v = b.subsystem(u"V", 1, 1, e.graph, true);
    b.connect(k, 0, *v.block, 0);
    b.connect(*v.inport(0), 0, *v.outport(0), 0);
    b.connect(*v.block, 0, *e.outport(0), 0);
    b.compile();
    // These two regions stand in for the links around V's port blocks. The walk goes from E's
    // Outport into V, from V's Outport to its Inport, and then out to what feeds V's input 0,
    // which is K.
    dataOf(*v.outport(0)).addBoundedSrc(0, VneActSrc(v.inport(0), 0, 0, 1, 0, 1));
    dataOf(*v.block).addBoundedSrc(0, VneActSrc(&k, 0, 0, 1, 0, 1));

    std::vector<SrcRegion> regions;
    Util::getCondSubsysBoundedSrcs(e.outport(0), 0, regions, &Util::IsCondExecSystem);
    EXPECT_EQ(srcs(regions), (std::vector<Src>{{u"K", 0, 0, 0, 1}}));
}

TEST_F(OutportUtilTest, SourcesThroughMergeChainsAndCycles)
{
    // K1 -> M1.0, K2 -> M1.1, M1 -> M2.0, K1 -> M2.1, M2 -> Z.
    auto& k1 = b.block(CONSTANT_BLOCK, u"K1", 0, 1);
    auto& k2 = b.block(CONSTANT_BLOCK, u"K2", 0, 1);
    auto& m1 = b.block(MERGE_BLOCK, u"M1", 2, 1);
    auto& m2 = b.block(MERGE_BLOCK, u"M2", 2, 1);
    auto& z = b.block(TOWORKSPACE_BLOCK, u"Z", 1, 0);
    b.connect(k1, 0, m1, 0);
    b.connect(k2, 0, m1, 1);
    b.connect(m1, 0, m2, 0);
    b.connect(k1, 0, m2, 1);
    b.connect(m2, 0, z, 0);
    b.compile();
    Util::PortPairs pairs;
    // Goes back through M2 into M1, giving K1 and K2, and then reaches K1 again over M2's second
    // input. Each port appears once, and the merge blocks themselves are not listed.
    Util::getCondSubsysBoundedSrcsThruMerge(&z, 0, pairs);
    EXPECT_EQ(pairs, (Util::PortPairs{{&k1, 0}, {&k2, 0}}));
    // Follows outputs downstream for as long as they lead to a merge block: K2 to M1 to M2, where
    // Z ends the chain.
    EXPECT_EQ(Util::FindRootMergeBlock(&m1), &m2);
    EXPECT_EQ(Util::FindRootMergeBlock(&k2), &m2);
    // Z leads to no merge block, so the block asked about is returned itself, not null.
    EXPECT_EQ(Util::FindRootMergeBlock(&z), &z);
    EXPECT_TRUE(IsNotInputOfAnyMergeBlock(&z, 0));
    // Asks about the output side: M1 is a merge block, but what counts is that its output feeds
    // M2.
    EXPECT_FALSE(IsNotInputOfAnyMergeBlock(&m1, 0));
}

TEST_F(OutportUtilTest, AMergeFeedbackCycleEnds)
{
    // M1 -> M2 -> M1, K -> M1.1, M2 -> Z and M2 -> Y.
    auto& k = b.block(CONSTANT_BLOCK, u"K", 0, 1);
    auto& m1 = b.block(MERGE_BLOCK, u"M1", 2, 1);
    auto& m2 = b.block(MERGE_BLOCK, u"M2", 1, 1);
    auto& z = b.block(TOWORKSPACE_BLOCK, u"Z", 1, 0);
    b.connect(m2, 0, m1, 0);
    b.connect(k, 0, m1, 1);
    b.connect(m1, 0, m2, 0);
    b.connect(m2, 0, z, 0);
    b.compile();
    Util::PortPairs pairs;
    // From Z the walk meets M2, then M1, whose inputs are M2 again and K. The second visit to M2
    // must end there, or the walk would never return.
    Util::getCondSubsysBoundedSrcsThruMerge(&z, 0, pairs);
    EXPECT_EQ(pairs, (Util::PortPairs{{&k, 0}}));
    pairs.clear();
    // The same loop walked forward: K to M1 to M2, whose outputs lead back to M1 and on to Z.
    Util::getCondSubsysBoundedDstsThruMerge(&k, 0, pairs);
    EXPECT_EQ(pairs, (Util::PortPairs{{&z, 0}}));
    // In a loop there is no last merge block; the search stops before coming back to its start, so
    // each of the two answers the other.
    EXPECT_EQ(Util::FindRootMergeBlock(&m1), &m2);
    EXPECT_EQ(Util::FindRootMergeBlock(&m2), &m1);
}

TEST_F(OutportUtilTest, DestinationsAndTheMergeBlocksAmongThem)
{
    auto& k = b.block(CONSTANT_BLOCK, u"K", 0, 1);
    auto& m1 = b.block(MERGE_BLOCK, u"M1", 2, 1);
    auto& m2 = b.block(MERGE_BLOCK, u"M2", 2, 1);
    auto& j = b.block(CONSTANT_BLOCK, u"J", 0, 1);
    auto& z = b.block(TOWORKSPACE_BLOCK, u"Z", 1, 0);
    auto& lone = b.block(CONSTANT_BLOCK, u"Lone", 0, 1);
    b.connect(k, 0, m1, 1);
    b.connect(k, 0, m2, 0);
    b.connect(j, 0, m1, 0);
    b.connect(j, 0, z, 0);
    b.compile();

    // Both outputs start with values that are wrong for every call below, so a call that left them
    // alone would fail the test.
    const VNBlock* merge = &z;
    int port = 7;
    Util::FindCondSubsysBoundedDstMergeInputPort(&k, 0, merge, port);
    EXPECT_EQ(merge, &m2); // the later of the two
    EXPECT_EQ(port, 0);
    // Without a merge block among the destinations both outputs are reset, to null and -1, and do
    // not keep M2 from the call before.
    Util::FindCondSubsysBoundedDstMergeInputPort(&lone, 0, merge, port);
    EXPECT_EQ(merge, nullptr);
    EXPECT_EQ(port, -1);

    EXPECT_TRUE(Util::cToOnlyMergeBlksInCondSubsysBoundedRegion(&k, 0));
    // One destination that is no merge block, here Z, is enough for false.
    EXPECT_FALSE(Util::cToOnlyMergeBlksInCondSubsysBoundedRegion(&j, 0));
    EXPECT_FALSE(Util::cToOnlyMergeBlksInCondSubsysBoundedRegion(&lone, 0)); // no destination at all

    std::vector<DstRegion> regions;
    Util::getCondSubsysBoundedDsts(&j, 0, -1, regions);
    // Merge blocks are destinations in their own right here, so M1 is listed and not walked
    // through, unlike in the ThruMerge variants.
    EXPECT_EQ(dsts(regions), (std::vector<Dst>{{u"M1", 0, 0, 1, -1, 0}, {u"Z", 0, 0, 1, -1, 0}}));
    EXPECT_TRUE(Util::cToCondSubsysBoundedDstWithGivenProperty(
        &j, 0, -1, [](const VNBlock* block, int) { return block->getBlockType() == TOWORKSPACE_BLOCK; }));
}

TEST_F(OutportUtilTest, DestinationsThroughVirtualPortBlocksAndTheirElements)
{
    // K (4 wide) feeds V (virtual), whose Inport feeds Z inside; K's elements 2..3 also go to W
    // through V's Outport.
    auto& k = b.block(CONSTANT_BLOCK, u"K", 0, 1);
    auto v = b.subsystem(u"V", 1, 1, nullptr, true);
    auto& z = b.block(TOWORKSPACE_BLOCK, u"Z", 1, 0, v.graph);
    auto& w = b.block(TOWORKSPACE_BLOCK, u"W", 1, 0);
    b.setWidth(k, false, 0, 4);
    b.compile();
    // The arguments after the port are the start in the destination, the width and the start in
    // the source.
    dataOf(k).addBoundedDst(0, VneActDst(v.block, 0, 0, 4, 0));
    dataOf(*v.inport(0)).addBoundedDst(0, VneActDst(&z, 0, 10, 2, 0));       // In1's elements 0..1
    dataOf(*v.inport(0)).addBoundedDst(0, VneActDst(v.outport(0), 0, 0, 2, 2)); // 2..3 go on out
    dataOf(*v.block).addBoundedDst(0, VneActDst(&w, 0, 5, 2, 0));

    std::vector<DstRegion> regions;
    Util::getCondSubsysBoundedDsts(&k, 0, -1, regions);
    // K's elements 0..1 reach Z at 10..11. Elements 2..3 leave through V's Outport as elements
    // 0..1 of V's output and reach W at 5..6. W's source start is 0, counted in V's output and not
    // in K's.
    EXPECT_EQ(dsts(regions), (std::vector<Dst>{{u"Z", 0, 10, 2, -1, 0}, {u"W", 0, 5, 2, -1, 0}}));
}

} // namespace

/*
 * Checks the tables a compiled diagram keeps for its blocks and the records it keeps for its
 * systems. Slots and indices are looked up by block address and are absent until they are created.
 * System records pack several fields into flag words, so a setter must leave the neighbouring bits
 * alone, and they can no longer be reached once the diagram drops its compiled form.
 */
#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/bdCompInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

#include <cstdint>

using vntest::DiagramBuilder;

TEST(VNCompBD, BlockKeyedSlotsAndIndicesAreReplacedByNewOnes)
{
    DiagramBuilder b;
    auto& A = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    VNCompBD& compiled = b.compile();

    // A lookup does not create a slot; only newCompInfoSlot does.
    EXPECT_EQ(compiled.getCompInfoSlot(&A), nullptr);
    bdCompInfo** slot = compiled.newCompInfoSlot(&A);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(*slot, nullptr);
    *slot = compiled.getRootCompInfo();
    EXPECT_EQ(compiled.getCompInfoSlot(&A), slot);
    // A second request starts again with an empty slot and does not return the filled one. Lookups
    // then lead to the new slot, so a pointer to the earlier one should not be kept.
    bdCompInfo** fresh = compiled.newCompInfoSlot(&A);
    EXPECT_EQ(*fresh, nullptr);
    EXPECT_EQ(compiled.getCompInfoSlot(&A), fresh);

    // The index is returned by pointer, so a missing entry can be told from an index of 0.
    EXPECT_EQ(compiled.getExecInfoIndexEntry(&A), nullptr);
    compiled.setExecInfoIndexEntry(&A, 3);
    const int* entry = compiled.getExecInfoIndexEntry(&A);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(*entry, 3);
    compiled.setExecInfoIndexEntry(&A, 4);
    EXPECT_EQ(*compiled.getExecInfoIndexEntry(&A), 4);
}

TEST(VNCompBD, SystemRecordsHoldTheEnginesWordsAndLeaveWithTheCompiledDiagram)
{
    DiagramBuilder b;
    auto ss = b.subsystem(u"S", 0, 0);
    auto& G = b.block(GROUND_BLOCK, u"G", 0, 0, ss.graph);
    b.compile();
    // The system that owns G is the one belonging to the graph of subsystem S, in which G lies.
    bdCompInfo* system = G.getCompOwnerSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(ss.graph->getCompInfo(), system);

    // The scheduling field is bits 6 and 7 of the system flag word.
    system->setSystemFlags(std::uint64_t{1} << 39);
    // 1 shifted to bit 6 gives 0x40. Bit 39, set just before in the same word, has to survive.
    system->setSchedulingField(1);
    EXPECT_EQ(system->getFlagByte() & 0xC0, 0x40);
    EXPECT_EQ(system->getSystemFlags() >> 39, 1u);
    // The old value must be cleared first: merely adding bits would turn 1 into 3.
    system->setSchedulingField(2);
    EXPECT_EQ(system->getSchedulingField(), 2);
    system->setMethodFlags(std::uint64_t{1} << 6);
    EXPECT_TRUE(system->testMethodFlag(6));
    EXPECT_FALSE(system->testMethodFlag(7));

    // Dropping the compiled diagram takes its system records along, so system must not be used
    // from here on. The block and the graph answer null instead of an old address.
    b.diagram().setCompBD(nullptr);
    EXPECT_EQ(G.getCompOwnerSystem(), nullptr);
    EXPECT_EQ(G.getCompOwnerSystem(), nullptr);
    EXPECT_EQ(ss.graph->getCompInfo(), nullptr);
}

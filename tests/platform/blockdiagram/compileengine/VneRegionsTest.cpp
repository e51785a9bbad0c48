// The overlap test and source width of output-port regions, and the source side of destination
// entries.

#include "platform/blockdiagram/compileengine/VNCompBD.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

// A region covers the elements from start up to, but not including, start + width. So 0+4 covers
// elements 0 to 3: it meets 3+2 at element 3 but only touches 4+2. Equal ranges on another port or
// another block do not overlap, and a region of width 0 overlaps nothing.
TEST(VneRegions, RegionsOverlapWhenTheyShareAnElementOfOnePort)
{
    vntest::DiagramBuilder b;
    auto& a = b.block(CONSTANT_BLOCK, u"A", 0, 2);
    auto& c = b.block(CONSTANT_BLOCK, u"C", 0, 1);
    struct Case {
        const VNBlock* block2;
        int port2, start, width, start2, width2;
        bool overlap;
    };
    const Case cases[] = {
        {&a, 0, 0, 4, 3, 2, true},  {&a, 0, 0, 4, 4, 2, false}, {&a, 0, 2, 2, 0, 3, true},
        {&a, 1, 0, 4, 0, 4, false}, {&c, 0, 0, 4, 0, 4, false}, {&a, 0, 0, 0, 0, 4, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(doRegionsWithinSameOutputPortHaveOverlap(&a, 0, -1, k.start, k.width, k.block2, k.port2, -1, k.start2,
                                                           k.width2),
                  k.overlap)
            << k.start << "+" << k.width << " / " << k.start2 << "+" << k.width2;
    }
}

TEST(VneRegions, SourceWidthAndTheSourceSideOfDestinationEntries)
{
    vntest::DiagramBuilder b;
    auto& a = b.block(CONSTANT_BLOCK, u"A", 0, 1);
    auto& z = b.block(TOWORKSPACE_BLOCK, u"Z", 1, 0);
    // The width is set before compiling, and the source width below is read from the compiled
    // result.
    b.setWidth(a, false, 0, 5);
    b.connect(a, 0, z, 0);
    b.compile();
    EXPECT_EQ(VneActSrcAttributes::getSourceWidth(&a, 0, -1, -1), 5);
    // Block A has one output port, so port 1 does not exist and its width is 0.
    EXPECT_EQ(VneActSrcAttributes::getSourceWidth(&a, 1, -1, -1), 0);
    const VneActDsts* dsts = vneGetBoundedDsts(&a, 0);
    // ASSERT stops the test here, since the lines below dereference the list and read its first
    // entry.
    ASSERT_NE(dsts, nullptr);
    ASSERT_EQ(dsts->size(), 1u);
    EXPECT_EQ(dsts->front().getSrcBlock(), &a); // the block's own port unless the entry names one
    EXPECT_EQ(dsts->front().getSrcPort(), 0);
    EXPECT_EQ(dsts->front().getSrcSelector(), -1);
}

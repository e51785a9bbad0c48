// Per-port sample-time colours of a model block: which colour a port is drawn in, and that every
// colour taken from the editor's cache is given back exactly once.

#include "langblocks/mdlref/ModelRefBlock.hpp"
#include "langblocks/mdlref/VnBlockPortBasedColorInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/graphics/VNColorCache.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class VnBlockPortBasedColorInfoTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        model = &b.adopt(std::make_unique<ModelRefBlock>(&b.blockContext()), u"M");
        // Needed by the port colour checks: with sample-time colours off, every port answers with
        // the block's own colour, as the first test shows.
        b.diagram().setShowSampleTimeColors(true);
    }
    ModelRefBlock* model = nullptr;
};

TEST_F(VnBlockPortBasedColorInfoTest, PortsOutsideTheListsOrWithColoursOffTakeTheBlocksColour)
{
    VnBlockPortBasedColorInfo info(model);
    // The lists hold one standard colour index for each port, inports first. Inport 1 is therefore
    // drawn in colour 3 and outport 0 in colour 4.
    info.resetSampleTimeColors({2, 3}, {4});
    const Color_tag* own = model->getGrForegroundColorPtr();
    EXPECT_EQ(info.getInportForegroundColorPtr(1), vnuGetStandardColor(3));
    EXPECT_EQ(info.getOutportForegroundColorPtr(0), vnuGetStandardColor(4));
    // Covers a negative port, the first one past the two-entry list, and one far beyond it.
    for (int port : {-1, 2, 100}) {
        EXPECT_EQ(info.getInportForegroundColorPtr(port), own) << port;
    }
    EXPECT_EQ(info.getOutportForegroundColorPtr(1), own);
    // The colours drawn were registered with the block's graph.
    const auto& registered = b.root().getGraphColors();
    EXPECT_NE(std::find(registered.begin(), registered.end(), vnuGetStandardColor(3)), registered.end());

    // The lists stay filled; the setting alone makes valid ports fall back, so it is looked at on
    // each request.
    b.diagram().setShowSampleTimeColors(false);
    EXPECT_EQ(info.getInportForegroundColorPtr(0), own);
    EXPECT_EQ(info.getOutportForegroundColorPtr(0), own);
}

// The cache entry of a standard colour (how a copied colour is held), and its references.
const Color_tag* entryOf(int index)
{
    // Asking the cache for the entry takes a reference, which is given back at once. The helper
    // therefore leaves the counts unchanged and can be used in the middle of a counting test.
    const Color_tag* entry = VNColorCache::getInstance().getColor(vnuGetStandardColor(index));
    VNColorCache::getInstance().releaseColor(entry);
    return entry;
}

int refs(int index)
{
    return VNColorCache::getInstance().getReferenceCount(entryOf(index));
}

TEST_F(VnBlockPortBasedColorInfoTest, ResetGivesEveryColourBackExactlyOnce)
{
    VnBlockPortBasedColorInfo indices(model);
    indices.resetSampleTimeColors({0, 1}, {2});
    // Read after indices has been filled, so anything that object may hold is already part of the
    // baseline and only the copy's references show up as a difference.
    const int before[] = {refs(0), refs(1), refs(2)};

    VnBlockPortBasedColorInfo copy(model);
    copy.resetSampleTimeColors(indices);
    EXPECT_EQ(copy.getInportColors(), (std::vector<const Color_tag*>{entryOf(0), entryOf(1)}));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(refs(k), before[k] + 1) << k;
    }
    // The counts must return exactly to the baseline: one too high is a colour never given back,
    // one too low a colour given back twice.
    copy.resetSampleTimeColors();
    EXPECT_TRUE(copy.getInportColors().empty());
    EXPECT_TRUE(copy.getOutportColors().empty());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(refs(k), before[k]) << k;
    }
}

TEST_F(VnBlockPortBasedColorInfoTest, CopyingThreeOntoFiveGivesBackFiveAndTakesThree)
{
    VnBlockPortBasedColorInfo five(model);
    // The two lists share no index, so the counts show which list a reference came from: 0 to 4
    // for the long one, 5 to 7 for the short one.
    five.resetSampleTimeColors({0, 1, 2, 3, 4}, {});
    VnBlockPortBasedColorInfo three(model);
    three.resetSampleTimeColors({5, 6, 7}, {});
    int before[8];
    for (int k = 0; k < 8; ++k) {
        before[k] = refs(k);
    }
    {
        VnBlockPortBasedColorInfo info(model);
        info.resetSampleTimeColors(five);
        // Replaces five colours by three. Were only as many given back as are taken, colours 3 and
        // 4 would stay one above their baseline.
        info.resetSampleTimeColors(three);
        ASSERT_EQ(info.getInportColors().size(), 3U);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(refs(k), before[k]) << k;
        }
        for (int k = 5; k < 8; ++k) {
            EXPECT_EQ(refs(k), before[k] + 1) << k;
            // Position k - 5 turns colours 5, 6 and 7 into ports 0, 1 and 2, so the order of the
            // copied list is checked too.
            EXPECT_EQ(info.getInportColors()[static_cast<std::size_t>(k - 5)], entryOf(k));
        }
    }
    // The destructor gives the three back.
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(refs(k), before[k]) << k;
    }
}

} // namespace

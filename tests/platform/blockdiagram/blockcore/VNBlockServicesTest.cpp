/*
 * Runs the block services on small diagrams built in memory. Full paths are written for blocks and
 * looked up again, including paths that must fail with a diagnostic. The other tests store a
 * position and an orientation, compare names, and read the flag that marks a diagram as being
 * saved in packaged form.
 */
#include "platform/blockdiagram/blockcore/VNBlockServices.hpp"

#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramLoadSave.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/testing/DiagramBuilder.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(VNBlockServices, LooksBlocksUpByFullPathAndWritesThePathItTakes)
{
    vntest::DiagramBuilder b(u"svc");
    auto ss = b.subsystem(u"S", 0, 0);
    // A slash inside a name is doubled in the path, so block "a/b" in S is written svc/S/a//b and
    // can be told from a block b inside a.
    auto& slashed = b.block(CONSTANT_BLOCK, u"a/b", 0, 1, ss.graph);
    auto& top = b.block(CONSTANT_BLOCK, u"T", 0, 1);
    VNBlockServices& services = VNBlockServices::of(&top);

    EXPECT_EQ(services.getPathText(&slashed), u"svc/S/a//b");
    EXPECT_EQ(services.getParentGraph(&slashed), ss.graph);
    // Misses matter as much as hits: T lies at the top level, so svc/S/T finds nothing, and svc
    // alone names the diagram and not a block.
    const struct {
        std::u16string path;
        const VNBlock* expected;
    } cases[] = {
        {u"svc/S/a//b", &slashed}, {u"svc/T", &top},   {u"svc/S", ss.block}, {u"svc/S/T", nullptr},
        {u"other/T", nullptr},     {u"svc", nullptr}, {u"", nullptr},       {u"svc//T", nullptr},
    };
    for (const auto& c : cases) {
        // Starts at a real block, so a failed lookup passes only if it overwrites the result with
        // null.
        VNBlock* found = &top;
        // The caller owns the returned diagnostic; it is null when the block was found.
        std::unique_ptr<vnsvDiagnosticImpl> diagnostic(services.getBlockByFullPath(c.path, found));
        EXPECT_EQ(found, c.expected);
        if (c.expected == nullptr) {
            ASSERT_NE(diagnostic, nullptr);
            EXPECT_EQ(diagnostic->items.at(0).identifier(), "Vantric:General:BlockPathNotFound");
        } else {
            EXPECT_EQ(diagnostic, nullptr);
        }
    }
}

TEST(VNBlockServices, KeepsPositionAndSetsOrientation)
{
    vntest::DiagramBuilder b;
    auto& block = b.block(CONSTANT_BLOCK, u"B", 0, 1);
    VNBlockServices& services = VNBlockServices::of(&block);
    services.setPosition(&block, krrect{1, 2, 3, 4}, 1);
    // The bottom edge is the third value of the rectangle, hence 3.
    EXPECT_EQ(services.getPosition(&block).bottom, 3);
    services.setOrientation(&block, 3, 1);
    EXPECT_EQ(block.getGrOrientation(), 3);
}

TEST(VNBlockPath, ComparesNamesAndTellsPackagedSaving)
{
    EXPECT_EQ(VNBlockPath::compareNames(u"a", u"a"), 0);
    EXPECT_NE(VNBlockPath::compareNames(u"a", u"b"), 0);
    vntest::DiagramBuilder b;
    EXPECT_FALSE(gbd_is_saving_vnx(&b.diagram()));
    b.diagram().getLoadSave().flags2 |= vnBlockDiagramLoadSave::FLAG_SAVING_VNX;
    EXPECT_TRUE(gbd_is_saving_vnx(&b.diagram()));
    // A null diagram is accepted and counts as not being saved.
    EXPECT_FALSE(gbd_is_saving_vnx(nullptr));
}

} // namespace

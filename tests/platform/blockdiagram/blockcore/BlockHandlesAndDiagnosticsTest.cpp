/*
 * Checks two services of the block base: finding diagram objects by numeric handle, and building
 * diagnostics that carry the block's handle. The handle test saves the handles as plain doubles
 * while a block is in a graph, deletes the block and asks again with the same numbers. The
 * diagnostic tests follow ownership: a diagnostic starts with the caller, and throwing, reporting
 * or discarding it through the block sets the caller's pointer to null. Warnings go to a shared
 * list, which has to be emptied around its use.
 */
#include "messages/VnTest/platform.hpp"
#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockDiagramAPIUtility.hpp"
#include "platform/blockdiagram/diagramgraph/VNGrUtil.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/modelservices/DiagnosticException.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/testing/BareBlock.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Problem = VnTest::platform::BlockProblem;
using Utility = VNGraphicalClasses::VNBlockDiagramAPI::Utility;

using vntest::BareBlock;

TEST(BlockHandles, EveryLookupFindsOnlyLiveObjectsOfItsKind)
{
    VNRootBD bd(u"m");
    auto* block = new BareBlock;
    // The port has to exist before its handle can be read below.
    block->setGrNumInputPorts(1);
    bd.getRootGraph()->addBlock(block);
    const double blockHandle = block->getHandle();
    const double portHandle = block->getGrInputPort(0)->getHandle();
    const double graphHandle = bd.getRootGraph()->getHandle();

    EXPECT_EQ(VNBlock::Handle2Block(blockHandle), block);
    EXPECT_EQ(Utility::handle2block(blockHandle), block);
    EXPECT_EQ(Utility::Handle2VantricObject(blockHandle), block);
    EXPECT_EQ(VNGrUtil::Handle2port(portHandle), block->getGrInputPort(0));
    EXPECT_EQ(vnGraph::getGraphFromHandle(graphHandle), bd.getRootGraph());
    EXPECT_EQ(Utility::handle2block_diagram(bd.getBlockDiagramHandle()), &bd);

    // A handle of another kind, 0 and an unknown handle give null.
    EXPECT_EQ(VNBlock::Handle2Block(portHandle), nullptr);
    // The mismatch is tried in both directions, so a look-up must check the kind of the object
    // found and not just that the handle is known.
    EXPECT_EQ(VNGrUtil::Handle2port(blockHandle), nullptr);
    EXPECT_EQ(Utility::handle2block_diagram(blockHandle), nullptr);
    EXPECT_EQ(VNBlock::Handle2Block(0.0), nullptr);
    // Negative zero compares equal to 0.0 but has another bit pattern, so a look-up keyed on the
    // bits has to cover it as well.
    EXPECT_EQ(VNBlock::Handle2Block(-0.0), nullptr);
    // The value is far outside the range of the integer types, where converting a double is
    // undefined, so it has to be turned away before any such conversion.
    EXPECT_EQ(VNBlock::Handle2Block(1e300), nullptr);

    // Deleting the block leaves its graph and makes its handles stale.
    delete block;
    EXPECT_EQ(bd.getRootGraph()->getNumBlocks(), 0);
    EXPECT_EQ(VNBlock::Handle2Block(blockHandle), nullptr);
    EXPECT_EQ(VNGrUtil::Handle2port(portHandle), nullptr);

    // A new object never takes an old handle.
    BareBlock another;
    // If a number were reused, a stale handle would silently find the wrong object.
    EXPECT_NE(another.getHandle(), blockHandle);
    EXPECT_NE(another.getHandle(), portHandle);
}

TEST(BlockDiagnostics, DiagnosticsAreAboutTheBlockAndPassedOnAsTheServicesDo)
{
    BareBlock block;
    block.setGrName(u"G");
    vnsvDiagnosticImpl* d = block.CreateDiagnostic(Problem(u"G"), "");
    // This has to stop the test on failure, because items[0] is read next.
    ASSERT_EQ(vnsvGetNumItemsInDiagnostic(d), 1u);
    EXPECT_EQ(d->items[0].handles, (std::vector<double>{block.getHandle()}));
    EXPECT_EQ(d->items[0].identifier(), "VnTest:platform:BlockProblem");

    try {
        // The pointer is passed by reference: the exception takes the diagnostic over and d
        // becomes null, so the caller must not discard it again.
        block.ThrowException(d);
        FAIL() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        EXPECT_EQ(d, nullptr); // taken over
        EXPECT_EQ(e.diagnostic().items[0].handles, (std::vector<double>{block.getHandle()}));
    }

    try {
        block.CreateDiagnosticAndThrow(Problem(u"G"), "");
        FAIL() << "no exception";
    } catch (const vnsv::except::DiagnosticException& e) {
        // The key is the last part of the identifier, without the VnTest:platform prefix seen
        // above.
        EXPECT_EQ(e.get_message_id().getKey(), "BlockProblem");
        EXPECT_EQ(e.diagnostic().items[0].handles, (std::vector<double>{block.getHandle()}));
    }

    EXPECT_THROW(block.ThrowMemoryAllocationError(), vnsv::except::DiagnosticException);

    // The list outlives a single test, so it is cleared first to make the count of 1 meaningful
    // and again afterwards to leave nothing behind.
    vnsv::clearRecordedWarnings();
    vnsvDiagnosticImpl* warning = block.CreateDiagnostic(Problem(u"G"), "");
    block.ReportWarning(warning);
    EXPECT_EQ(warning, nullptr);
    ASSERT_EQ(vnsv::recordedWarnings().size(), 1u);
    EXPECT_EQ(vnsv::recordedWarnings()[0].items[0].handles, (std::vector<double>{block.getHandle()}));
    vnsv::clearRecordedWarnings();

    vnsvDiagnosticImpl* discarded = block.CreateDiagnostic(Problem(u"G"), "");
    VNBlock::DiscardDiagnostic(discarded);
    EXPECT_EQ(discarded, nullptr);

    // The static form takes its handles from the caller and keeps them in the order given; no
    // block is consulted for 42.0.
    const double two[] = {block.getHandle(), 42.0};
    vnsvDiagnosticImpl* both = VNBlock::CreateDiagnostic(two, 2, Problem(u"G"), "");
    EXPECT_EQ(both->items[0].handles, (std::vector<double>{block.getHandle(), 42.0}));
    vnsvDiscardDiagnostic(both);
}

TEST(BlockDiagnostics, BaseRenameRefusesAnEmptyName)
{
    BareBlock block;
    block.setGrName(u"G");
    // Null means the rename succeeded. A refusal returns a diagnostic that the caller owns, and
    // the old name stays.
    EXPECT_EQ(block.NameChange(vnsvString(u"H")), nullptr);
    EXPECT_EQ(block.getName(), u"H");
    vnsvDiagnosticImpl* d = block.NameChange(vnsvString());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(block.getName(), u"H");
    vnsvDiscardDiagnostic(d);
}

// Library-link update on a built model: a linked subsystem L and a Reference block R sit in the
// model's root, both linked to one subsystem of an open library. Looking up a block below R resolves
// R on the way; after the library block's time changes, the update of L reinstantiates the stale
// subsystem; the compiled model runs through the new blocks.

#include "langblocks/subsys/GraphUtilities.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNBlockPath.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/diagramgraph/vnSegment.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/virtual_blks/LibraryTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using T = BlockMTimeType;

bool isPortBlock(const VNBlock* block)
{
    return block->getBlockType() == INPORT_BLOCK || block->getBlockType() == OUTPORT_BLOCK;
}

class LinkUpdateEndToEndTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        vnsv::clearRecordedWarnings();
        vnBlockDiagramEditParams::get(&lib.diagram())->blockTimeMark = true;
        auto sub = lib.builder.subsystem(u"Sub", 1, 1);
        libSub = sub.block;
        VNBlock& inner = lib.builder.block(GROUND_BLOCK, u"Inner", 1, 1, sub.graph);
        lib.builder.connect(*sub.inport(0), 0, inner, 0);
        lib.builder.connect(inner, 0, *sub.outport(0), 0);
        setGrLibraryBlockMTime(libSub, T(1));

        // L: an instance of the library subsystem made when its time was 1.
        src = &b.block(CONSTANT_BLOCK, u"Src", 0, 1);
        dst = &b.block(GROUND_BLOCK, u"Dst", 1, 0);
        auto l = b.subsystem(u"L", 1, 1);
        mirror(sub.graph, l.graph);
        l.block->setGrReferenceBlock(u"e2ulib/Sub");
        LinkInfo* info = getBlockLinkInfo(l.block, true);
        info->linked = true;
        info->linkedBlockMTime = T(1);
        linked = l.block;
        b.connect(*src, 0, *linked, 0);
        b.connect(*linked, 0, *dst, 0);

        // R: a Reference block to the same library block.
        src2 = &b.block(CONSTANT_BLOCK, u"Src2", 0, 1);
        dst2 = &b.block(GROUND_BLOCK, u"Dst2", 1, 0);
        ref = &b.adopt(std::unique_ptr<ReferenceBlock>(ReferenceBlock::CreateCoreDefaultReferenceBlock(&b.blockContext())),
                       u"R");
        ref->setGrNumInputPorts(1);
        ref->setGrNumOutputPorts(1);
        ReferenceBlock::SetRefBlockLibName(ref, u"e2ulib/Sub");
        b.connect(*src2, 0, *ref, 0);
        b.connect(*ref, 0, *dst2, 0);

        // The engine's copy of a library subsystem: a subsystem of the model with the same ports,
        // blocks and lines, linked to the library block and standing in no graph yet. Its removal
        // of a replaced block: out of the graph and gone.
        ctx.engine.rec.answerWith("copyBlockIntoGraph", [this](const vntest::RecordedCall& c) {
            const auto* source = c.arg<const VNBlock*>(0);
            auto copy = b.subsystem(u"Copy", source->getGrNumDataInputPorts(), source->getGrNumDataOutputPorts());
            mirror(source->getOwnedGraph(), copy.graph);
            b.root().removeBlock(copy.block);
            copy.block->setGrName(c.arg<std::u16string>(2));
            copy.block->setGrReferenceBlock(source->getFullPath(false));
            getBlockLinkInfo(copy.block, true)->linked = true;
            *c.arg<VNBlock**>(8) = copy.block;
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
        linktest::scriptCopyDisposal(ctx);
    }
    void TearDown() override { vnsv::clearRecordedWarnings(); }

    // Gives the model's subsystem graph the blocks (other than its port blocks) and lines of the
    // library's.
    void mirror(const vnGraph* from, vnGraph* to)
    {
        for (const VNBlock* block : from->getBlocks()) {
            if (!isPortBlock(block)) {
                b.block(block->getBlockType(), block->getName(), block->getGrNumDataInputPorts(),
                        block->getGrNumDataOutputPorts(), to);
            }
        }
        for (const auto& s : from->getSegments()) {
            if (s->getSourcePort() == nullptr || s->getDestPort() == nullptr) {
                continue;
            }
            const vnPort* sp = s->getSourcePort();
            const vnPort* dp = s->getDestPort();
            b.connect(*to->findBlock(sp->getOwner()->getName()), sp->getIndex(),
                      *to->findBlock(dp->getOwner()->getName()), dp->getIndex());
        }
    }

    vntest::ScopedEngineContexts ctx;
    linktest::OpenLibrary lib{u"e2ulib"};
    VNBlock* libSub = nullptr;
    VNBlock* src = nullptr;
    VNBlock* dst = nullptr;
    VNBlock* linked = nullptr;
    VNBlock* src2 = nullptr;
    VNBlock* dst2 = nullptr;
    VNBlock* ref = nullptr;
};

TEST_F(LinkUpdateEndToEndTest, APathLookupResolvesTheReferenceBlockAndAStaleSubsystemIsReinstantiated)
{
    b.compile();

    // The lookup resolves R on the way to the block below it.
    const double refHandle = ref->getHandle();
    VNBlock* found = vnFindBlockInBlockDiagram(VNBlockPath(u"model/R/Inner"), nullptr);
    ref = nullptr; // replaced by the library copy
    ASSERT_NE(found, nullptr);
    VNBlock* r = b.root().findBlock(u"R");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getBlockType(), SUBSYSTEM_BLOCK);
    EXPECT_EQ(found->getGraph(), r->getOwnedGraph());
    EXPECT_EQ(VNBlock::Handle2Block(refHandle), r);
    EXPECT_TRUE(getGrIsBlockLinked(r));
    EXPECT_EQ(getGrLinkedBlockMTime(r), T(1));
    EXPECT_EQ(ctx.engine.rec.count("copyBlockIntoGraph"), 1u);

    // L is current: an update keeps it.
    VNBlock* block = linked;
    EXPECT_TRUE(ReferenceBlock::UpdateReference(block, false, false));
    EXPECT_EQ(block, linked);
    EXPECT_EQ(ctx.engine.rec.count("copyBlockIntoGraph"), 1u);

    // The library block changes: L is stale and is reinstantiated.
    setGrLibraryBlockMTime(libSub, T(2));
    EXPECT_TRUE(ReferenceBlock::IsStaleLink(linked));
    const double handle = linked->getHandle();
    block = linked;
    EXPECT_TRUE(ReferenceBlock::UpdateReference(block, false, false));
    ASSERT_NE(block, linked);
    linked = nullptr; // removed by the engine
    EXPECT_EQ(b.root().findBlock(u"L"), block);
    EXPECT_EQ(VNBlock::Handle2Block(handle), block);
    EXPECT_EQ(getGrLinkedBlockMTime(block), T(2));
    EXPECT_FALSE(ReferenceBlock::IsStaleLink(block));
    EXPECT_EQ(ctx.engine.rec.count("copyBlockIntoGraph"), 2u);

    // The compiled model runs through the new blocks.
    b.compile();
    EXPECT_GE(block->getCompSortedOrderIndex(), 0) << "the new L is a compiled block of the model";
    EXPECT_EQ(block->getCompilerData()->getSrc(0), (VneBlockPort{src, 0})) << "Src drives the new L";
    EXPECT_EQ(dst->getCompilerData()->getSrc(0), (VneBlockPort{block, 0})) << "and the new L drives Dst";
    EXPECT_EQ(r->getCompilerData()->getSrc(0), (VneBlockPort{src2, 0}));
    EXPECT_EQ(dst2->getCompilerData()->getSrc(0), (VneBlockPort{r, 0}));
    const VNBlock* inner = block->getOwnedGraph()->findBlock(u"Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_GE(inner->getCompSortedOrderIndex(), 0) << "the new L's contents are compiled";
    EXPECT_TRUE(vnsv::recordedWarnings().empty());
}

} // namespace

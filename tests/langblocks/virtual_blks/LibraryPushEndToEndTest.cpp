// A built model with a linked block inside a subsystem, between two connected blocks, and the open
// library it links to: the linked block is changed (its mask value and an extra output) and pushed.
// The library then holds the copy, selected, at the library block's place and under its handle, and
// the model still compiles through its linked block, whose link its next update refreshes.

#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNGrUtil.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/virtual_blks/LibraryTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class LibraryPushEndToEndTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        libFilter = &lib.builder.block(GROUND_BLOCK, u"Filter", 1, 1);
        libFilter->setGrMask(std::make_unique<VNMaskInterface>(u"filter", std::vector<std::u16string>{u"gain"}));
        vnsvDiscardDiagnostic(const_cast<VNMaskInterface*>(libFilter->getGrMask())->setParamValue(0, u"1", false));
        getBlockLinkInfo(libFilter, true)->blockMTime = BlockMTimeType(900, 0);
        vnBlockDiagramEditParams::get(&lib.diagram())->blockTimeMark = true; // links compare block times

        ss = b.subsystem(u"S", 1, 1);
        a = &b.block(GROUND_BLOCK, u"A", 1, 1, ss.graph);
        linked = &b.block(GROUND_BLOCK, u"Filter", 1, 1, ss.graph);
        linked->setGrReferenceBlock(u"e2eplib/Filter");
        LinkInfo* info = getBlockLinkInfo(linked, true);
        info->linked = true;
        info->linkedBlockMTime = BlockMTimeType(900, 0);
        linked->setGrMask(std::make_unique<VNMaskInterface>(*libFilter->getGrMask()));
        z = &b.block(GROUND_BLOCK, u"Z", 1, 1, ss.graph);
        b.connect(*ss.inport(0), 0, *a, 0);
        b.connect(*a, 0, *linked, 0);
        b.connect(*linked, 0, *z, 0);
        b.connect(*z, 0, *ss.outport(0), 0);

        ctx.engine.rec.answerWith("copyBlockIntoGraph", [](const vntest::RecordedCall& c) {
            VNBlock* copy = c.arg<const VNBlock*>(0)->Clone();
            copy->setGrName(c.arg<std::u16string>(2));
            if (c.arg<int>(6) == ReferenceBlockInternal::COPY_TO_LIBRARY) {
                copy->setGrReferenceBlock(u""); // a library's own block is no link
                getBlockLinkInfo(copy, true)->linked = false;
            }
            c.arg<vnGraph*>(1)->addBlock(copy);
            *c.arg<VNBlock**>(8) = copy;
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
        linktest::scriptCopyDisposal(ctx);
    }

    vntest::ScopedEngineContexts ctx;
    linktest::OpenLibrary lib{u"e2eplib"};
    VNBlock* libFilter = nullptr;
    vntest::DiagramBuilder::Subsystem ss;
    VNBlock* a = nullptr;
    VNBlock* linked = nullptr;
    VNBlock* z = nullptr;
};

TEST_F(LibraryPushEndToEndTest, TheChangedLinkedBlockIsPushedAndTheLibraryHoldsTheCopy)
{
    b.compile();
    ASSERT_EQ(linked->getCompilerData()->getSrc(0), (VneBlockPort{a, 0}));
    ASSERT_FALSE(ReferenceBlock::IsStaleLink(linked));

    // The change: a new mask value and one more output.
    vnsvDiscardDiagnostic(const_cast<VNMaskInterface*>(linked->getGrMask())->setParamValue(0, u"5", false));
    linked->setGrNumOutputPorts(2);
    const double libHandle = libFilter->getHandle();
    lib.diagram().setLocked(true);

    vnsvDiagnosticImpl* d = ReferenceBlock::UpdateLibraryBlock(linked);
    EXPECT_EQ(vnsvGetNumItemsInDiagnostic(d), 0u);
    vnsvDiscardDiagnostic(d);
    libFilter = nullptr; // the engine removed it

    VNBlock* copy = lib.diagram().getRootGraph()->findBlock(u"Filter");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(lib.diagram().getRootGraph()->getBlocks().size(), 1u) << "the old library block is gone";
    ASSERT_NE(copy->getGrMask(), nullptr);
    EXPECT_EQ(copy->getGrMask()->getParamValue(0), u"5") << "the library holds the changed value";
    EXPECT_EQ(copy->getGrNumOutputPorts(), 2);
    EXPECT_EQ(copy->getHandle(), libHandle);
    EXPECT_EQ(VNBlock::Handle2Block(libHandle), copy);
    EXPECT_FALSE(getGrIsBlockLinked(copy));
    EXPECT_TRUE(copy->getGrSelected());
    EXPECT_FALSE(lib.diagram().isLocked());
    EXPECT_TRUE(VNGrUtil::getTemporaryGraph()->getBlocks().empty());

    // The model is untouched by the push and still compiles through its linked block; the link
    // no longer matches the library block's time.
    EXPECT_EQ(ss.graph->findBlock(u"Filter"), linked);
    b.compile();
    EXPECT_EQ(linked->getCompilerData()->getSrc(0), (VneBlockPort{a, 0}));
    EXPECT_EQ(z->getCompilerData()->getSrc(0), (VneBlockPort{linked, 0}));
    EXPECT_TRUE(ReferenceBlock::IsStaleLink(linked));
}

} // namespace

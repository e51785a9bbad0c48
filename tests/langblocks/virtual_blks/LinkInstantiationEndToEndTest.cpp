// A built model with a Reference block between two connected blocks inside a subsystem, and an open
// library holding the block the reference names: instantiation replaces the Reference block by a
// copy of the library block (the engine's calls and the graphical events in their order), and the
// compiled model walks the same lines through the copy, which answers the Reference block's handle.

#include "langblocks/virtual_blks/LibraryLinkEvents.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "platform/blockdiagram/compileengine/VneCompilerData.hpp"
#include "platform/blockdiagram/diagramgraph/VNGrUtil.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/virtual_blks/LibraryTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Connection = boost::signals2::scoped_connection;

// Builds the chain inport, A, Ref, Z, outport in a subsystem, scripts the engine's copy and
// removal, and records instantiation in two places: the engine's call log, filtered by operation,
// and a list filled by event listeners. The test compiles, instantiates Ref, checks both records
// and compiles again, so the lines are followed through the new block. The Reference block is
// deleted on the way, so anything needed from it must be read beforehand.
class LinkInstantiationEndToEndTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        vnsv::clearRecordedWarnings();
        libGain = &lib.builder.block(GROUND_BLOCK, u"Gain", 1, 1);
        ss = b.subsystem(u"S", 1, 1);
        a = &b.block(GROUND_BLOCK, u"A", 1, 1, ss.graph);
        z = &b.block(GROUND_BLOCK, u"Z", 1, 1, ss.graph);
        ref = &b.adopt(std::unique_ptr<ReferenceBlock>(ReferenceBlock::CreateCoreDefaultReferenceBlock(&b.blockContext())),
                       u"Ref", ss.graph);
        // The port counts are set before the lines are drawn, because lines enter input 0 and
        // leave output 0 of this block. They match the one input and one output of the library's
        // Gain, so the copy can take over both lines.
        ref->setGrNumInputPorts(1);
        ref->setGrNumOutputPorts(1);
        ReferenceBlock::SetRefBlockLibName(ref, u"e2eilib/Gain");
        b.connect(*ss.inport(0), 0, *a, 0);
        b.connect(*a, 0, *ref, 0);
        b.connect(*ref, 0, *z, 0);
        b.connect(*z, 0, *ss.outport(0), 0);

        // By position, argument 0 is the source block, 1 the receiving graph, 2 the name for the
        // copy and 8 the place where the copy is handed back. A null diagnostic means success.
        ctx.engine.rec.answerWith("copyBlockIntoGraph", [](const vntest::RecordedCall& c) {
            VNBlock* copy = c.arg<const VNBlock*>(0)->Clone();
            copy->setGrName(c.arg<std::u16string>(2));
            c.arg<vnGraph*>(1)->addBlock(copy);
            *c.arg<VNBlock**>(8) = copy;
            return static_cast<vnsvDiagnosticImpl*>(nullptr);
        });
        linktest::scriptCopyDisposal(ctx);
    }

    // The engine's library-link calls of the log, in order (the others belong to neighbouring steps).
    std::vector<std::string> linkCalls() const
    {
        // initMask, discardCopy and updateIOBlock are listed although the test expects none of
        // them: a single such call would appear in the result and break the comparison.
        static const std::set<std::string> wanted = {"copyBlockIntoGraph", "noteBlockReplaces", "recordCopyOrigin",
                                                     "initMask", "removeReplacedBlock", "initAfterInstantiation",
                                                     "discardCopy", "updateIOBlock"};
        std::vector<std::string> calls;
        for (const vntest::RecordedCall& c : ctx.engine.rec.calls()) {
            if (wanted.count(c.op) != 0) {
                calls.push_back(c.text());
            }
        }
        return calls;
    }

    vntest::ScopedEngineContexts ctx;
    linktest::OpenLibrary lib{u"e2eilib"};
    VNBlock* libGain = nullptr;
    vntest::DiagramBuilder::Subsystem ss;
    VNBlock* a = nullptr;
    VNBlock* z = nullptr;
    ReferenceBlock* ref = nullptr;
};

TEST_F(LinkInstantiationEndToEndTest, TheReferenceBlockIsReplacedByTheLibraryCopyAndTheModelCompiles)
{
    // The replacement happens in a model that has already been compiled once, so the second
    // compile has to pick up the exchanged block.
    b.compile();
    std::vector<std::string> heard;
    auto& signals = b.diagram().getSignalsManager();
    // The connections are scoped and declared after the list they write to, so they are cut before
    // that list goes away.
    const Connection linked = signals.connect<VNGraphicalEvent, vnlinks::EVENT_BLOCK_LINK, VNBlock*&, VN_Event_Type_Tag>(
        [&](VNBlock*& block, VN_Event_Type_Tag tag) {
            heard.push_back("60 " + std::to_string(tag) + " " + fl::i18n::to_string(block->getFullPath()));
        });
    const Connection done =
        signals.connect<VNGraphicalEvent, vnlinks::EVENT_BLOCK_INSTANTIATED, VNBlock*&, VN_Event_Type_Tag>(
            [&](VNBlock*&, VN_Event_Type_Tag tag) { heard.push_back("62 " + std::to_string(tag)); });
    // Writing into the listeners' list makes the order between the two events and this engine call
    // comparable; the call log alone holds no events.
    ctx.engine.rec.answerWith("initAfterInstantiation", [&](const vntest::RecordedCall&) {
        heard.push_back("init");
        return static_cast<vnsvDiagnosticImpl*>(nullptr);
    });

    // Read now, because the scripted removeReplacedBlock deletes the Reference block during
    // instantiation.
    const double handle = ref->getHandle();
    VNBlock* newBlock = nullptr;
    bool replaced = false;
    BlockMTimeType time;
    ReferenceBlockInternal::InstantiateReferenceBlock(ref, &newBlock, replaced, time, false);
    ref = nullptr; // removed by the engine

    ASSERT_NE(newBlock, nullptr);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(newBlock->getBlockType(), libGain->getBlockType());
    EXPECT_EQ(ss.graph->findBlock(u"Ref"), newBlock);
    EXPECT_EQ(newBlock->getGraph(), ss.graph);
    EXPECT_EQ(heard, (std::vector<std::string>{"60 14 model/S/Ref", "62 26", "init"}));
    // Both blocks bear the name Ref, so they print alike. noteBlockReplaces takes the copy first:
    // with null while it replaces nothing, then with the old block. removeReplacedBlock takes the
    // old block first, and initialisation comes after the old block has gone.
    EXPECT_EQ(linkCalls(),
              (std::vector<std::string>{"copyBlockIntoGraph(Gain, , Ref, 0, 0, 0, 0, 0, ptr)",
                                        "noteBlockReplaces(Ref, null)", "recordCopyOrigin(Ref, Gain)",
                                        "noteBlockReplaces(Ref, Ref)", "removeReplacedBlock(Ref, Ref)",
                                        "initAfterInstantiation(Ref)"}));
    EXPECT_TRUE(VNGrUtil::getTemporaryGraph()->getBlocks().empty());
    EXPECT_FALSE(getGrFailedToResolveLink(newBlock));
    EXPECT_TRUE(vnsv::recordedWarnings().empty());

    EXPECT_EQ(newBlock->getHandle(), handle) << "the copy answers the Reference block's handle";
    // The lookup is checked in the other direction too: the handle must lead to the copy and no
    // longer to the deleted block.
    EXPECT_EQ(VNBlock::Handle2Block(handle), newBlock);

    b.compile();
    EXPECT_GE(newBlock->getCompSortedOrderIndex(), 0) << "the copy is a compiled block of the model";
    EXPECT_EQ(newBlock->getCompilerData()->getSrc(0), (VneBlockPort{a, 0})) << "the line from A reaches the copy";
    EXPECT_EQ(z->getCompilerData()->getSrc(0), (VneBlockPort{newBlock, 0})) << "and the copy drives Z";
}

} // namespace

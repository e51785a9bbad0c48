// Pushing a block whose library block is itself a link into a further library: the change goes into
// the inner library (which keeps its own mask on the copy), the outer library block is then refreshed
// from it by a forced strict update, and the block's mask is copied into the outer block's mask
// through the mask class, unless the block's mask lies on its link.

#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/diagramgraph/vnBlockDiagramEditParams.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/links/VNMaskInterface.hpp"
#include "platform/blockdiagram/links/VNMaskObjectHandle.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/dxo/DxoFactory.hpp"
#include "platform/dxruntime/dxo/omCallMethod.hpp"
#include "platform/testing/ScopedEngineContexts.hpp"
#include "tests/langblocks/mdlref/ModelMaskSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/virtual_blks/LibraryTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<VNMaskInterface> maskOf(const std::u16string& type, dxo::COSInterfacePtr object)
{
    auto mask = std::make_unique<VNMaskInterface>(type, std::vector<std::u16string>{u"p"});
    if (object != nullptr) {
        mask->setMaskObjectHandle(std::make_shared<VNMaskObjectHandle>(std::move(object)));
    }
    return mask;
}

// What the mask class's copy method was given: per call, whether each input holds the expected
// object ("top" / "block" / "none").
struct MaskCopies {
    dxo::COSInterfacePtr top;
    dxo::COSInterfacePtr block;
    std::vector<std::string> calls;
    std::string name(const dxArray* input) const
    {
        if (input == nullptr || dxIsEmpty(input)) {
            return "none";
        }
        const dxo::COSInterfacePtr object = omGetArrayElement(input, 0);
        return object == top ? "top" : object == block ? "block" : "other";
    }
};

class LibraryPushChainTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        innerGain = &inner.add(u"Gain");
        innerGain->setGrMask(maskOf(u"inner", nullptr));
        getBlockLinkInfo(innerGain, true)->blockMTime = BlockMTimeType(300, 0);

        // The outer library's block links to the inner one, with a mask of its own on the link.
        outerGain = &linktest::linkedBlock(outer.builder, u"Gain", u"chaininnerlib/Gain", BlockMTimeType(300, 0));
        std::unique_ptr<VNMaskInterface> outerMask = maskOf(u"outer", copies.top);
        outerMask->setBaseMask(maskOf(u"inner", nullptr));
        outerGain->setGrMask(std::move(outerMask));
        getBlockLinkInfo(outerGain, true)->maskOnLink = true;
        getBlockLinkInfo(outerGain, true)->blockMTime = BlockMTimeType(400, 0);
        outer.diagram().setLocked(true);
        inner.diagram().setLocked(true);
        // Both libraries keep a time per block, which links compare.
        vnBlockDiagramEditParams::get(&inner.diagram())->blockTimeMark = true;
        vnBlockDiagramEditParams::get(&outer.diagram())->blockTimeMark = true;

        block = &linktest::linkedBlock(b, u"Two", u"chainouterlib/Gain", BlockMTimeType(400, 0));
        block->setGrMask(maskOf(u"model", copies.block));
        block->setGrNumOutputPorts(4); // the change that is pushed

        linktest::scriptPushCopies(ctx);
        dxo::registerClassMethod("Vantric.Mask", "copy", [this](int nlhs, dxArray**, int nrhs, const dxArray* const* in) {
            copies.calls.push_back(std::to_string(nlhs) + " " + std::to_string(nrhs) + " " + copies.name(in[0]) + " " +
                                   copies.name(in[1]));
        });
    }
    void TearDown() override { dxo::unregisterClassMethod("Vantric.Mask", "copy"); }

    VNBlock* gainOf(linktest::OpenLibrary& library) { return library.diagram().getRootGraph()->findBlock(u"Gain"); }

    vntest::ScopedEngineContexts ctx;
    MaskCopies copies{modelmasktest::newMaskObject(), modelmasktest::newMaskObject(), {}};
    linktest::OpenLibrary inner{u"chaininnerlib"};
    linktest::OpenLibrary outer{u"chainouterlib"};
    VNBlock* innerGain = nullptr;
    VNBlock* outerGain = nullptr;
    VNBlock* block = nullptr;
};

TEST_F(LibraryPushChainTest, TheInnerLibraryGetsTheChangeTheOuterIsRefreshedAndTheMaskCopied)
{
    vnsvDiagnosticImpl* d = ReferenceBlock::UpdateLibraryBlock(block);
    EXPECT_EQ(vnsvGetNumItemsInDiagnostic(d), 0u);
    vnsvDiscardDiagnostic(d);

    // The inner library holds the block without its mask, under the inner library block's mask.
    VNBlock* innerCopy = gainOf(inner);
    ASSERT_NE(innerCopy, nullptr);
    EXPECT_NE(innerCopy, innerGain);
    EXPECT_EQ(innerCopy->getGrNumOutputPorts(), 4);
    ASSERT_NE(innerCopy->getGrMask(), nullptr);
    EXPECT_EQ(innerCopy->getGrMask()->getMaskType(), u"inner");
    EXPECT_EQ(innerCopy->getGrMask()->getBaseMask(), nullptr);
    EXPECT_FALSE(inner.diagram().isLocked());

    // The outer library block was refreshed from it: a fresh copy keeping its mask on the link.
    VNBlock* outerNow = gainOf(outer);
    ASSERT_NE(outerNow, nullptr);
    EXPECT_EQ(outerNow->getGrNumOutputPorts(), 4);
    ASSERT_NE(outerNow->getGrMask(), nullptr);
    EXPECT_EQ(outerNow->getGrMask()->getMaskType(), u"outer");
    EXPECT_TRUE(outerNow->getGrSelected());
    EXPECT_EQ(getGrLibraryBlockMTime(outerNow), BlockMTimeType::TimestampZero());
    EXPECT_FALSE(outer.diagram().isLocked());

    // The block's mask went into the outer block's mask, target first; the block has it back.
    EXPECT_EQ(copies.calls, (std::vector<std::string>{"0 2 top block"}));
    ASSERT_NE(block->getGrMask(), nullptr);
    EXPECT_EQ(block->getGrMask()->getMaskType(), u"model");
}

TEST_F(LibraryPushChainTest, AMaskOnTheLinkIsNotCopiedIntoTheOuterLibraryBlock)
{
    // The block's "model" mask lies on a mask the block had from the outer library.
    std::unique_ptr<VNMaskInterface> top = block->releaseGrMask();
    top->setBaseMask(maskOf(u"from outer", nullptr));
    block->setGrMask(std::move(top));
    getBlockLinkInfo(block, true)->maskOnLink = true;

    vnsvDiagnosticImpl* d = ReferenceBlock::UpdateLibraryBlock(block);
    EXPECT_EQ(vnsvGetNumItemsInDiagnostic(d), 0u);
    vnsvDiscardDiagnostic(d);

    EXPECT_EQ(gainOf(inner)->getGrNumOutputPorts(), 4);
    EXPECT_EQ(gainOf(outer)->getGrNumOutputPorts(), 4);
    EXPECT_TRUE(copies.calls.empty());
    ASSERT_NE(block->getGrMask(), nullptr);
    EXPECT_EQ(block->getGrMask()->getMaskType(), u"model");
    ASSERT_NE(block->getGrMask()->getBaseMask(), nullptr);
    EXPECT_EQ(block->getGrMask()->getBaseMask()->getMaskType(), u"from outer");
}

} // namespace

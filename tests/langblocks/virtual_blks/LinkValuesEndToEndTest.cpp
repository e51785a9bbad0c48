// A built and compiled model with a linked subsystem Outer (Inner/Gain inside, link data on Outer)
// and Reference blocks: the link data and a Reference block's instance values reach the built
// blocks' parameters, and two Reference blocks into one missing library take their texts from the
// failure a resolution throws.

#include "langblocks/virtual_blks/ApplyLinkData.hpp"
#include "langblocks/virtual_blks/LibraryLinkExceptions.hpp"
#include "langblocks/virtual_blks/ReferenceBlock.hpp"
#include "langblocks/virtual_blks/ReferenceBlockInternal.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/links/LinkInfo.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticServices.hpp"
#include "platform/dxruntime/dxarray/dxArray.hpp"
#include "platform/dxruntime/interp/NamedFunctions.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"
#include "tests/langblocks/virtual_blks/support/LinkValuesSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class LinkValuesEndToEndTest : public lbtest::LangBlocksTest {
protected:
    void SetUp() override
    {
        vnsv::clearRecordedWarnings();
        lvtest::scriptEngine(contexts.engine);
        outer = b.subsystem(u"Outer", 1, 1);
        inner = b.subsystem(u"Inner", 1, 1, outer.graph);
        gain = &b.block(NAMED_BLOCK, u"Gain", 1, 1, inner.graph);
        lvtest::giveDialog(*gain, {gainDesc});
        gain->setGrParamValue(0, std::u16string(u"1"));
        b.connect(*outer.inport(0), 0, *inner.block, 0);
        b.connect(*inner.block, 0, *outer.outport(0), 0);
        b.connect(*inner.inport(0), 0, *gain, 0);
        b.connect(*gain, 0, *inner.outport(0), 0);
        LinkInfo* link = getBlockLinkInfo(outer.block, true);
        link->linked = true;
        link->linkData.first = u"e2elib/Outer";
        VNRootBlockPlatformInfo::setGrLinkData(outer.block, {{u"Inner/Gain", {{"Gain", u"2.5"}}}});

        // A Reference block that recorded an instance value, and the library copy replacing it.
        ref = static_cast<ReferenceBlock*>(&b.add(REFERENCE_BLOCK, u"Ref", 0, 0));
        ReferenceBlock::SetRefBlockLibName(ref, u"e2elib/Scale");
        LinkInfo* refLink = getBlockLinkInfo(ref, true);
        refLink->hasInstanceData = true;
        refLink->instanceData[u"Factor"] = InstanceDataParam{u"4", 0};
        replacement = &b.block(NAMED_BLOCK, u"Scale", 0, 1);
        lvtest::giveMask(*replacement, {{"Factor", u"1"}});
    }

    // The resolution of a link into a library that is not there.
    std::function<void(ReferenceBlock&)> resolve = [](ReferenceBlock& r) {
        throw vnlinks::MissingLibraryException(u"gone2e", r.getFullPath(false));
    };

    vntest::ScopedEngineContexts contexts;
    std::shared_ptr<VNStringPrmDesc> gainDesc = lvtest::textDesc("Gain");
    vntest::DiagramBuilder::Subsystem outer;
    vntest::DiagramBuilder::Subsystem inner;
    VNBlock* gain = nullptr;
    ReferenceBlock* ref = nullptr;
    VNBlock* replacement = nullptr;
    interp::ScopedFunction vnprivate{"vnprivate", [](int nout, dxArray** out, int, const dxArray* const*) {
                                         for (int i = 0; i < nout; ++i) {
                                             out[i] = dxCreateString_UTF16(u"");
                                         }
                                     }};
};

TEST_F(LinkValuesEndToEndTest, LinkDataAndInstanceValuesReachTheCompiledModelsBlocks)
{
    b.compile();
    b.diagram().setDirty(false);
    ApplyLinkData(outer.block, nullptr);
    EXPECT_EQ(gain->getGrParamUValue(0, false), u"2.5");
    EXPECT_FALSE(b.diagram().isDirty());

    bool evaluate = true;
    EXPECT_EQ(ReferenceBlockInternal::CloneDialogValuesFromRefBlock(replacement, ref, evaluate), nullptr);
    EXPECT_FALSE(evaluate);
    EXPECT_EQ(replacement->getGrMask()->getParamValue(0), u"4");
    EXPECT_TRUE(vnsv::recordedWarnings().empty());
}

TEST_F(LinkValuesEndToEndTest, TwoReferenceBlocksIntoOneMissingLibraryTakeTheirTextsFromTheFailure)
{
    auto* second = static_cast<ReferenceBlock*>(&b.add(REFERENCE_BLOCK, u"Ref2", 0, 0, outer.graph));
    ReferenceBlock::SetRefBlockLibName(second, u"gone2e/Other");
    ReferenceBlock::SetRefBlockLibName(ref, u"gone2e/Scale");
    b.compile();
    for (ReferenceBlock* r : {ref, second}) {
        try {
            resolve(*r);
            FAIL() << "the library is missing";
        } catch (const fl::except::IUserException& failure) {
            r->assignErrorMessages(failure, true);
        }
        EXPECT_EQ(r->getLabel().ustring(), vnsvGetMessageFromMessageIDAsUString(
                                               Vantric::Libraries::UnresolvedLinkMissingLibrary(u"gone2e"), true));
        EXPECT_FALSE(r->getTooltip().empty());
        EXPECT_EQ(r->getMessage(), r->getTooltip());
    }
    const auto warnings = vnsv::recordedWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].items.back().identifier(), "Vantric:Engine:UnableToLoadBd");
}

} // namespace

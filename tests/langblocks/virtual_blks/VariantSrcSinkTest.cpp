/*
 * Checks the Variant Source and Variant Sink one block at a time, without compiling a diagram:
 * defaults, port counts, walks from port to port, bus expansion and drawing. The tests set the
 * active choice by hand through setCompiledActiveVariantIndex, then read the outcome from ports,
 * from a connection token or from the calls a WinRec_tag lists. Calls that reach the engine are
 * counted through contexts.engine.rec. Block state carries over from step to step inside a test,
 * so the order of the setters matters to the expectations after them.
 */
#include "langblocks/virtual_blks/VariantSinkBlock.hpp"
#include "langblocks/virtual_blks/VariantSrcBlock.hpp"

#include "platform/blockdiagram/blockcore/vnDialogInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNConnectionInfoToken.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringOrID.hpp"
#include "platform/dxruntime/baseutil/utMemory.hpp"
#include "tests/langblocks/virtual_blks/VariantTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

using lbtest::Message;
using vartest::returned;

class VariantSrcSinkTest : public vartest::VariantTest {
protected:
    // The (block, port) pairs of a walk.
    static std::vector<std::pair<const VNBlock*, int>> walk(const VNBlock& block, int port, bool toInput)
    {
        // A new token for each walk keeps blocks found by an earlier walk out of this result. With
        // toInput set, port is an output index and the pairs name inputs; otherwise it is the
        // reverse.
        VNConnectionInfoToken token;
        toInput ? block.walkThroughToInputFcn(port, &token, false) : block.walkThroughToOutputFcn(port, &token, false);
        std::vector<std::pair<const VNBlock*, int>> out;
        for (int i = 0; i < token.GetNumberOfBlocks(); ++i) {
            out.emplace_back(token.GetBlock(i), token.GetPort(i));
        }
        return out;
    }
    using Walk = std::vector<std::pair<const VNBlock*, int>>;
};

// Gives an empty string both for a block without a description and for one whose description
// carries no ID, so a comparison with a real key fails instead of dereferencing null.
std::string descriptionKey(const VNBlock& block)
{
    const vnsvStringOrID* d = block.getDialogInfo()->description.get();
    return d == nullptr || d->getID() == nullptr ? std::string() : (*d->getID())->getName();
}

} // namespace

TEST_F(VariantSrcSinkTest, NewBlocks)
{
    // CreateDefaultBlock hands back a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<VNBlock> s(VariantSrcBlock::CreateDefaultBlock(&b.blockContext()));
    std::unique_ptr<VNBlock> k(VariantSinkBlock::CreateDefaultBlock(&b.blockContext()));
    EXPECT_EQ(s->getBlockType(), VARIANTSOURCE_BLOCK);
    EXPECT_EQ(s->getName(), u"Variant Source");
    EXPECT_EQ(s->getGrNumInputPorts(), 2);
    EXPECT_EQ(s->getGrNumOutputPorts(), 1);
    EXPECT_STREQ(s->getGrParamStoredText(InlineVariantBlock::PRM_OVERRIDE_USING_VARIANT), "");
    EXPECT_STREQ(s->getGrParamValue(InlineVariantBlock::PRM_ALLOW_ZERO_VARIANT_CONTROLS, false), "off");
    EXPECT_EQ(k->getBlockType(), VARIANTSINK_BLOCK);
    EXPECT_EQ(k->getName(), u"Variant Sink");
    EXPECT_EQ(k->getGrNumInputPorts(), 1);
    EXPECT_EQ(k->getGrNumOutputPorts(), 2);
    EXPECT_STREQ(k->getGrParamStoredText(InlineVariantBlock::PRM_OVERRIDE_USING_VARIANT), "");
    for (const VNBlock* blk : {s.get(), k.get()}) {
        EXPECT_TRUE(blk->isVirtual());
        EXPECT_EQ(descriptionKey(*blk), "Vantric:dialog:VN_DSCPT_VARIANTSRC");
        EXPECT_EQ(blk->getDialogInfo()->helpKey, "");
        EXPECT_EQ(blk->getDialogInfo()->prmDescs.size(), 7u);
        EXPECT_EQ(blk->getBusExpansionPolicy(), 1);
    }
    // One registration for each of the two CreateDefaultBlock calls above; the
    // ConfigureDefaultBlock call further down comes after this count.
    EXPECT_EQ(contexts.engine.rec.count("registerConfiguredDefaultBlock"), 2u);
    // -1 means that no choice is active, and a new block starts that way.
    EXPECT_EQ(dynamic_cast<InlineVariantBlock&>(*s).getCompiledActiveVariantIndex(), -1);

    // Configuring a block zeroes the engine's pointer-sized word, whatever the block held there.
    auto& made = dynamic_cast<InlineVariantBlock&>(*k);
    // A non-zero word is stored first, so that reading 0 afterwards proves configuring wrote it.
    made.setEngineWord(0x5a5a);
    InlineVariantBlock::ConfigureDefaultBlock(&made, "Variant Sink", InlineVariantBlockPrmDecs::getInstance());
    EXPECT_EQ(made.getEngineWord(), 0u);
}

TEST_F(VariantSrcSinkTest, TheChoicePortsFollowTheControls)
{
    // Starts with two outputs, grows to three and shrinks back to two, so both adding and removing
    // ports are covered. The counts are read after CheckPrmsAndCreateDlgPrmCache has run on the
    // new controls.
    VariantSinkBlock& k = sink(u"VK", 2);
    ASSERT_EQ(setControls(k, {"A", "B", "C"}), Message{});
    k.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    EXPECT_EQ(k.getGrNumOutputPorts(), 3);
    EXPECT_EQ(k.getNumVariantChoicePorts(), 3);
    ASSERT_EQ(setControls(k, {"A", "B"}), Message{});
    k.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    EXPECT_EQ(k.getGrNumOutputPorts(), 2);
    EXPECT_EQ(k.getGrNumInputPorts(), 1);

    // The Source's choices are its inputs, so here the input count follows the controls, where the
    // Sink's output count did.
    VariantSrcBlock& s = source(u"VS", 2);
    ASSERT_EQ(setControls(s, {"A", "B", "C"}), Message{});
    s.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    EXPECT_EQ(s.getGrNumInputPorts(), 3);
    EXPECT_EQ(s.getNumVariantChoicePorts(), 3);
}

TEST_F(VariantSrcSinkTest, SourceWalks)
{
    VariantSrcBlock& s = source(u"VS", 2);
    s.setCompiledActiveVariantIndex(1);
    EXPECT_EQ(walk(s, 0, true), (Walk{{&s, 1}}));
    EXPECT_EQ(walk(s, 0, false), Walk{}) << "input 0 is not the active one";
    EXPECT_EQ(walk(s, 1, false), (Walk{{&s, 0}}));
    // All-ports mode lets input 0 through although choice 1 is still the active one.
    s.setWalkthroughAllPorts(true);
    EXPECT_EQ(walk(s, 0, false), (Walk{{&s, 0}}));
    s.setWalkthroughAllPorts(false);
    // Status 2 is commented through: input 0 leads to output 0 whatever the active index, which is
    // still 1 here.
    s.setCommentedStatus(2);
    EXPECT_EQ(walk(s, 0, false), (Walk{{&s, 0}}));

    s.setCompiledActiveVariantIndex(-1);
    EXPECT_EQ(walk(s, 0, true), (Walk{{&s, 0}})) << "commented through: input 0";
    s.setCommentedStatus(0);
    EXPECT_EQ(walk(s, 0, true), Walk{});
    // One hook call for each of the seven walks above, including the one in all-ports mode and
    // those that found nothing.
    EXPECT_EQ(contexts.engine.rec.count("variantWalkThrough"), 7u);
}

TEST_F(VariantSrcSinkTest, SinkWalks)
{
    VariantSinkBlock& k = sink(u"VK", 3);
    // With no active choice, the three outputs found next can come from all-ports mode alone.
    k.setCompiledActiveVariantIndex(-1);
    k.setWalkthroughAllPorts(true);
    EXPECT_EQ(walk(k, 0, false), (Walk{{&k, 0}, {&k, 1}, {&k, 2}}));
    EXPECT_EQ(contexts.engine.rec.count("variantWalkThrough"), 0u) << "no hook in all-ports mode";
    k.setWalkthroughAllPorts(false);
    EXPECT_EQ(walk(k, 0, false), Walk{});
    k.setCommentedStatus(2);
    EXPECT_EQ(walk(k, 0, false), (Walk{{&k, 0}}));
    k.setCommentedStatus(0);
    k.setCompiledActiveVariantIndex(2);
    EXPECT_EQ(walk(k, 0, false), (Walk{{&k, 2}}));
    // Backwards, only the active output 2 leads to the input; output 1 ends the walk.
    EXPECT_EQ(walk(k, 2, true), (Walk{{&k, 0}}));
    EXPECT_EQ(walk(k, 1, true), Walk{});
}

TEST_F(VariantSrcSinkTest, EveryInputTakesPartInBusExpansion)
{
    VariantSrcBlock& s = source(u"VS", 3);
    int* ports = nullptr;
    int count = 0;
    // The block allocates the index array and the caller must release it with utFree. For three
    // inputs it holds 0, 1, 2.
    s.getBusInportsFcn(&ports, &count);
    ASSERT_NE(ports, nullptr);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(std::vector<int>(ports, ports + count), (std::vector<int>{0, 1, 2}));
    utFree(ports);
    const std::vector<vnPort*> onward{s.getGrOutputPort(0)};
    // The answer is set before the call, so the test shows that the block returns the engine's
    // ports unchanged and passes the input's index, 2, as the hook's argument 1.
    contexts.engine.rec.answer("busSourceWalkThrough", onward);
    EXPECT_EQ(s.busSourcePropWalkThru(s.getGrInputPort(2), nullptr, 0), onward);
    EXPECT_EQ(contexts.engine.rec.last("busSourceWalkThrough")->arg<int>(1), 2);
}

TEST_F(VariantSrcSinkTest, TheIcon)
{
    VariantSrcBlock& s = source(u"VS", 2);
    ASSERT_EQ(setControls(s, {"A", "B"}), Message{});
    // The second and fourth values are the left and right edges; both are 10, which makes the
    // width 0.
    const krrect zero{0, 10, 70, 10};
    WinRec_tag none;
    s.Draw(&none, &zero);
    for (const std::string& call : none.calls) {
        // rfind with position 0 matches at the start of the string only, so this is a prefix test.
        EXPECT_EQ(call.rfind("SetFGColor", 0), 0u) << "a block of width 0 draws nothing but its pen: " << call;
    }

    const krrect rect{0, 0, 70, 70};
    s.setCompiledActiveVariantIndex(0);
    WinRec_tag lines;
    s.Draw(&lines, &rect);
    EXPECT_FALSE(lines.calls.empty());
    for (const std::string& call : lines.calls) {
        EXPECT_EQ(call.find("DrawString"), std::string::npos) << call;
    }

    s.setGrBooleanParamValue(InlineVariantBlock::PRM_SHOW_CONDITION_ON_BLOCK, true);
    WinRec_tag labels;
    s.Draw(&labels, &rect);
    std::vector<std::string> texts;
    for (const std::string& call : labels.calls) {
        if (call.rfind("DrawString", 0) == 0) {
            texts.push_back(call);
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"DrawString(A)", "DrawString(B)"}));
    const auto lineCount = [](const WinRec_tag& w) {
        return std::count_if(w.calls.begin(), w.calls.end(), [](const std::string& c) { return c.rfind("LineTo", 0) == 0; });
    };
    // Stubs of three ports, the box outlines are polygons; the one connection line goes.
    EXPECT_EQ(lineCount(lines), 4);
    EXPECT_EQ(lineCount(labels), 3) << "no connection lines with the conditions shown";

    // Zero active choices allowed: the Source adds its ground mark (stem and three bars), the Sink
    // its terminator (bar, two arms, the line across); an override takes the mark away.
    s.setGrBooleanParamValue(InlineVariantBlock::PRM_SHOW_CONDITION_ON_BLOCK, false);
    s.setGrBooleanParamValue(InlineVariantBlock::PRM_ALLOW_ZERO_VARIANT_CONTROLS, true);
    WinRec_tag ground;
    s.Draw(&ground, &rect);
    EXPECT_EQ(lineCount(ground), 4 + 4);
    // The zero-choice parameter stays on; the override alone brings the count from 8 back to 4.
    ASSERT_EQ(returned(InlineVariantBlock::setOverrideUsingVariantUnicode(&s, u"A", 0)), Message{});
    WinRec_tag overridden;
    s.Draw(&overridden, &rect);
    EXPECT_EQ(lineCount(overridden), 4);

    VariantSinkBlock& k = sink(u"VK", 2);
    ASSERT_EQ(setControls(k, {"A", "B"}), Message{});
    // As with the Source, an active choice is set before drawing, so the first 4 is again three
    // stubs, one input and two outputs here, plus one connection line.
    k.setCompiledActiveVariantIndex(1);
    k.setGrBooleanParamValue(InlineVariantBlock::PRM_ALLOW_ZERO_VARIANT_CONTROLS, true);
    WinRec_tag terminator;
    k.Draw(&terminator, &rect);
    EXPECT_EQ(lineCount(terminator), 4 + 4);
}

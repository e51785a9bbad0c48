/*
 * Exercises the Goto Tag Visibility block from its default block up to its icons. Tags are written
 * as raw parameter text, and CheckPrmsAndCreateDlgPrmCache turns that text into the trimmed,
 * checked tag that the static getters read. The tests keep the two forms apart: the upward search
 * and the equation icon use the text as stored, while the checked tag and the classic icon use the
 * trimmed one. Failures arrive as exceptions, which thrownIdentifier converts into an identifier
 * and arguments that can be compared.
 */
#include "langblocks/virtual_blks/GotoTagVBlk.hpp"

#include "platform/blockdiagram/graphics/GraphicsFeatures.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvDiagnosticImpl.hpp"
#include "platform/dxruntime/foundation/IException.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "tests/langblocks/virtual_blks/GotoFromTestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using gftest::GotoFromTest;

class GotoTagVBlkTest : public GotoFromTest {};

// Runs f and returns the identifier of the first diagnostic item raised, or an empty string when
// nothing is thrown. path takes the first message argument and limit the second; each is left
// untouched when the message has too few arguments, so callers give them starting values.
std::string thrownIdentifier(const std::function<void()>& f, std::string* path = nullptr, std::int64_t* limit = nullptr)
{
    try {
        f();
    } catch (const fl::except::IException& e) {
        vnsvDiagnosticImpl* d = vnsvCreateDiagnosticFromIException(e, false);
        std::string id = d->items.front().identifier();
        // args refers into the diagnostic, so the identifier and both arguments are copied out
        // before the diagnostic is discarded below.
        const auto& args = d->items.front().message->getArguments();
        if (path != nullptr && !args.empty()) {
            *path = fl::i18n::to_string(std::get<std::u16string>(args[0]));
        }
        if (limit != nullptr && args.size() > 1) {
            *limit = std::get<std::int64_t>(args[1]);
        }
        vnsvDiscardDiagnostic(d);
        return id;
    }
    return {};
}

} // namespace

TEST_F(GotoTagVBlkTest, TheDefaultBlockAndItsClones)
{
    // The factory returns an owning raw pointer, which the test must hold itself because no
    // diagram owns this block.
    std::unique_ptr<VNBlock> prototype(GotoTagVBlk::CreateCoreDefaultGotoTagVBlock(&b.blockContext()));
    EXPECT_EQ(prototype->getBlockType(), GOTOTAGVISIBILITY_BLOCK);
    EXPECT_EQ(prototype->getName(), u"GotoTagVisibility");
    EXPECT_EQ(prototype->getGrNumInputPorts() + prototype->getGrNumOutputPorts(), 0);
    EXPECT_STREQ(prototype->getGrParamValue(0, false), "A");
    EXPECT_TRUE(prototype->isVirtual());
    EXPECT_NE(prototype->getGrFlagWord() & 0x4000, 0u);
    EXPECT_EQ(prototype->CreateExecutionBlock(), nullptr);
    // The default block keeps no record: the checked tag reads empty, a source is not kept.
    prototype->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    EXPECT_STREQ(GotoTagVBlk::sGetGotoTagVisibilityBlockTagName(prototype.get()), "");
    GotoTagVBlk::sSetGotoTagVisibilitySrc(prototype.get(), prototype.get());
    EXPECT_EQ(GotoTagVBlk::sGetGotoTagVisibilitySrc(prototype.get()), nullptr);

    // A clone behaves differently from the default block: after the parameter check it holds the
    // tag without its blanks, and it keeps a recorded source. The raw parameter still reads with
    // its blanks, so checking does not rewrite what the user typed.
    std::unique_ptr<VNBlock> copy(prototype->Clone());
    copy->setGrParamValue(0, "  Tag1 ");
    copy->CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    EXPECT_STREQ(GotoTagVBlk::sGetGotoTagVisibilityBlockTagName(copy.get()), "Tag1");
    EXPECT_STREQ(GotoTagVBlk::sGetGotoTagVisibilityBlockTagNameParameter(copy.get()), "  Tag1 ");
    GotoTagVBlk::sSetGotoTagVisibilitySrc(copy.get(), prototype.get());
    EXPECT_EQ(GotoTagVBlk::sGetGotoTagVisibilitySrc(copy.get()), prototype.get());
}

TEST_F(GotoTagVBlkTest, AnInvalidTagFailsAndKeepsThePreviousOne)
{
    GotoTagVBlk& v = addVisibility(u"V", "Good");
    // This first check stores Good, the value that must survive each failed check in the loop.
    v.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    const std::string longest(63, 'x');
    // One case for each way to fail: a leading digit, a text that is empty once trimmed, a
    // character that is not allowed in a name, and 64 characters, one more than the limit of 63.
    for (const std::string& bad : {std::string("1abc"), std::string("   "), std::string("a-b"), std::string(64, 'x')}) {
        v.setGrParamValue(0, bad.c_str());
        // Both are fresh in each round, so a value left from the previous failure cannot satisfy
        // the comparisons.
        std::string path;
        std::int64_t limit = 0;
        EXPECT_EQ(thrownIdentifier([&] { v.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{}); }, &path, &limit),
                  "Vantric:blocks:InvGotoFromTagName")
            << bad;
        EXPECT_EQ(path, "model/V");
        EXPECT_EQ(limit, 63);
        EXPECT_STREQ(GotoTagVBlk::sGetGotoTagVisibilityBlockTagName(&v), "Good") << bad;
    }
    // 63 characters fit the record's field with its terminator.
    v.setGrParamValue(0, longest.c_str());
    v.CheckPrmsAndCreateDlgPrmCache(vnEvalParamsSimulationMode{});
    EXPECT_EQ(std::string(GotoTagVBlk::sGetGotoTagVisibilityBlockTagName(&v)), longest);
}

TEST_F(GotoTagVBlkTest, TheNearestVisibilityBlockIsFoundUpwards)
{
    // The nesting is root, S1, S2, S3, with each subsystem placed in the graph of the one before
    // it.
    auto s1 = b.subsystem(u"S1", 0, 0);
    auto s2 = b.subsystem(u"S2", 0, 0, s1.graph);
    auto s3 = b.subsystem(u"S3", 0, 0, s2.graph);
    GotoTagVBlk& root = addVisibility(u"VRoot", "A");
    GotoTagVBlk& spaced = addVisibility(u"Spaced", " B ");
    EXPECT_EQ(GotoTagVBlk::sFindNearestGotoTagBlock(s3.graph, "A"), &root) << "three levels up";
    // S2 lies between S3 and the root, so a search from S3 now stops there. A search from S1
    // starts above S2 and still ends at the root block, which shows that the search does not look
    // down.
    GotoTagVBlk& middle = addVisibility(u"VMiddle", "A", s2.graph);
    EXPECT_EQ(GotoTagVBlk::sFindNearestGotoTagBlock(s3.graph, "A"), &middle) << "an intermediate one first";
    EXPECT_EQ(GotoTagVBlk::sFindNearestGotoTagBlock(s1.graph, "A"), &root);
    // Stored tags are compared as stored.
    EXPECT_EQ(GotoTagVBlk::sFindNearestGotoTagBlock(s3.graph, "B"), nullptr);
    // The root block stored a blank on each side of B, so the search finds it by that exact text
    // and not by the bare letter. The parameter check has not run on these blocks.
    EXPECT_EQ(GotoTagVBlk::sFindNearestGotoTagBlock(s3.graph, " B "), &spaced);
    // A null tag or a null graph gives no block instead of a failure.
    EXPECT_EQ(GotoTagVBlk::sFindNearestGotoTagBlock(s3.graph, nullptr), nullptr);
    EXPECT_EQ(GotoTagVBlk::sFindNearestGotoTagBlock(nullptr, "A"), nullptr);
}

TEST_F(GotoTagVBlkTest, AGotoOrARecordedSourceInTheGraphCounts)
{
    auto s = b.subsystem(u"S", 0, 0);
    GotoTagVBlk& v = addVisibility(u"V", "A", s.graph);
    EXPECT_FALSE(GotoTagVBlk::sExistGotoBlockSrcOrGotoTagVisibilitySrcInGraph(&v));
    addGoto(u"G", "Other", TAG_VISIBILITY_LOCAL, s.graph);
    EXPECT_TRUE(GotoTagVBlk::sExistGotoBlockSrcOrGotoTagVisibilitySrcInGraph(&v)) << "any Goto, whatever its tag";
    // W stands in the root graph. The Goto inside S does not count for it, so the lookup stays
    // within the block's own graph.
    GotoTagVBlk& w = addVisibility(u"W", "A");
    EXPECT_FALSE(GotoTagVBlk::sExistGotoBlockSrcOrGotoTagVisibilitySrcInGraph(&w));
    // With no Goto beside it, a recorded source alone is enough to turn the answer to true.
    GotoTagVBlk::sSetGotoTagVisibilitySrc(&w, &v);
    EXPECT_TRUE(GotoTagVBlk::sExistGotoBlockSrcOrGotoTagVisibilitySrcInGraph(&w));
}

TEST_F(GotoTagVBlkTest, ClassicIconShowsTheTrimmedTagInBraces)
{
    EXPECT_EQ(GotoTagVBlk::classicIconText(u"  A  "), u"{A}");
    const std::u16string hundred(100, u'k');
    // Trimming comes before the cut: the leading blank goes first, then 63 of the 100 letters are
    // kept. The braces are added afterwards and do not count towards the 63.
    EXPECT_EQ(GotoTagVBlk::classicIconText(u" " + hundred), u"{" + std::u16string(63, u'k') + u"}");

    GotoTagVBlk& v = addVisibility(u"V", "  A  ");
    WinRec_tag window;
    // The fields are top, left, bottom, right, so the text lands at x = (20 + 80) / 2 = 50 and y =
    // (10 + 40) / 2 = 25, the point passed to MoveTo.
    const krrect rect{10, 20, 40, 80};
    v.Draw(&window, &rect);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"FrameAndFillIcon(10, 20, 40, 80)", "SetTextAlignment(1, 2)",
                                                       "MoveTo(50, 25)", "DrawString({A})", "SetTextAlignment(0, 3)"}));
    EXPECT_EQ(v.getBlockIconKey(), "");
}

TEST_F(GotoTagVBlkTest, EquationIconReplacesTheClassicDrawing)
{
    vnfeature::ScopedValue math(*VNFEAT_MathGraphicsInBlockIcons, 1);
    vnfeature::ScopedValue svg(*VNFEAT_VNBlockIconSVG, 1);
    // With both features on and the resource builder active, Draw leaves the window untouched and
    // the icon is described by a key and an equation parameter.
    VNBlockIcon::MathGraphics::ResourceBuilder::setActive(true);
    GotoTagVBlk& v = addVisibility(u"V", " A ");
    WinRec_tag window;
    const krrect rect{0, 0, 10, 10};
    v.Draw(&window, &rect);
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(v.getBlockIconKey(), "BlockIcon.GotoTagVisibility");
    // Asking twice is deliberate: the second call must return the same key without registering the
    // icon again, which the count of 1 confirms.
    EXPECT_EQ(v.getBlockIconKey(), "BlockIcon.GotoTagVisibility");
    EXPECT_EQ(VNBlockIcon::getBlockIconRegistrationCount("BlockIcon.GotoTagVisibility"), 1);
    VNBlockIcon::IconData data;
    v.PrepareIconData(&data);
    const std::u16string* equation = data.parameters.getMember(VNBlockIcon::MathGraphics::defaultEquationParamName());
    ASSERT_NE(equation, nullptr);
    // The equation keeps the blanks of the stored tag, unlike the classic icon, which would show
    // {A} for the same parameter.
    EXPECT_EQ(*equation, u"<mtext>{ A }</mtext>");
    VNBlockIcon::MathGraphics::ResourceBuilder::setActive(false);
}

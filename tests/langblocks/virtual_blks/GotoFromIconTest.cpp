/*
 * Checks the text, outline, drawing and hit test of the Goto and From icons against literal
 * expected values. The text cases set a block's parameters, script the engine's signal name and
 * compare the resulting string. The geometry cases go from the stored rotation to an orientation
 * code from 0 to 3, and from that code to an outline and a text rectangle. Drawing goes into a
 * recording window whose call list is compared as strings, so the order of paint calls matters as
 * well as their arguments.
 */
#include "langblocks/virtual_blks/GotoFromIcon.hpp"

#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"
#include "tests/langblocks/virtual_blks/GotoFromTestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

class GotoFromIconTest : public gftest::GotoFromTest {
protected:
    // The signal name the engine reports for every port.
    void signalNamed(const std::u16string& name) { contexts.engine.rec.answer<std::u16string>("getPortSignalName", name); }
};

} // namespace

TEST_F(GotoFromIconTest, TextByVisibilityAndOption)
{
    // Visibility picks the brackets: 0 gives [A], 1 gives {A}, 2 gives none. Option picks the
    // content: 0 the tag, 1 the signal name in angle brackets, 2 both. An empty or blank name
    // leaves just the tag, and a name already in angle brackets gets no second pair.
    struct Case {
        int visibility;
        int option;
        std::u16string signal;
        std::u16string text;
    };
    const Case cases[] = {
        {0, 0, u"s", u"[A]"},   {1, 0, u"s", u"{A}"},   {2, 0, u"s", u"A"},   {0, 1, u"s", u"<s>"},
        {0, 2, u"s", u"[A<s>]"}, {0, 1, u"", u"[A]"},   {1, 1, u"  ", u"{A}"}, {0, 1, u"<s>", u"<s>"},
        {2, 2, u"<s>", u"A<s>"},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::u16string name(u"F");
        name.append(fl::i18n::to_ustring(std::to_string(n++)));
        // The tag has blanks on both sides, yet every expected text shows a bare A, so trimming is
        // covered too.
        FromBlk& f = addFrom(name, " A ");
        f.setGrEnumParamValue(FromBlk::PRM_TAG_VISIBILITY, c.visibility);
        f.setGrEnumParamValue(FromBlk::PRM_ICON_DISPLAY, c.option);
        // The scripted name applies to every port, so it has to be set again for each case before
        // the text is read.
        signalNamed(c.signal);
        EXPECT_EQ(GotoFromIconText(&f), c.text) << c.visibility << "/" << c.option << " " << fl::i18n::to_string(c.signal);
    }
    // A blank name falls back on the label.
    FromBlk& f = addFrom(u"Fallback", "A");
    f.setGrEnumParamValue(FromBlk::PRM_ICON_DISPLAY, 1);
    signalNamed(u" ");
    // The label is scripted only after the table has run. Set earlier, it would turn the cases
    // with an empty or blank name into <lbl> instead of the plain tag.
    contexts.engine.rec.answer<std::u16string>("getPortSignalLabel", u"lbl");
    EXPECT_EQ(GotoFromIconText(&f), u"<lbl>");
}

TEST_F(GotoFromIconTest, LongTextsAreCut)
{
    const std::string tag(70, 'a');
    FromBlk& f = addFrom(u"F", tag.c_str());
    // Brackets included, the full text would be 72 characters. The cut keeps the first 58, the
    // opening bracket and 57 letters, then adds the dots and the closing bracket, 62 in all.
    EXPECT_EQ(GotoFromIconText(&f), u"[" + std::u16string(57, u'a') + u"...]");
    f.setGrEnumParamValue(FromBlk::PRM_ICON_DISPLAY, 2);
    signalNamed(u"s");
    EXPECT_EQ(GotoFromIconText(&f), u"[" + std::u16string(57, u'a') + u"...>]") << "58, '...', '>' and the bracket";
    // 64 characters stay whole.
    FromBlk& g = addFrom(u"G", std::string(62, 'b').c_str());
    // 62 letters and two brackets make exactly 64, the longest text shown here uncut.
    EXPECT_EQ(GotoFromIconText(&g).size(), 64u);
}

TEST_F(GotoFromIconTest, AGotoPointsToItsInputAFromToItsOutput)
{
    GotoBlk& g = addGoto(u"G", "A", TAG_VISIBILITY_LOCAL);
    FromBlk& f = addFrom(u"F", "A");
    EXPECT_EQ(GotoFromOrientationCode(&g), 2) << "facing right, pointing left";
    EXPECT_EQ(GotoFromOrientationCode(&f), 0);
    f.setGrRotation(90.0);
    g.setGrRotation(270.0);
    EXPECT_EQ(GotoFromOrientationCode(&f), 1);
    EXPECT_EQ(GotoFromOrientationCode(&g), 1);

    // The outline of each code, for a 40-by-20 rectangle (points across, down).
    const krrect r{0, 0, 20, 40};
    auto points = [](const GotoFromIconShape& s) {
        std::string out;
        for (const krpoint& p : s.outline.points) {
            out.append("(").append(std::to_string(p.h)).append(",").append(std::to_string(p.v)).append(")");
        }
        return out;
    };
    // The far edges lie at 39 and 19, one less than the rectangle's right and bottom. For codes 0
    // and 2 the point takes 10 of the width; for 1 and 3 the shoulders sit 5 in from the bottom or
    // top.
    EXPECT_EQ(points(GotoFromIconShapeFor(r, 0)), "(29,19)(0,19)(0,0)(29,0)(39,10)(29,19)");
    EXPECT_EQ(points(GotoFromIconShapeFor(r, 1)), "(0,15)(0,0)(39,0)(39,15)(20,20)(0,15)");
    EXPECT_EQ(points(GotoFromIconShapeFor(r, 2)), "(39,19)(10,19)(0,10)(10,0)(39,0)(39,19)");
    EXPECT_EQ(points(GotoFromIconShapeFor(r, 3)), "(39,19)(0,19)(0,5)(20,0)(39,5)(39,19)");
    // The text rectangle leaves out the point: with code 2 it starts at 10, where the slanted
    // edges end.
    const krrect t = GotoFromIconShapeFor(r, 2).text;
    EXPECT_EQ((std::vector<int>{t.left, t.top, t.right, t.bottom}), (std::vector<int>{10, 0, 39, 19}));
}

// The point of the outline follows the stored rotation (a negative one: mirrored), drawn as the
// editor draws the block. Outlines of a 40-by-20 rectangle per code, points as "down across".
TEST_F(GotoFromIconTest, ThePointFollowsTheRotationAndTheMirror)
{
    const char* outline[] = {"19 29; 19 0; 0 0; 0 29; 10 39; 19 29", "15 0; 0 0; 0 39; 15 39; 20 20; 15 0",
                             "19 39; 19 10; 10 0; 0 10; 0 39; 19 39", "19 39; 19 0; 5 0; 0 20; 5 39; 19 39"};
    struct Case {
        double rotation;
        int from; // code: 0 right, 1 bottom, 2 left, 3 top
        int gotoCode;
    };
    // Turned a quarter at a time the point goes round; mirrored, a block facing right or left faces
    // the other way, one facing down or up keeps its side. A Goto points the opposite way.
    const Case cases[] = {{0.0, 0, 2},   {90.0, 1, 3},   {180.0, 2, 0},   {270.0, 3, 1},
                          {-0.0, 2, 0},  {-90.0, 1, 3},  {-180.0, 0, 2},  {-270.0, 3, 1}};
    FromBlk& f = addFrom(u"F", "A");
    GotoBlk& g = addGoto(u"G", "A", TAG_VISIBILITY_LOCAL);
    const krrect r{0, 0, 20, 40};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotation " << c.rotation);
        for (auto [block, code] : {std::pair<VNBlock*, int>{&f, c.from}, std::pair<VNBlock*, int>{&g, c.gotoCode}}) {
            block->setGrRotation(c.rotation);
            EXPECT_EQ(GotoFromOrientationCode(block), code) << fl::i18n::to_string(block->getName());
            // A new window for each block keeps the fill at index 1, right after the first colour
            // call.
            WinRec_tag window;
            block->Draw(&window, &r);
            ASSERT_GE(window.calls.size(), 2U);
            EXPECT_EQ(window.calls[1], "PaintPoly(" + std::string(outline[code]) + ")");
        }
    }
}

TEST_F(GotoFromIconTest, DrawingPaintsOutlinesAndCentresTheText)
{
    FromBlk& f = addFrom(u"F", "A");
    WinRec_tag window;
    const krrect r{0, 0, 20, 40};
    f.Draw(&window, &r);
    EXPECT_EQ(window.calls,
              (std::vector<std::string>{"SetFGColor(1)", "PaintPoly(19 29; 19 0; 0 0; 0 29; 10 39; 19 29)",
                                        "SetFGColor(0)", "DrawPoly(19 29; 19 0; 0 0; 0 29; 10 39; 19 29)",
                                        "SetTextAlignment(1, 2)", "MoveTo(14, 9)", "DrawString([A])",
                                        "SetTextAlignment(0, 3)"}));

    // Too wide for the block: "-T-".
    WinRec_tag narrow;
    const krrect small{0, 0, 20, 12};
    f.setGrParamValue(FromBlk::PRM_GOTO_TAG, "Long");
    f.Draw(&narrow, &small);
    EXPECT_EQ(narrow.calls[6], "DrawString(-T-)");

    // Wider than the text rectangle but not than the block: the text rectangle grows over the point.
    krrect text{0, 0, 19, 29};
    const krrect block{0, 0, 20, 40};
    GotoFromCheckTextRectOffsets(&f, &window, &block, &text, "abcdef"); // 36 wide
    // The 36-wide text does not fit in 29, so the right side moves out to 37, still inside the
    // block's 40.
    EXPECT_EQ(text.right, 37);
    GotoBlk& g = addGoto(u"G", "A", TAG_VISIBILITY_LOCAL);
    krrect left{0, 10, 19, 39};
    GotoFromCheckTextRectOffsets(&g, &window, &block, &left, "abcdef");
    // A Goto's point is on the left, so the right side stays at 39 and the left one moves from 10
    // to 2, again 37 across.
    EXPECT_EQ(left.left, 2);
    f.setGrRotation(90.0);
    krrect down{0, 0, 15, 20};
    GotoFromCheckTextRectOffsets(&f, &window, &block, &down, "abcdef");
    EXPECT_EQ(down.right, 20) << "codes 1 and 3 keep the rectangle";
}

TEST_F(GotoFromIconTest, APointNearTheSlantedEdgeHits)
{
    FromBlk& f = addFrom(u"F", "A");
    f.setGrLocation(krrect{0, 0, 20, 40});
    // krpoint stores down before across, so the helper swaps its arguments to let the checks read
    // across first.
    auto at = [](int h, int v) { return krpoint{static_cast<std::int16_t>(v), static_cast<std::int16_t>(h)}; };
    EXPECT_TRUE(f.IsPointOnBlock(at(10, 10)));
    // The upper slanted edge runs from (29,0) to (39,10), where across minus down is 29. At (35,5)
    // the difference is 30, which is 1/√2 or about 0.7 away; at (36,5) it is 31, about 1.4 away.
    // The accepted distance therefore lies between those two.
    EXPECT_TRUE(f.IsPointOnBlock(at(34, 5))) << "on the edge";
    EXPECT_TRUE(f.IsPointOnBlock(at(35, 5))) << "0.7 beyond it";
    EXPECT_FALSE(f.IsPointOnBlock(at(36, 5))) << "1.4 beyond it";
    // This point is inside the block's rectangle but in the corner cut off by the slant, so a
    // plain rectangle test would wrongly accept it.
    EXPECT_FALSE(f.IsPointOnBlock(at(39, 1)));
}

/*
 * Checks what a subsystem block draws, and which icon key it reports, by comparing strings. The
 * window is a recorder that adds a line of text for each drawing call, so the tests fix the order
 * of the calls as well as their coordinates. Rectangles and port positions are round numbers from
 * which the expected offsets can be read off. The key tests set the block type, the context's
 * answer, the graph flag and the state word, and then ask for the key.
 */
#include "langblocks/subsys/SubsystemBlock.hpp"

#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "tests/langblocks/subsys/SubsystemTestSupport.hpp"
#include "tests/langblocks/support/LangBlocksHost.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sstest::subsystemOf;

class SubsystemDrawingTest : public lbtest::LangBlocksTest {
protected:
    vntest::DiagramBuilder::Subsystem ss = b.subsystem(u"S", 1, 1);
    SubsystemBlock& block = subsystemOf(ss);
    WinRec_tag window;
};

} // namespace

TEST_F(SubsystemDrawingTest, TheIconIsDrawnInFractionsOfTheRectangle)
{
    // Width 60 and height 100 from (10, 20): x = 10 + 60 fx, y = 20 + 100 fy, truncated.
    krrect rect;
    guiSetRect(rect, 10, 20, 70, 120);
    block.DrawIconInRect(&window, &rect);
    // For example, x 46 is 10 + 60 * 0.6 and y 90 is 20 + 100 * 0.7. FrameOval lists y before x,
    // unlike the line calls: the oval spans y 60 to 80 and x 38 to 53, so the line ending at (53,
    // 70) meets its right edge at half height.
    EXPECT_EQ(window.calls, (std::vector<std::string>{
                                "FrameOval(60, 38, 80, 53)",
                                "MoveTo(10, 90)", "LineTo(46, 90)", "LineTo(46, 80)",
                                "MoveTo(69, 70)", "LineTo(53, 70)",
                                "MoveTo(46, 60)", "LineTo(46, 50)", "LineTo(38, 50)", "LineTo(23, 40)",
                                "LineTo(23, 60)", "LineTo(38, 50)",
                                "MoveTo(10, 50)", "LineTo(23, 50)",
                            }));
}

TEST_F(SubsystemDrawingTest, TextMarksAreRedInTheScaledFont)
{
    krrect rect;
    guiSetRect(rect, 10, 20, 70, 120);
    dxFont font;
    font.size = 10.0;
    block.DrawIO(&window, &rect, &font);
    block.DrawRev(&window, &rect, &font);
    // Both marks stand 2 inside the rectangle: +I/O at (10 + 2, 20 + 2), +Rev at (10 + 2, 120 -
    // 2). Size 10 becomes 9.25 both times, so the second call does not scale an already scaled
    // font.
    EXPECT_EQ(window.calls, (std::vector<std::string>{
                                "SetFGColor(2)", "SetFont(9.25)", "SetTextAlignment(0, 0)", "MoveTo(12, 22)",
                                "DrawString(+I/O)",
                                "SetFGColor(2)", "SetFont(9.25)", "SetTextAlignment(0, 4)", "MoveTo(12, 118)",
                                "DrawString(+Rev)",
                            }));
    EXPECT_EQ(font.size, 10.0); // the caller's font is not scaled
}

TEST_F(SubsystemDrawingTest, ExecutionContextBarsByOrientationAndSide)
{
    // The port's stored coordinates are (a, b) = (100, 50); points are (first, second).
    struct BarCase {
        int orientation;
        bool input;
        const char* points;
    };
    // Orientation 0, input: first runs from b + 7 = 57 to b + 10 = 60, second from a - 6 = 94 to a
    // + 6 = 106. The output bar lies opposite, from b - 7 to b - 10. Orientation 2 mirrors 0,
    // while 1 and 3 put the depth along a. The fifth point repeats the first and closes the shape.
    const std::vector<BarCase> cases = {
        {0, true, "57 94; 57 106; 60 106; 60 94; 57 94"},
        {0, false, "43 94; 43 106; 40 106; 40 94; 43 94"},
        {1, true, "44 107; 44 110; 56 110; 56 107; 44 107"},
        {1, false, "44 93; 44 90; 56 90; 56 93; 44 93"},
        {2, true, "43 94; 43 106; 40 106; 40 94; 43 94"},
        {2, false, "57 94; 57 106; 60 106; 60 94; 57 94"},
        {3, true, "44 93; 44 90; 56 90; 56 93; 44 93"},
        // Five deep, from a + 7 to a + 12; every other bar is three deep.
        {3, false, "44 107; 44 112; 56 112; 56 107; 44 107"},
    };
    block.getGrInputPort(0)->setLocation(100, 50);
    block.getGrOutputPort(0)->setLocation(100, 50);
    for (const BarCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.orientation) + (c.input ? " input" : " output"));
        block.setGrOrientation(c.orientation);
        // New recorders for each case, since calls add up in a window. The last argument of the
        // draw call chooses between filling and outlining the same points.
        WinRec_tag painted;
        WinRec_tag outlined;
        block.DrawPortExecContextBars(0, c.input, &painted, true);
        block.DrawPortExecContextBars(0, c.input, &outlined, false);
        EXPECT_EQ(painted.calls, (std::vector<std::string>{std::string("PaintPoly(") + c.points + ")"}));
        EXPECT_EQ(outlined.calls, (std::vector<std::string>{std::string("DrawPoly(") + c.points + ")"}));
    }
}

TEST_F(SubsystemDrawingTest, NoBarForAPortTheBlockDoesNotHave)
{
    // The block has one input and one output, so input 3 and output 1 both lie past the end.
    block.DrawPortExecContextBars(3, true, &window, true);
    block.DrawPortExecContextBars(1, false, &window, false);
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(SubsystemDrawingTest, TheIconKeyByFlavour)
{
    struct KeyCase {
        const char* name;
        int qnBlockType;
        bool harnessStub;
        bool observer;
        unsigned stateWord;
        const char* key;
    };
    // The table also fixes the precedence: block type 2 wins over stub and observer, and the stub
    // wins over the observer.
    const std::vector<KeyCase> cases = {
        {"plain", 0, false, false, 0, ""},
        {"Dravex function", 2, false, false, 0, "BlockIcon.Subsystem.DravexFunction"},
        {"Dravex function observer stub", 2, true, true, 1, "BlockIcon.Subsystem.DravexFunction"},
        {"harness stub", 0, true, true, 0, "BlockIcon.Harness.HarnessStub"},
        {"observer", 0, false, true, 0, "BlockIcon.Observer.ObserverSSEnabled"},
        {"disabled observer", 0, false, true, 5, "BlockIcon.Observer.ObserverSSDisabled"},
        {"state chart", 1, false, false, 0, ""},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every condition is set in each pass, also to its off value, because the cases share one
        // block, context and graph.
        block.setGrEnumParamValue(SubsystemBlock::PRM_QN_BLOCK_TYPE, c.qnBlockType);
        ssContext.rec.answer("iconQuery", c.harnessStub);
        ss.graph->setFlagByte(c.observer ? vnGraph::GRAPH_FLAG_OBSERVER : 0);
        block.setGrStateWord(c.stateWord);
        EXPECT_EQ(block.getBlockIconKey(), c.key);
    }
}

TEST_F(SubsystemDrawingTest, NoIconKeyWithoutADiagram)
{
    // With a diagram, type 2 gives the function key, so the empty key here comes from the null
    // diagram.
    block.setGrEnumParamValue(SubsystemBlock::PRM_QN_BLOCK_TYPE, 2);
    b.blockContext().rec.answer<VNRootBD*>("getBlockDiagram", nullptr);
    EXPECT_EQ(block.getBlockIconKey(), "");
}

/*
 * Checks the window record that stands in for a drawing surface. Each drawing call appends a line
 * of text to one list and, where it selects something, also updates the matching field, so both
 * the order of calls and the final state can be compared. Rectangles, standard colours and the
 * string height are checked along with it.
 */
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(WinRecTag, RecordsEveryCallInOrderAndKeepsWhatWasSelected)
{
    WinRec_tag window;
    krrect rect;
    // The arguments run left, top, right, bottom, unlike the order in which the rectangle is
    // recorded: FrameOval below shows 2, 1, 40, 30. Width is 30 - 1 = 29 and height 40 - 2 = 38.
    guiSetRect(rect, 1, 2, 30, 40);
    EXPECT_EQ(guiRectWidth(rect), 29);
    EXPECT_EQ(guiRectHeight(rect), 38);

    dxFont font;
    font.size = 12.5;
    blk_SetFGColorPtr(&window, vnuGetStandardColor(4));
    blk_SetWindowFont(&window, &font);
    blk_wm_SetTextAlignment(&window, 1, 2);
    blk_wm_MoveTo(&window, 3, 4);
    blk_wm_LineTo(&window, 5, 6);
    blk_FrameOval(&window, &rect);
    blk_wm_DrawString(&window, u"text");
    EXPECT_EQ(window.calls, (std::vector<std::string>{"SetFGColor(4)", "SetFont(12.5)", "SetTextAlignment(1, 2)",
                                                      "MoveTo(3, 4)", "LineTo(5, 6)", "FrameOval(2, 1, 40, 30)",
                                                      "DrawString(text)"}));
    EXPECT_EQ(window.foreground->index, 4);
    EXPECT_EQ(window.font.size, 12.5);
    EXPECT_EQ(window.alignH, 1);
    EXPECT_EQ(window.alignV, 2);
    // Drawing the line leaves the pen at its end point; the oval and the text that follow do not
    // move it.
    EXPECT_EQ(window.penH, 5);
    EXPECT_EQ(window.penV, 6);
}

TEST(WinRecTag, PolygonsAreKeptAsDrawn)
{
    WinRec_tag window;
    const Polygon2 triangle{{{1, 2}, {3, 4}, {5, 6}}};
    blk_PaintPoly(&window, &triangle);
    blk_DrawPoly(&window, &triangle);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"PaintPoly(1 2; 3 4; 5 6)", "DrawPoly(1 2; 3 4; 5 6)"}));
    ASSERT_EQ(window.polygons.size(), 2U);
    // The points are kept as numbers beside the text line, one polygon per call, even when the
    // same polygon is drawn twice.
    EXPECT_EQ(window.polygons[1].points, triangle.points);
}

TEST(WinRecTag, StandardColoursByNumberAndBlackForAnyOther)
{
    EXPECT_EQ(vnuGetStandardColor(2)->red, 1.0);
    EXPECT_EQ(vnuGetStandardColor(2)->green, 0.0);
    EXPECT_EQ(vnuGetStandardColor(8)->index, 8);
    // 8 is still a standard colour; 9 and -1 lie just outside the range and fall back to colour 0
    // instead of null.
    EXPECT_EQ(vnuGetStandardColor(9)->index, 0);
    EXPECT_EQ(vnuGetStandardColor(-1)->index, 0);
}

TEST(WinRecTag, TheStringHeightAndTheFramedIcon)
{
    WinRec_tag window;
    EXPECT_EQ(wm_StringHeight(&window), 10);
    window.stringHeight = 14;
    EXPECT_EQ(wm_StringHeight(&window), 14);
    // Without a window the height is 0, not the default of 10.
    EXPECT_EQ(wm_StringHeight(nullptr), 0);
    const krrect rect{1, 2, 3, 4};
    blk_frame_and_fill_icon(&window, &rect);
    // A null rectangle or a null window records nothing, so a single line remains in the list.
    blk_frame_and_fill_icon(&window, nullptr);
    blk_frame_and_fill_icon(nullptr, &rect);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"FrameAndFillIcon(1, 2, 3, 4)"}));
}

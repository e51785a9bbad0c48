#pragma once
// The window a block draws into, and the editor's drawing calls on it.
//
// There is no screen here: the window records every call, in order, as a line of text (and every
// polygon as drawn), so that what a block draws can be read back:
//   "MoveTo(h, v)", "LineTo(h, v)", "FrameOval(top, left, bottom, right)", "PaintPoly(a b; c d; ...)",
//   "DrawPoly(a b; ...)" (each point as its two coordinates in field order), "SetFGColor(n)" (the
//   standard colour's number), "SetFont(size)", "SetTextAlignment(h, v)", "DrawString(text)",
//   "FrameAndFillIcon(top, left, bottom, right)", "FrameAndFillOvalIcon(top, left, bottom, right)",
//   "FrameArc(top, left, bottom, right, start, arc)" (angles in degrees);
//   the block drawing calls of BlockDrawing.hpp add "DrawTF(numerator / denominator; top, left,
//   bottom, right)" and "TriggerIcon(edge; top, left, bottom, right)".
// The window also keeps what was selected last (colour, font, alignment, pen position).

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"

#include <cstdint>
#include <string>
#include <vector>

class VNBlock;

// A colour: red, green, blue in [0, 1], the standard colour's number (-1 for another colour) and a
// flag byte of the editor's.
struct VN_EXPORT Color_tag {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    int index = -1;
    std::uint8_t flags = 0;
};

// A font: name, angle, weight and size in points.
struct VN_EXPORT dxFont {
    std::u16string name = u"Helvetica";
    double angle = 0.0;
    int weight = 0;
    double size = 10.0;

    void setName(const std::u16string& fontName) { name = fontName; }
    void setAngle(double value) noexcept { angle = value; }
    void setWeight(int value) noexcept { weight = value; }
    double getSize() const noexcept { return size; }
    void setSize(double points) noexcept { size = points; }
};

struct VN_EXPORT WinRec_tag {
    std::vector<std::string> calls;
    std::vector<Polygon2> polygons; // painted or outlined, in drawing order
    const Color_tag* foreground = nullptr;
    dxFont font;
    int alignH = 0;
    int alignV = 0;
    std::int16_t penH = 0;
    std::int16_t penV = 0;
    int stringHeight = 10; // the height of a line of text in the current font, in pixels
    int charWidth = 6;     // the width of one character of text in the current font, in pixels
    int textRotation = 0;  // degrees, counter-clockwise
    std::vector<Color_tag> foregrounds; // every foreground colour set, in order (null ones left out)

    void record(std::string call) { calls.push_back(std::move(call)); }

    // --- current edit object
    // The block the editor is editing in this window (null: none); read through wm_GetCurrentEdit.
    VNBlock* currentEdit = nullptr;
};

// The window's current edit object (null without a window), and its setter (nothing without one).
VN_EXPORT VNBlock* wm_GetCurrentEdit(const WinRec_tag* window) noexcept;
VN_EXPORT void wm_SetCurrentEdit(WinRec_tag* window, VNBlock* block) noexcept;

// The editor's standard colours by number (0 black, 1 white, 2 red, 3 green, 4 blue, 5 cyan,
// 6 magenta, 7 yellow, 8 gray); another number gives black.
VN_EXPORT const Color_tag* vnuGetStandardColor(int index) noexcept;

VN_EXPORT void blk_wm_MoveTo(WinRec_tag* window, std::int16_t h, std::int16_t v);
VN_EXPORT void blk_wm_LineTo(WinRec_tag* window, std::int16_t h, std::int16_t v);
VN_EXPORT void blk_FrameOval(WinRec_tag* window, const krrect* rect);
VN_EXPORT void blk_PaintPoly(WinRec_tag* window, const Polygon2* polygon);
VN_EXPORT void blk_DrawPoly(WinRec_tag* window, const Polygon2* polygon);
VN_EXPORT void blk_SetFGColorPtr(WinRec_tag* window, const Color_tag* color);
VN_EXPORT void blk_SetWindowFont(WinRec_tag* window, const dxFont* font);
VN_EXPORT void blk_wm_SetTextAlignment(WinRec_tag* window, int h, int v);
// Draws the text at the pen position.
VN_EXPORT void blk_wm_DrawString(WinRec_tag* window, const std::u16string& text);

// The height of a line of text in the window's current font, in pixels (0 without a window).
VN_EXPORT int wm_StringHeight(const WinRec_tag* window);
// The same for a block's drawing, and the width of the text in the current font (every character
// the window's character width); 0 without a window.
VN_EXPORT int blk_StringHeight(const WinRec_tag* window);
VN_EXPORT int blk_StringWidth(const WinRec_tag* window, const std::u16string& text);
// Outlines the block's icon in the rectangle and fills it with the background colour: a rectangle
// ("FrameAndFillIcon(top, left, bottom, right)"; nothing without a window or a rectangle), or the
// ellipse inscribed in it.
VN_EXPORT void blk_frame_and_fill_icon(WinRec_tag* window, const krrect* rect);
VN_EXPORT void blk_frame_and_fill_oval_icon(WinRec_tag* window, const krrect* rect);
// The trigger glyph in the rectangle: an edge of the direction (1 rising, -1 falling, 0 either),
// recorded "DrawTriggerIcon(top, left, bottom, right, direction)".
VN_EXPORT void blk_DrawTriggerIconInRect(const VNBlock* block, WinRec_tag* window, const krrect* rect, int direction);
// The function-call glyph of the subsystem's port (the subsystem may be null) with the block's
// name and a second text, recorded "DrawFcnCallIcon(top, left, bottom, right, name, text)".
VN_EXPORT void blk_DrawFcnCallIconInRect(const VNBlock* subsystem, WinRec_tag* window, const krrect* rect,
                                         const std::u16string& name, const std::u16string& text);
// Draws the text as the block's icon text, centred in the rectangle.
VN_EXPORT void blk_label_icon(WinRec_tag* window, const krrect* rect, const std::u16string& text);
// The centre of a rectangle, across (h) and down (v).
VN_EXPORT std::int16_t h_center(const krrect* rect) noexcept;
VN_EXPORT std::int16_t v_center(const krrect* rect) noexcept;

// Sets the rotation of the text drawn next, recorded "SetTextRotation(degrees)".
VN_EXPORT void blk_wm_SetTextRotation(WinRec_tag* window, int degrees);
// The enable glyph in the rectangle, recorded "DrawEnableIcon(top, left, bottom, right)".
VN_EXPORT void blk_DrawEnableIconInRect(const VNBlock* block, WinRec_tag* window, const krrect* rect);
// Draws a port label of the subsystem at the pen position, recorded "DrawPortLabel(text)".
VN_EXPORT void blk_DrawPortLabel(const VNBlock* subsystem, WinRec_tag* window, const std::u16string& text);
// Outlines the arc of the ellipse inscribed in the rectangle from the start angle over the arc angle
// (degrees), recorded "FrameArc(top, left, bottom, right, start, arc)".
VN_EXPORT void blk_FrameArc(const VNBlock* block, WinRec_tag* window, const krrect* rect, int start, int arc);

/*
 * Turns drawing calls into lines of text on the window and updates the window's state where a call
 * selects something, such as the pen, colour, font, alignment or rotation. The glyph, arc, port
 * label, rotation and rectangular icon calls do nothing when a pointer they need is null; the pen,
 * polygon, oval, colour, font, alignment, string and label calls need valid ones. Text
 * measurements come from the window's stringHeight and charWidth, which no call here changes, so
 * selecting a font does not alter them.
 */
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"

#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <array>
#include <sstream>

namespace {

// Writes each point as v then h: the points v 1, h 2 and v 3, h 4 give "1 2; 3 4". An empty
// polygon gives an empty text.
std::string points(const Polygon2& polygon)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < polygon.points.size(); ++i) {
        out << (i == 0 ? "" : "; ") << polygon.points[i].v << ' ' << polygon.points[i].h;
    }
    return out.str();
}

std::string number(double value)
{
    // The stream's default format drops trailing zeros, so 10.0 reads "10", where std::to_string
    // would give "10.000000".
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

const Color_tag* vnuGetStandardColor(int index) noexcept
{
    // The table is static, so pointers to its colours stay valid for the whole run. Each colour's
    // position equals its index field, and new entries must keep that.
    static const std::array<Color_tag, 9> colors = {{
        {0.0, 0.0, 0.0, 0, 0},
        {1.0, 1.0, 1.0, 1, 0},
        {1.0, 0.0, 0.0, 2, 0},
        {0.0, 1.0, 0.0, 3, 0},
        {0.0, 0.0, 1.0, 4, 0},
        {0.0, 1.0, 1.0, 5, 0},
        {1.0, 0.0, 1.0, 6, 0},
        {1.0, 1.0, 0.0, 7, 0},
        {0.5, 0.5, 0.5, 8, 0},
    }};
    // The result is never null: -1 and 9 both give the first entry.
    return index >= 0 && static_cast<std::size_t>(index) < colors.size() ? &colors[static_cast<std::size_t>(index)]
                                                                          : &colors[0];
}

void blk_wm_MoveTo(WinRec_tag* window, std::int16_t h, std::int16_t v)
{
    window->penH = h;
    window->penV = v;
    window->record("MoveTo(" + std::to_string(h) + ", " + std::to_string(v) + ")");
}

void blk_wm_LineTo(WinRec_tag* window, std::int16_t h, std::int16_t v)
{
    // The pen ends at the line's end point, so consecutive calls draw a connected path.
    window->penH = h;
    window->penV = v;
    window->record("LineTo(" + std::to_string(h) + ", " + std::to_string(v) + ")");
}

void blk_FrameOval(WinRec_tag* window, const krrect* rect)
{
    window->record("FrameOval(" + std::to_string(rect->top) + ", " + std::to_string(rect->left) + ", " +
                   std::to_string(rect->bottom) + ", " + std::to_string(rect->right) + ")");
}

void blk_PaintPoly(WinRec_tag* window, const Polygon2* polygon)
{
    // The window stores a copy, so the caller's polygon may be a local, as it is in
    // NormalizedIconPoly::paint.
    window->polygons.push_back(*polygon);
    window->record("PaintPoly(" + points(*polygon) + ")");
}

void blk_DrawPoly(WinRec_tag* window, const Polygon2* polygon)
{
    window->polygons.push_back(*polygon);
    window->record("DrawPoly(" + points(*polygon) + ")");
}

void blk_SetFGColorPtr(WinRec_tag* window, const Color_tag* color)
{
    // Only the pointer is kept here, so the colour must outlive its time as the foreground; the
    // copies in foregrounds do not depend on it.
    window->foreground = color;
    if (color != nullptr) {
        window->foregrounds.push_back(*color);
    }
    // Null is written as -1, the same as a colour whose index is -1, so the line alone does not
    // tell them apart.
    window->record("SetFGColor(" + std::to_string(color == nullptr ? -1 : color->index) + ")");
}

void blk_SetWindowFont(WinRec_tag* window, const dxFont* font)
{
    // A null font leaves the selected font in place and is recorded as size 0.
    if (font != nullptr) {
        window->font = *font;
    }
    window->record("SetFont(" + number(font == nullptr ? 0.0 : font->size) + ")");
}

void blk_wm_SetTextAlignment(WinRec_tag* window, int h, int v)
{
    window->alignH = h;
    window->alignV = v;
    window->record("SetTextAlignment(" + std::to_string(h) + ", " + std::to_string(v) + ")");
}

void blk_wm_DrawString(WinRec_tag* window, const std::u16string& text)
{
    // The line holds only the text; where and how it is drawn follows from the MoveTo, alignment
    // and rotation calls before it.
    window->record("DrawString(" + fl::i18n::to_string(text) + ")");
}

int wm_StringHeight(const WinRec_tag* window)
{
    return window == nullptr ? 0 : window->stringHeight;
}

int blk_StringHeight(const WinRec_tag* window)
{
    return wm_StringHeight(window);
}

int blk_StringWidth(const WinRec_tag* window, const std::u16string& text)
{
    // Counts UTF-16 units: with charWidth 6, "abc" is 18 wide, and a character stored as a
    // surrogate pair counts twice.
    return window == nullptr ? 0 : window->charWidth * static_cast<int>(text.size());
}

namespace {

std::string rectText(const krrect* rect)
{
    // Reads the rectangle without a test, so a null check has to come before the call.
    return std::to_string(rect->top) + ", " + std::to_string(rect->left) + ", " + std::to_string(rect->bottom) + ", " +
           std::to_string(rect->right);
}

} // namespace

void blk_frame_and_fill_icon(WinRec_tag* window, const krrect* rect)
{
    if (window == nullptr || rect == nullptr) {
        return;
    }
    window->record("FrameAndFillIcon(" + rectText(rect) + ")");
}

// The block has no influence on the recorded line, so it may be null; the same holds for the other
// calls here that take a block.
void blk_DrawTriggerIconInRect(const VNBlock*, WinRec_tag* window, const krrect* rect, int direction)
{
    if (window == nullptr || rect == nullptr) {
        return;
    }
    window->record("DrawTriggerIcon(" + rectText(rect) + ", " + std::to_string(direction) + ")");
}

void blk_DrawFcnCallIconInRect(const VNBlock*, WinRec_tag* window, const krrect* rect, const std::u16string& name,
                               const std::u16string& text)
{
    if (window == nullptr || rect == nullptr) {
        return;
    }
    window->record("DrawFcnCallIcon(" + rectText(rect) + ", " + fl::i18n::to_string(name) + ", " +
                   fl::i18n::to_string(text) + ")");
}

void blk_frame_and_fill_oval_icon(WinRec_tag* window, const krrect* rect)
{
    window->record("FrameAndFillOvalIcon(" + rectText(rect) + ")");
}

void blk_label_icon(WinRec_tag* window, const krrect* rect, const std::u16string& text)
{
    window->record("LabelIcon(" + rectText(rect) + "; " + fl::i18n::to_string(text) + ")");
}

std::int16_t h_center(const krrect* rect) noexcept
{
    // The halved sum is cut towards zero, unlike the overload taking a reference: for left -3 and
    // right 0 this gives -1, the other -2. The centre has to fit in 16 bits.
    return static_cast<std::int16_t>((rect->left + rect->right) / 2);
}

std::int16_t v_center(const krrect* rect) noexcept
{
    return static_cast<std::int16_t>((rect->top + rect->bottom) / 2);
}

void blk_wm_SetTextRotation(WinRec_tag* window, int degrees)
{
    if (window == nullptr) {
        return;
    }
    // The rotation stays until the next call, so level text afterwards needs a call with 0.
    window->textRotation = degrees;
    window->record("SetTextRotation(" + std::to_string(degrees) + ")");
}

void blk_DrawEnableIconInRect(const VNBlock*, WinRec_tag* window, const krrect* rect)
{
    if (window == nullptr || rect == nullptr) {
        return;
    }
    window->record("DrawEnableIcon(" + rectText(rect) + ")");
}

void blk_DrawPortLabel(const VNBlock*, WinRec_tag* window, const std::u16string& text)
{
    if (window == nullptr) {
        return;
    }
    window->record("DrawPortLabel(" + fl::i18n::to_string(text) + ")");
}

void blk_FrameArc(const VNBlock*, WinRec_tag* window, const krrect* rect, int start, int arc)
{
    if (window == nullptr || rect == nullptr) {
        return;
    }
    // The angles are written as given, without being brought into one turn.
    window->record("FrameArc(" + rectText(rect) + ", " + std::to_string(start) + ", " + std::to_string(arc) + ")");
}

// --- current edit object

VNBlock* wm_GetCurrentEdit(const WinRec_tag* window) noexcept
{
    return window == nullptr ? nullptr : window->currentEdit;
}

void wm_SetCurrentEdit(WinRec_tag* window, VNBlock* block) noexcept
{
    if (window != nullptr) {
        // The window keeps a plain pointer and does not own the block, so the pointer must be
        // cleared or replaced before the block is destroyed. The change is not recorded in calls.
        window->currentEdit = block;
    }
}

// The subsystem block's drawing: its icon, the text marks, the execution-context bars at its ports
// and its icon key.

#include "langblocks/subsys/SubsystemBlock.hpp"

#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/SubsystemContext.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/vnGraph.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvString.hpp"
#include "platform/dxruntime/i18n/UnicodeConversions.hpp"

#include <cstdint>

namespace {

constexpr int COLOR_RED = 2;
constexpr double MARK_FONT_SCALE = 0.925;

// A coordinate of the icon: truncated toward zero, taken as 16 bits.
std::int16_t coordinate(double value) noexcept
{
    // The step through 32 bits comes first because a double beyond 16 bits cannot be converted
    // directly; the second cast keeps the low 16 bits. So -3.7 gives -3, and 70000.0 gives 4464
    // rather than a clamped value.
    return static_cast<std::int16_t>(static_cast<std::int32_t>(value));
}

// A point given as fractions of the rectangle's width and height.
class IconFrame {
public:
    explicit IconFrame(const krrect& r) noexcept : mRect(r), mWidth(guiRectWidth(r)), mHeight(guiRectHeight(r)) {}

    // A frame with left 10 and width 30 puts the fraction 0.7333 at 10 + 21.999, which truncates
    // to 31, not 32.
    std::int16_t x(double fx) const noexcept { return coordinate(mRect.left + fx * mWidth); }
    std::int16_t y(double fy) const noexcept { return coordinate(mRect.top + fy * mHeight); }
    void moveTo(WinRec_tag* window, double fx, double fy) const { blk_wm_MoveTo(window, x(fx), y(fy)); }
    void lineTo(WinRec_tag* window, double fx, double fy) const { blk_wm_LineTo(window, x(fx), y(fy)); }

    const krrect& rect() const noexcept { return mRect; }
    std::int32_t width() const noexcept { return mWidth; }
    std::int32_t height() const noexcept { return mHeight; }

private:
    krrect mRect;
    std::int32_t mWidth;
    std::int32_t mHeight;
};

// Draws a text mark in red, in the font scaled for marks, with the alignment, at the point.
void drawMark(WinRec_tag* window, const dxFont* font, int alignH, int alignV, std::int16_t h, std::int16_t v,
              const std::u16string& text)
{
    // Colour, font, alignment and pen position are window state, so all four are set before the
    // string is drawn.
    blk_SetFGColorPtr(window, vnuGetStandardColor(COLOR_RED));
    // The caller's font stays as it is: the marks are drawn in a scaled copy.
    dxFont scaled = font == nullptr ? dxFont() : *font;
    scaled.size *= MARK_FONT_SCALE;
    blk_SetWindowFont(window, &scaled);
    blk_wm_SetTextAlignment(window, alignH, alignV);
    blk_wm_MoveTo(window, h, v);
    blk_wm_DrawString(window, text);
}


} // namespace

// The shape is laid out in fractions, so it scales with the rectangle: in a 100 by 100 one at the
// origin the oval runs from (46, 40) to (73, 60).
void SubsystemBlock::DrawIconInRect(WinRec_tag* window, const krrect* rect) const
{
    if (window == nullptr || rect == nullptr) {
        return;
    }
    const IconFrame f(*rect);

    krrect oval;
    guiSetRect(oval, f.x(0.4667), f.y(0.4), f.x(0.7333), f.y(0.6));
    blk_FrameOval(window, &oval);

    // A line enters from the left edge at 0.7 and turns up to meet the oval's lower edge at 0.6.
    f.moveTo(window, 0.0, 0.7);
    f.lineTo(window, 0.6, 0.7);
    f.lineTo(window, 0.6, 0.6);

    // Starts one unit inside the right edge, where a fraction of 1.0 would land on the edge
    // itself, and ends at the oval's right side at half height.
    blk_wm_MoveTo(window, coordinate(rect->left + f.width() - 1), coordinate(rect->top + 0.5 * f.height()));
    f.lineTo(window, 0.7333, 0.5);

    // From the oval's top the line goes up and then left to (0.4667, 0.3), the tip of a triangle;
    // the last lineTo returns to that tip to close it.
    f.moveTo(window, 0.6, 0.4);
    f.lineTo(window, 0.6, 0.3);
    f.lineTo(window, 0.4667, 0.3);
    f.lineTo(window, 0.2333, 0.2);
    f.lineTo(window, 0.2333, 0.4);
    f.lineTo(window, 0.4667, 0.3);

    f.moveTo(window, 0.0, 0.3);
    f.lineTo(window, 0.2333, 0.3);
}

void SubsystemBlock::DrawIO(WinRec_tag* window, const krrect* rect, dxFont* font) const
{
    if (window != nullptr && rect != nullptr) {
        drawMark(window, font, 0, 0, coordinate(rect->left + 2), coordinate(rect->top + 2), u"+I/O");
    }
}

void SubsystemBlock::DrawRev(WinRec_tag* window, const krrect* rect, dxFont* font) const
{
    if (window != nullptr && rect != nullptr) {
        drawMark(window, font, 0, 4, coordinate(rect->left + 2), coordinate(rect->bottom - 2), u"+Rev");
    }
}

// Builds a closed outline of five points, the last repeating the first, then paints or outlines
// it. The bar spans 6 units to either side of the port and begins 7 units from it.
void SubsystemBlock::DrawPortExecContextBars(int port, bool input, WinRec_tag* window, bool fill) const
{
    const vnPort* p = input ? getGrInputPort(port) : getGrOutputPort(port);
    if (p == nullptr || window == nullptr) {
        return;
    }
    const int a = p->getLocationFirst();
    const int b = p->getLocationSecond();
    // The near edge lies at d and the far edge at e. Orientations 0 and 1 add both; 2 and 3
    // subtract d, while their e already carries the opposite sign.
    const int d = input ? 7 : -7;
    Polygon2 bar;
    auto point = [&bar](int first, int second) {
        bar.points.push_back(krpoint{static_cast<std::int16_t>(first), static_cast<std::int16_t>(second)});
    };
    switch (getGrOrientation()) {
    case 0: {
        const int e = input ? 10 : -10;
        // An input port with b = 50 and a = 100 gives first coordinates 57 to 60 and second ones
        // 94 to 106; an output port gives 43 down to 40.
        point(b + d, a - 6);
        point(b + d, a + 6);
        point(b + e, a + 6);
        point(b + e, a - 6);
        point(b + d, a - 6);
        break;
    }
    case 1: {
        const int e = input ? 10 : -10;
        point(b - 6, a + d);
        point(b - 6, a + e);
        point(b + 6, a + e);
        point(b + 6, a + d);
        point(b - 6, a + d);
        break;
    }
    case 2: {
        const int e = input ? -10 : 10;
        point(b - d, a - 6);
        point(b - d, a + 6);
        point(b + e, a + 6);
        point(b + e, a - 6);
        point(b - d, a - 6);
        break;
    }
    case 3: {
        // An upward output bar reaches two units further than every other bar.
        const int e = input ? -10 : 12;
        point(b - 6, a - d);
        point(b - 6, a + e);
        point(b + 6, a + e);
        point(b + 6, a - d);
        point(b - 6, a - d);
        break;
    }
    default:
        // An orientation outside 0 to 3 draws nothing.
        return;
    }
    if (fill) {
        blk_PaintPoly(window, &bar);
    } else {
        blk_DrawPoly(window, &bar);
    }
}

// The tests run in order of precedence, so a Dravex function whose graph carries the observer flag
// still gets the function's key. The empty key is the answer when no case matches or the block has
// no diagram in its context.
std::string SubsystemBlock::getBlockIconKey() const
{
    static const vnsvString dravexFunctionKey(u"BlockIcon.Subsystem.DravexFunction");
    static const vnsvString harnessStubKey(u"BlockIcon.Harness.HarnessStub");
    static const vnsvString observerEnabledKey(u"BlockIcon.Observer.ObserverSSEnabled");
    static const vnsvString observerDisabledKey(u"BlockIcon.Observer.ObserverSSDisabled");
    static const vnsvString emptyKey(u"");

    const vnsvString* key = &emptyKey;
    VnBlockContext* blockContext = getBlockContext();
    if (blockContext != nullptr && blockContext->getBlockDiagram(this) != nullptr) {
        const vnGraph* graph = get_subsystem_graph();
        if (IsDravexFunction()) {
            key = &dravexFunctionKey;
        } else if (mSubsystemContext != nullptr && mSubsystemContext->iconQuery(this)) {
            key = &harnessStubKey;
        } else if (graph != nullptr && (graph->getFlagByte() & vnGraph::GRAPH_FLAG_OBSERVER) != 0) {
            key = getGrStateWord() != 0 ? &observerDisabledKey : &observerEnabledKey;
        }
    }
    return fl::i18n::to_string(key->ustring());
}

VN_FILE_STATICS();

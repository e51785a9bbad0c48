// The Discrete-Time Integrator's icon: the classic icon (the transfer function of the method, a
// limit symbol, the reset and initial-condition port symbols) or the equation icon that the icon
// library renders from the method's formula, with the same port symbols. The icon follows the
// dialog values, not the compiled ones.

#include "langblocks/dintg/DiscreteIntegratorBlock.hpp"
#include "langblocks/dintg/DiscreteIntegratorBlockPrmDescs.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VnBlockContext.hpp"
#include "platform/blockdiagram/diagramgraph/vnPort.hpp"
#include "platform/blockdiagram/graphics/BlockDrawing.hpp"
#include "platform/blockdiagram/graphics/GraphicsFeatures.hpp"
#include "platform/blockdiagram/graphics/VNBlockIcon.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"

#include <cstdint>

namespace {

using Prm = DiscreteIntegratorBlockPrmDescs;

// Compared with the integer from getGrOrientation. The switches below handle RIGHT in their
// default branch, so any other value is drawn as RIGHT too.
enum Orientation { RIGHT = 0, DOWN = 1, LEFT = 2, UP = 3 };

// The texts of one integrator method: the classic icon draws the numerator and denominator, the
// equation icon takes the formula string.
struct MethodTexts {
    const char16_t* numerator;
    const char16_t* denominator;
    const char16_t* equation;
};

// Indexed by the IntegratorMethod value, so the rows must stay in the order of that choice table:
// 0 to 2 integrate and carry Ts, 3 to 5 accumulate and do not.
constexpr MethodTexts kMethods[6] = {
    {u"K Ts", u"z-1", u"$\\frac{K T_s}{z-1}$"},
    {u"K Ts z", u"z-1", u"$\\frac{K T_s z}{z-1}$"},
    {u"K Ts (z+1)", u"2(z-1)", u"$\\frac{K T_s (z+1)}{2(z-1)}$"},
    {u"K", u"z-1", u"${\\lfloor}\\frac{K}{z-1}{\\rceil}$"},
    {u"K z", u"z-1", u"$\\frac{K z}{z-1}$"},
    {u"K (z+1)", u"2(z-1)", u"$\\frac{K (z+1)}{2(z-1)}$"},
};

// Null for a value outside the table leaves the fallback to the caller: PrepareIconData shows a
// placeholder formula and Draw omits the transfer function.
const MethodTexts* methodTexts(int method)
{
    return method >= 0 && method < 6 ? &kMethods[method] : nullptr;
}

// Each test counts one use of its switch; the second is read only when the first passes.
bool equationIconMode()
{
    return *VNFEAT_MathGraphicsInBlockIcons > 0 && *VNFEAT_VNBlockIconSVG >= 3;
}

// Drops the fraction toward zero before narrowing to the 16-bit window coordinate, so 12.8 becomes
// 12.
std::int16_t c16(double value)
{
    return static_cast<std::int16_t>(static_cast<int>(value));
}

// Points are horizontal, then vertical. The first one only moves the pen, so a single point draws
// no line and an empty list does nothing.
void polyline(WinRec_tag* window, std::initializer_list<std::pair<int, int>> points)
{
    bool first = true;
    for (const auto& [h, v] : points) {
        if (first) {
            blk_wm_MoveTo(window, static_cast<std::int16_t>(h), static_cast<std::int16_t>(v));
            first = false;
        } else {
            blk_wm_LineTo(window, static_cast<std::int16_t>(h), static_cast<std::int16_t>(v));
        }
    }
}

// Where a port meets its block (vertical, horizontal); the origin for a port the block lacks.
krpoint portPoint(const vnPort* port)
{
    return port == nullptr ? krpoint{} : port->getLocationPoint(0);
}

// The square of a port symbol at an input port, against the block's edge on the port's side.
krrect inputSymbolSquare(const krrect& block, krpoint port, int side, int orientation)
{
    krrect square;
    // The square is centred on the port along the edge. The far side is computed as near side plus
    // side, which keeps an odd size exact: port.v 50 with side 15 gives 43 to 58.
    switch (orientation) {
    case DOWN:
        guiSetRect(square, port.h - side / 2, block.top, port.h - side / 2 + side, block.top + side);
        break;
    case LEFT:
        guiSetRect(square, block.right - side, port.v - side / 2, block.right, port.v - side / 2 + side);
        break;
    case UP:
        guiSetRect(square, port.h - side / 2, block.bottom - side, port.h - side / 2 + side, block.bottom);
        break;
    default:
        guiSetRect(square, block.left, port.v - side / 2, block.left + side, port.v - side / 2 + side);
        break;
    }
    return square;
}

// The limit symbol of the equation icon, at output port 0.
void drawEquationLimitSymbol(WinRec_tag* window, const krrect& block, krpoint port, int orientation)
{
    // The size follows the text height, so the symbol scales with the font and not with the block.
    const int side = 2 * blk_StringHeight(window);
    int left = 0;
    int top = 0;
    switch (orientation) {
    case DOWN:
        left = port.h - side / 2;
        top = block.bottom + 1 - side;
        break;
    case LEFT:
        left = block.left - 2;
        top = port.v - side / 2;
        break;
    case UP:
        left = port.h - side / 2;
        top = block.top;
        break;
    default:
        // The square reaches two units past the block's edge: with block.right 100 and side 20 it
        // spans 82 to 102. The drawn line ends at 0.8 of the side and so stays inside.
        left = block.right + 2 - side;
        top = port.v - side / 2;
        break;
    }
    const auto at = [&](double a, double b) {
        return std::pair<int, int>{c16(left + a * side), c16(top + b * side)};
    };
    // Vertical values grow downward, so 0.8 is the low level and 0.2 the high one: flat, rising,
    // flat. With left 82 and side 20 the line starts at 82 + 4 = 86.
    polyline(window, {at(0.2, 0.8), at(0.4, 0.8), at(0.6, 0.2), at(0.8, 0.2)});
}

// The argument is the ExternalReset value. The edge kinds 1, 2 and 3 go to the trigger icon
// routine as 1, -1 and 0; kinds 4 and 5 are drawn here; any other value draws nothing.
void drawResetSymbol(VNBlock* block, WinRec_tag* window, const krrect& square, int externalReset)
{
    switch (externalReset) {
    case 1:
        blk_DrawTriggerIconInRect(block, window, &square, 1);
        return;
    case 2:
        blk_DrawTriggerIconInRect(block, window, &square, -1);
        return;
    case 3:
        blk_DrawTriggerIconInRect(block, window, &square, 0);
        return;
    default:
        break;
    }
    const int side = guiRectWidth(square);
    // Horizontal fractions are taken over the middle 80 percent of the square and vertical ones
    // over its full height. With side 20, X(0.5) is left + 2 + 8 and Y(0.75) is top + 15.
    const int inset = static_cast<int>(0.1 * side);
    const int span = static_cast<int>(0.8 * side);
    const auto X = [&](double f) { return static_cast<int>(square.left + inset + f * span); };
    const auto Y = [&](double f) { return static_cast<int>(square.top + f * side); };
    if (externalReset == 4) {
        // The level symbol is one wide pulse: low, up, across, down, low.
        polyline(window, {{X(0.2), Y(0.75)},
                          {X(0.35), Y(0.75)},
                          {X(0.35), Y(0.25)},
                          {X(0.65), Y(0.25)},
                          {X(0.65), Y(0.75)},
                          {X(0.8), Y(0.75)}});
    } else if (externalReset == 5) {
        // The sampled-level symbol is a baseline with three upright strokes standing on it, one
        // for each sample.
        polyline(window, {{X(0.15), Y(0.75)}, {X(0.85), Y(0.75)}});
        for (double f : {0.3, 0.5, 0.7}) {
            polyline(window, {{X(f), Y(0.75)}, {X(f), Y(0.25)}});
        }
    }
}

} // namespace

// An empty key means the classic icon. In equation mode the key is returned even before the
// resource builder is active; registration then waits for a later call, and the static flag limits
// it to one attempt per process.
std::string DiscreteIntegratorBlock::getBlockIconKey() const
{
    static bool registered = false;
    static const std::string key("BlockIcon.DiscreteIntegrator");
    static const std::string empty;
    if (!equationIconMode()) {
        return empty;
    }
    if (!registered && VNBlockIcon::MathGraphics::ResourceBuilder::isActive()) {
        // Set first: a failed registration is not tried again.
        registered = true;
        VNBlockIcon::registerBlockIconFromResource(key, VNBlockIcon::MathGraphics::defaultIconResource(u""));
    }
    return key;
}

void DiscreteIntegratorBlock::PrepareIconData(VNBlockIcon::IconData* data)
{
    if (data == nullptr || *VNFEAT_MathGraphicsInBlockIcons == 0 || *VNFEAT_VNBlockIconSVG < 3) {
        return;
    }
    const MethodTexts* texts = methodTexts(dialogEnum(Prm::INTEGRATOR_METHOD));
    // The formula is passed as the icon's equation parameter, so one registered icon resource
    // serves all methods.
    data->parameters.setMember(VNBlockIcon::MathGraphics::defaultEquationParamName(),
                               texts == nullptr ? u"$???$" : texts->equation);
}

void DiscreteIntegratorBlock::Draw(WinRec_tag* window, const krrect* rect)
{
    if (window == nullptr || rect == nullptr) {
        return;
    }
    const bool limit = getGrParamIntValue(Prm::LIMIT_OUTPUT) != 0;
    const int width = guiRectWidth(*rect);
    const int hc = h_center(*rect);
    const int externalReset = dialogEnum(Prm::EXTERNAL_RESET);
    const bool externalIC = dialogEnum(Prm::INITIAL_CONDITION_SOURCE) == 1;
    const bool portSymbols = externalReset != 0 || externalIC;
    const int orientation = getGrOrientation();

    // Must come first: the fill would cover any symbol drawn before it.
    blk_frame_and_fill_icon(window, rect);

    if (equationIconMode()) {
        if (limit) {
            drawEquationLimitSymbol(window, *rect, portPoint(getGrOutputPort(0)), orientation);
        }
    } else {
        // A copy, because the limit symbol takes the right part of the icon and narrows only the
        // area left for the transfer function.
        krrect tfRect;
        guiCopyRect(tfRect, *rect);
        if (limit) {
            const int height = guiRectHeight(*rect);
            const int top = rect->top;
            // With port symbols on the left edge the line moves right to make room. For width 80
            // and centre 40 it runs from 45 to 75, otherwise from 40 to 70.
            const int x0 = hc + (portSymbols && orientation == RIGHT ? width / 16 : 0);
            // The line normally runs from 5/6 to 1/6 of the height, 50 to 10 for a height of 60.
            // Facing UP or DOWN the port symbols sit on the bottom or top edge, so the level near
            // them is pulled inward by one sixth.
            const int k1 = externalReset != 0 && orientation == UP && externalIC ? 4 : 5;
            const int k2 = orientation == DOWN && externalReset != 0 ? 2 : 1;
            const int y1 = top + k1 * height / 6;
            const int y2 = top + k2 * height / 6;
            polyline(window, {{x0, y1}, {x0 + width / 8, y1}, {x0 + width / 4, y2}, {x0 + 3 * width / 8, y2}});
            tfRect.right = portSymbols && orientation == RIGHT ? hc + static_cast<int>(0.2 * width) : hc;
        }
        if (const MethodTexts* texts = methodTexts(dialogEnum(Prm::INTEGRATOR_METHOD))) {
            blk_draw_tf(this, window, texts->numerator, texts->denominator, &tfRect, u"", false);
        }
    }

    if (!portSymbols) {
        return;
    }
    const int fontHeight = blk_StringHeight(window);
    const int side = static_cast<int>(1.6 * fontHeight);
    if (externalReset != 0) {
        const krrect square = inputSymbolSquare(*rect, portPoint(getGrInputPort(1)), side, orientation);
        drawResetSymbol(this, window, square, externalReset);
    }
    if (externalIC) {
        // The initial-condition port follows the reset port. When the block has fewer than two
        // inputs, the last existing one is used instead, which is 0 for a single input.
        int port = externalReset != 0 ? 2 : 1;
        if (getGrNumInputPorts() < 2) {
            port = getGrNumInputPorts() - 1;
        }
        const krrect square = inputSymbolSquare(*rect, portPoint(getGrInputPort(port)), side, orientation);
        int kind = dialogEnum(Prm::INITIAL_CONDITION_SETTING);
        VnBlockContext* context = getBlockContext();
        // Compatibility is shown as such only while the context keeps it for this block. Otherwise
        // it is resolved to output or state here, so the label shows the setting in effect.
        if (kind == 2 && !(context != nullptr && context->keepsCompatibilityICSetting(this))) {
            kind = getConsistentOutportInitializationWithDIntStateOnlyICMode() ? 1 : 0;
        }
        blk_wm_SetTextAlignment(window, 0, 2);
        const int shift = static_cast<int>(0.2 * side);
        const int x = orientation == LEFT ? square.left - shift : square.left + shift;
        const int y = square.top + side / 3;
        blk_wm_MoveTo(window, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        if (kind == 2) {
            blk_wm_DrawString(window, u"IC");
        } else {
            const std::u16string label = kind == 1 ? u"y" : u"x";
            blk_wm_DrawString(window, label);
            const int half = blk_StringWidth(window, label) / 2;
            // Places a small "o" as a subscript, a third of the text height lower. Halving and
            // doubling rounds the label width down to an even number: 9 gives an offset of 8.
            blk_wm_MoveTo(window, static_cast<std::int16_t>(x + 2 * half),
                          static_cast<std::int16_t>(y + fontHeight / 3));
            blk_wm_DrawString(window, u"o");
        }
    }
}

VN_FILE_STATICS();

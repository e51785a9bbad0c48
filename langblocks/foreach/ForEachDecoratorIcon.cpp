// The For Each subsystem's icon: a stack of three shaded cards with three dots, and the number of
// iterations.

#include "langblocks/foreach/ForEachDecorator.hpp"

#include "langblocks/foreach/VNImplicitIterSSUtil.hpp"
#include "langblocks/subsys/SubsystemBlock.hpp"
#include "messages/FileStatics.hpp"
#include "platform/blockdiagram/blockcore/VNRootBlockPlatformInfo.hpp"
#include "platform/blockdiagram/diagramgraph/VNRootBD.hpp"
#include "platform/blockdiagram/graphics/NormalizedIcon.hpp"
#include "platform/blockdiagram/graphics/WinRec_tag.hpp"
#include "platform/blockdiagram/modelservices/vnsvStringConversions.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// The root diagram's status word bit that says the number of iterations is known.
constexpr std::uint32_t STATUS_ITERATIONS_KNOWN = 0x2000;

// A card's edges as fractions of the icon square, and the share of foreground colour in its fill:
// 0 is pure background. The three cards are the same size, 0.35 by 0.45, and differ in offset and
// shade.
struct Card {
    double x0, x1, y0, y1, shade;
};

// Back to front.
constexpr std::array<Card, 3> kCards{{
    {0.5875, 0.9375, 0.0875, 0.5375, 0.2},
    {0.3625, 0.7125, 0.3125, 0.7625, 0.1},
    {0.2125, 0.5625, 0.4625, 0.9125, 0.0},
}};

// Centres in the same fractions, each step 0.05625 along both axes, which puts the dots on a
// diagonal.
constexpr std::array<std::array<double, 2>, 3> kDots{{{0.41875, 0.25625}, {0.475, 0.2}, {0.53125, 0.14375}}};

void drawCard(const SubsystemBlock* subsystem, WinRec_tag* window, const krrect& square, const Card& card)
{
    // Five points for four corners: the last repeats the first and closes the outline.
    const double x[5] = {card.x0, card.x1, card.x1, card.x0, card.x0};
    const double y[5] = {card.y1, card.y1, card.y0, card.y0, card.y1};
    const NormalizedIconPoly polygon(5, x, y);
    const Color_tag* fg = subsystem->getGrForegroundColorPtr();
    const Color_tag* bg = subsystem->getGrBackgroundColorPtr();
    const double s = card.shade;
    // Each channel is mixed on its own; a shade of 0.2 takes a fifth of the foreground and four
    // fifths of the background.
    Color_tag fill;
    fill.red = s * fg->red + (1 - s) * bg->red;
    fill.green = s * fg->green + (1 - s) * bg->green;
    fill.blue = s * fg->blue + (1 - s) * bg->blue;
    fill.index = -1;
    fill.flags = 0;
    blk_SetFGColorPtr(window, &fill);
    // Filled before it is outlined, so the fill cannot cover the line.
    polygon.paint(window, square);
    // Returns the window to the block's colour, for the outline and because fill is a local that
    // ends with this call.
    blk_SetFGColorPtr(window, fg);
    polygon.draw(window, square);
}

void drawDot(const SubsystemBlock* subsystem, WinRec_tag* window, const krrect& square, double cx, double cy)
{
    constexpr int kPoints = 37;
    constexpr double kRadius = 0.01;
    constexpr double kDegree = 0.017453292519943295;
    double x[kPoints];
    double y[kPoints];
    for (int k = 0; k < kPoints; ++k) {
        // Steps of 10 degrees from 0 to 360, so point 36 falls back on point 0 and closes the
        // circle.
        const double angle = 10.0 * k * kDegree;
        x[k] = kRadius * std::cos(angle);
        y[k] = kRadius * std::sin(angle);
    }
    // The circle is built round the origin and then moved to its centre. In a square 100 across,
    // the radius of 0.01 comes to 1 unit.
    NormalizedIconCoords circle(kPoints, x, y);
    circle.shift(cx, cy);
    circle.draw(window, square);
    blk_SetFGColorPtr(window, subsystem->getGrForegroundColorPtr());
    NormalizedIconPoly(circle).paint(window, square);
}

} // namespace

void ForEachDecorator::PostDrawIcon(SubsystemBlock* subsystem, WinRec_tag* window, const krrect* blockRect,
                                    const krrect* iconRect)
{
    dxFont* font = subsystem->getGrFont();
    const double size = font->getSize();
    // This changes the block's own font object, so the size is put back at the end; the window is
    // given the font again after each change.
    font->setSize(0.9 * size);
    blk_SetWindowFont(window, font);

    // Opposite orientations share a text direction, so 0 and 2 write horizontally and 1 and 3 at
    // 90 degrees.
    switch (subsystem->getGrOrientation()) {
    case 0:
    case 2:
        blk_wm_SetTextRotation(window, 0);
        break;
    case 1:
    case 3:
        blk_wm_SetTextRotation(window, 90);
        break;
    default:
        break;
    }

    const krrect& second = *iconRect;
    const std::int32_t width = second.right - second.left;
    const std::int32_t height = second.bottom - second.top;
    if (width > 0 && height > 0) {
        // The smaller side, at most 100 across.
        const std::int32_t side =
            static_cast<double>(height) / static_cast<double>(width) > 1.0 ? width : height;
        // The halving rounds down: a side of 61 gives a half of 30 and a square of 60, while 240
        // is capped at 50 and gives 100.
        const std::int32_t half = side > 100 ? 50 : side / 2;
        const std::int32_t cx = (second.left + second.right) / 2;
        const std::int32_t cy = (second.top + second.bottom) / 2;
        const krrect square{cy - half, cx - half, cy + half, cx + half};
        // Array order is stacking order; each fill hides the part of the earlier cards that it
        // overlaps.
        for (const Card& card : kCards) {
            drawCard(subsystem, window, square, card);
        }
        for (const auto& dot : kDots) {
            drawDot(subsystem, window, square, dot[0], dot[1]);
        }
        blk_wm_SetTextAlignment(window, 1, 3);
        blk_wm_MoveTo(window, static_cast<std::int16_t>(2 * square.left / 3 + square.right / 3),
                      static_cast<std::int16_t>(5 * square.top / 6 + square.bottom / 6));
    } else {
        // An icon rectangle with no width or height leaves no square to draw in, so the text is
        // placed by the block rectangle instead.
        const krrect& first = *blockRect;
        blk_wm_SetTextAlignment(window, 1, 3);
        blk_wm_MoveTo(window, static_cast<std::int16_t>(static_cast<std::int16_t>(first.left + first.right) / 2),
                      static_cast<std::int16_t>(static_cast<std::int16_t>(first.top + first.bottom) / 2));
    }

    const VNRootBD* diagram = VNRootBlockPlatformInfo::getGrBlockDiagram(subsystem);
    const int iterations = VNImplicitIterSSUtil::GetNumIters(subsystem);
    // A count is shown only when the diagram marks it as known and it is at least 1; a missing
    // diagram or a count of 0 shows "N".
    const bool known = diagram != nullptr && (diagram->getStatusWord() & STATUS_ITERATIONS_KNOWN) != 0;
    blk_wm_DrawString(window, known && iterations >= 1 ? ConvertStdStringToUString(std::to_string(iterations), false)
                                                       : std::u16string(u"N"));

    font->setSize(size);
    blk_SetWindowFont(window, font);
    blk_wm_SetTextRotation(window, 0);
}

VN_FILE_STATICS();

/*
 * Holds an icon's points as two parallel arrays of fractions and turns them into pixel polygons
 * when drawing. Outline and fill both go through toPolygon, so for the same rectangle they cover
 * the same pixel points.
 */
#include "platform/blockdiagram/graphics/NormalizedIcon.hpp"

#include "platform/blockdiagram/graphics/WinRec_tag.hpp"

#include <cmath>
#include <cstdint>

NormalizedIconCoords::NormalizedIconCoords(int count, const double* x, const double* y)
{
    // A negative count gives no points; otherwise both arrays must hold at least count values.
    const std::size_t n = count < 0 ? 0 : static_cast<std::size_t>(count);
    mX.assign(x, x + n);
    mY.assign(y, y + n);
}

void NormalizedIconCoords::shift(double dx, double dy) noexcept
{
    for (double& x : mX) {
        x += dx;
    }
    for (double& y : mY) {
        y += dy;
    }
}

Polygon2 NormalizedIconCoords::toPolygon(const krrect& rect) const
{
    const double width = static_cast<double>(rect.right - rect.left);
    const double height = static_cast<double>(rect.bottom - rect.top);
    Polygon2 polygon;
    polygon.points.reserve(mX.size());
    for (std::size_t i = 0; i < mX.size(); ++i) {
        krpoint p;
        // With left 10 and width 20, x = 0.25 gives 15. Fractions outside 0 to 1 land outside the
        // rectangle, and the result has to fit in 16 bits.
        p.h = static_cast<std::int16_t>(std::lround(rect.left + mX[i] * width));
        p.v = static_cast<std::int16_t>(std::lround(rect.top + mY[i] * height));
        polygon.points.push_back(p);
    }
    return polygon;
}

void NormalizedIconCoords::draw(WinRec_tag* window, const krrect& rect) const
{
    const Polygon2 polygon = toPolygon(rect);
    blk_DrawPoly(window, &polygon);
}

void NormalizedIconPoly::paint(WinRec_tag* window, const krrect& rect) const
{
    const Polygon2 polygon = toPolygon(rect);
    blk_PaintPoly(window, &polygon);
}

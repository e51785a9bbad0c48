#pragma once
// Icon shapes given in coordinates normalized to a rectangle: x from 0 at its left to 1 at its
// right, y from 0 at its top to 1 at its bottom. Drawing maps each point into the rectangle given
// then, rounding to the nearest pixel.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"

#include <vector>

struct WinRec_tag;

class VN_EXPORT NormalizedIconCoords {
public:
    // The first `count` points of the two coordinate arrays.
    NormalizedIconCoords(int count, const double* x, const double* y);

    int getNumPoints() const noexcept { return static_cast<int>(mX.size()); }
    double getX(int i) const { return mX.at(static_cast<std::size_t>(i)); }
    double getY(int i) const { return mY.at(static_cast<std::size_t>(i)); }
    // Moves every point by (dx, dy) normalized units.
    void shift(double dx, double dy) noexcept;
    // The points mapped into the rectangle.
    Polygon2 toPolygon(const krrect& rect) const;
    // Outlines the points in the window's foreground colour (blk_DrawPoly).
    void draw(WinRec_tag* window, const krrect& rect) const;

private:
    std::vector<double> mX;
    std::vector<double> mY;
};

// The same points as a closed polygon, which can also be filled.
class VN_EXPORT NormalizedIconPoly : public NormalizedIconCoords {
public:
    using NormalizedIconCoords::NormalizedIconCoords;
    explicit NormalizedIconPoly(const NormalizedIconCoords& coords) : NormalizedIconCoords(coords) {}
    // Fills the polygon in the window's foreground colour (blk_PaintPoly).
    void paint(WinRec_tag* window, const krrect& rect) const;
};

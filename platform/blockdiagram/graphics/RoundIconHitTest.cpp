/*
 * Scales the point's offset from the centre of the block by the half axes, which turns the ellipse
 * test into a unit circle test.
 */
#include "platform/blockdiagram/graphics/RoundIconHitTest.hpp"

#include "platform/blockdiagram/blockcore/VNBlock.hpp"
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"

namespace BlockUtilities {

bool RoundIconIsPointOnBlockFcn(const VNBlock* block, const krpoint& point)
{
    if (block == nullptr) {
        return false;
    }
    const krrect& r = block->getGrLocation();
    const double a = (r.right - r.left) / 2.0;
    const double b = (r.bottom - r.top) / 2.0;
    // Keeps the divisions below from dividing by zero and rejects inverted rectangles.
    if (a <= 0.0 || b <= 0.0) {
        return false;
    }
    const double dx = (point.h - (r.left + r.right) / 2.0) / a;
    const double dy = (point.v - (r.top + r.bottom) / 2.0) / b;
    return dx * dx + dy * dy <= 1.0;
}

} // namespace BlockUtilities

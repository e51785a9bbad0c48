/*
 * Tests whether a point lies in a polygon or within a tolerance of its outline, walking the edges
 * once for both checks.
 */
#include "platform/blockdiagram/graphics/GeoPolygon.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The distance of (x, y) from the segment a-b.
double distanceToSegment(double x, double y, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    // A zero-length edge has no direction, so t stays 0 and the distance is to its single point.
    double t = length2 > 0.0 ? ((x - ax) * dx + (y - ay) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double px = ax + t * dx - x;
    const double py = ay + t * dy - y;
    return std::sqrt(px * px + py * py);
}

} // namespace

bool geoPtInPolygon(const Polygon2& polygon, double x, double y, double tol)
{
    const std::size_t n = polygon.points.size();
    if (n == 0) {
        return false;
    }
    bool inside = false;
    // Starting j at the last point closes the outline.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = polygon.points[i].h;
        const double yi = polygon.points[i].v;
        const double xj = polygon.points[j].h;
        const double yj = polygon.points[j].v;
        if (distanceToSegment(x, y, xi, yi, xj, yj) <= tol) {
            return true;
        }
        // Each crossing to the right of the point flips the state. The strict comparison on both
        // ends skips horizontal edges, so yj - yi is never zero.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
            inside = !inside;
        }
    }
    return inside;
}

#pragma once
// Hit tests of points against polygons of the editor's geometry.

#include "buildinfo/vn_export.hpp"
#include "platform/blockdiagram/graphics/GuiGeometry.hpp"

// Whether the point (x across, y down) lies inside the closed polygon or within tol of its outline
// (the last point joins the first).
VN_EXPORT bool geoPtInPolygon(const Polygon2& polygon, double x, double y, double tol);

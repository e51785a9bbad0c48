#pragma once
// The editor's grid: coordinates on the canvas snap to its points.

#include "buildinfo/vn_export.hpp"

namespace vnu {
// The grid's spacing in canvas units (5 unless set; 1 or less: no snapping).
VN_EXPORT int getGridSpacing() noexcept;
VN_EXPORT void setGridSpacing(int spacing) noexcept;
// The grid point nearest to the coordinate (halves round away from zero).
VN_EXPORT int snapToNearestGridPoint(int coordinate) noexcept;
} // namespace vnu

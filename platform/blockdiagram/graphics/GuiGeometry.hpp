#pragma once
// The editor's geometry: rectangles in window pixels, points and polygons of 16-bit coordinates.

#include "buildinfo/vn_export.hpp"

#include <cstdint>
#include <vector>

struct VN_EXPORT krrect {
    std::int32_t top = 0;
    std::int32_t left = 0;
    std::int32_t bottom = 0;
    std::int32_t right = 0;
};

struct VN_EXPORT krpoint {
    std::int16_t v = 0;
    std::int16_t h = 0;

    bool operator==(const krpoint&) const = default;
};

// A closed or open polygon: its points in drawing order.
struct VN_EXPORT Polygon2 {
    std::vector<krpoint> points;
};

inline std::int32_t guiRectWidth(const krrect& r) noexcept
{
    return r.right - r.left;
}
inline std::int32_t guiRectHeight(const krrect& r) noexcept
{
    return r.bottom - r.top;
}
// The rectangle's horizontal and vertical centres (rounded towards the top left).
inline std::int32_t h_center(const krrect& r) noexcept
{
    return r.left + (r.right - r.left) / 2;
}
inline std::int32_t v_center(const krrect& r) noexcept
{
    return r.top + (r.bottom - r.top) / 2;
}
inline void guiSetRect(krrect& r, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) noexcept
{
    r = krrect{top, left, bottom, right};
}
inline void guiOffsetRect(krrect& r, std::int32_t dh, std::int32_t dv) noexcept
{
    r.left += dh;
    r.right += dh;
    r.top += dv;
    r.bottom += dv;
}
inline void guiCopyRect(krrect& to, const krrect& from) noexcept
{
    to = from;
}

#pragma once
// The editor's hit test of a block drawn as a round icon.

#include "buildinfo/vn_export.hpp"

class VNBlock;
struct krpoint;

namespace BlockUtilities {

// Whether the point lies on the ellipse inscribed in the block's location (boundary included); a
// block without an extent has no points.
VN_EXPORT bool RoundIconIsPointOnBlockFcn(const VNBlock* block, const krpoint& point);

} // namespace BlockUtilities

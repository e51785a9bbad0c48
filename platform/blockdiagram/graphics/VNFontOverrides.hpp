#pragma once
// The font settings a block overrides of its diagram's block font: the name (unless it is inherited),
// the size in points, the weight and the angle.

#include "buildinfo/vn_export.hpp"

#include <memory>
#include <string>

struct VN_EXPORT VNFontOverrides {
    std::u16string name;
    bool nameInherited = true;
    double size = 10.0;
    int weight = 0;
    int angle = 0;

    // A copy of the overrides (null for null): the name only when it is not inherited, the size,
    // weight and angle always.
    static std::unique_ptr<VNFontOverrides> clone(const VNFontOverrides* overrides);
};

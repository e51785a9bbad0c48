#pragma once
// The expansion object of a block's graphical record: whether the block is shown expanded (its
// contents drawn in place) in its parent's canvas.

#include "buildinfo/vn_export.hpp"

struct VN_EXPORT VNBlockExpansion {
    bool expanded = false;

    bool isExpanded() const noexcept { return expanded; }
};

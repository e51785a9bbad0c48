#pragma once
// What a block supports, as its capabilities record says: the capability set it was made for and
// the flags the propagation and dimension checks read.

#include "buildinfo/vn_export.hpp"

struct VN_EXPORT VnBlockCapabilities {
    int set = 0;
    bool supportsSymbolicDims = false;
    bool supportsFullyKnownDims = false;
};

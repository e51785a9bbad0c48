#pragma once
// How the editor displays a block; the first flag says whether the block's port attributes may be
// shown to the user.

#include "buildinfo/vn_export.hpp"

struct VN_EXPORT VNBlockDisplayRecord {
    bool showPortAttributes = true;
};

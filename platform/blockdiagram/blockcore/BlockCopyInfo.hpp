#pragma once
// What a block carries from a copy to its paste: the block kind's own record of the parts of the
// block that the copy does not keep by itself (for a port block, where it sat in its graph's port
// interface). The block keeps it (VNBlock::setCopyInfo) until the paste uses it.

#include "buildinfo/vn_export.hpp"

class VN_EXPORT BlockCopyInfo {
public:
    virtual ~BlockCopyInfo();
};

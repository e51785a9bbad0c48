#pragma once
// A block's simulation record: the block it belongs to and the simulation time it last saw.

#include "buildinfo/vn_export.hpp"

class VNBlock;

struct VN_EXPORT vnSimBlock_tag {
    VNBlock* block = nullptr;
    double currentTime = 0.0;
};

#pragma once
// The initialize/terminate/reset manager: the checks of initialize, terminate and reset subsystems
// and the queries other blocks make about them.

#include "buildinfo/vn_export.hpp"

class VNBlock;

class VN_EXPORT InitTermResetMgr {
public:
    // The first block above the given one (not the block itself) that is not virtual and is an
    // initialize, terminate or reset subsystem; null when there is none. Not available yet: asking
    // throws an internal error.
    static VNBlock* GetParentInitTermResetSS(const VNBlock* block);
};

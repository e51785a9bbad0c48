#pragma once
// The initialize/terminate/reset manager: the engine's checks of initialize, terminate and reset
// subsystems before and after compilation, and the queries other blocks ask of it.

#include "buildinfo/vn_export.hpp"

class VNBlock;

class VN_EXPORT InitTermResetMgr {
public:
    // The enclosing initialize, terminate or reset subsystem of the block, or null. Not available
    // until the manager's own checks are: asking throws an internal error.
    static VNBlock* GetParentInitTermResetSS(const VNBlock* block);
};

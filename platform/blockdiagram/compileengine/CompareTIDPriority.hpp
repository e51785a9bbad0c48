#pragma once
// How the compiled diagram orders two of its tasks by priority.

#include "buildinfo/vn_export.hpp"

class VNRootBD;

// 1 when task tidA runs before task tidB by priority, 2 when the priorities are in reverse order,
// 0 when they are equal, -1 when the order cannot be told (no compiled diagram, or a task without a
// known priority).
VN_EXPORT int CompareTIDPriority(const VNRootBD* root, int tidA, int tidB);

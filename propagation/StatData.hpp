#pragma once
// Statistics of one propagation mode, kept when a caller of Propagate passes a record: the
// wall-clock readings at the start and the end, and three counters.

#include "buildinfo/vn_export.hpp"
#include "propagation/TypesProp.hpp"

namespace vn_propagation {

struct VN_EXPORT PropMgr::TypesProp::StatData {
    double start[6] = {}; // year, month, day, hours, minutes, seconds
    double end[6] = {};
    int numFwdPropBlocks = 0;
    int numBwdPropBlocks = 0;
    int numDefaultLoopIterations = 0;

    // Start: clears the counters and reads the clock. End: reads the clock and prints the mode's
    // statistics. Any other type does nothing.
    void Display(StatType type, vnPropSignal mode);
    // The seconds between the two readings.
    double elapsedSeconds() const noexcept;
};

} // namespace vn_propagation

#pragma once
// How many control ports of each kind a block shows: enable first, trigger second; the other two
// counts are left at 0 by the blocks that have only those two.

#include <cstdint>

struct ControlPortCounts {
    std::int32_t counts[4] = {0, 0, 0, 0};
};

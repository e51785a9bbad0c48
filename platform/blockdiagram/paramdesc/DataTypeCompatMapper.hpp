#pragma once
// Where a block kind keeps its output data-type parameters: the descriptor positions (IDs) of the
// unified data type, the data-type mode, the output data type, an unused slot, the scaling, the
// design minimum and maximum and three further slots; -1 where the block has none.

#include "buildinfo/vn_export.hpp"

#include <array>

class VN_EXPORT DataTypeCompatMapper {
public:
    enum Slot : int {
        UNIFIED_DATA_TYPE = 0,
        DATA_TYPE_MODE = 1,
        OUTPUT_DATA_TYPE = 2,
        SCALING = 4,
        DESIGN_MIN = 5,
        DESIGN_MAX = 6,
    };

    constexpr DataTypeCompatMapper(int unified, int mode, int dataType, int slot3, int scaling, int min, int max,
                                   int slot7, int slot8, int slot9) noexcept
        : mPositions{unified, mode, dataType, slot3, scaling, min, max, slot7, slot8, slot9}
    {
    }

    // The descriptor position of a slot (0 to 9); -1 for none or a slot out of range.
    constexpr int position(int slot) const noexcept
    {
        return slot >= 0 && slot < static_cast<int>(mPositions.size()) ? mPositions[static_cast<std::size_t>(slot)]
                                                                       : -1;
    }

private:
    std::array<int, 10> mPositions;
};

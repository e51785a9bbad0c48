/*
 * Keeps one grid spacing for the whole process in an atomic, so threads can read and set it
 * without a data race.
 */
#include "platform/blockdiagram/graphics/GridSnapping.hpp"

#include <atomic>

namespace vnu {
namespace {
std::atomic<int> gSpacing{5};
}

int getGridSpacing() noexcept
{
    return gSpacing.load(std::memory_order_relaxed);
}

void setGridSpacing(int spacing) noexcept
{
    gSpacing.store(spacing, std::memory_order_relaxed);
}

int snapToNearestGridPoint(int coordinate) noexcept
{
    const int spacing = getGridSpacing();
    if (spacing <= 1) {
        return coordinate;
    }
    // With spacing 5, half is 2: 7 gives 9 / 5 * 5 = 5, 8 gives 10, and -8 is mirrored to -10.
    const int half = spacing / 2;
    return coordinate >= 0 ? (coordinate + half) / spacing * spacing : -((-coordinate + half) / spacing * spacing);
}
} // namespace vnu

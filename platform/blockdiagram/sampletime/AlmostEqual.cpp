/*
 * Compares two doubles with a tolerance that grows with their size.
 */
#include "platform/blockdiagram/sampletime/AlmostEqual.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vnexec::execspec::sampletime::legacy {

bool AlmostEqual(double a, double b) noexcept
{
    // Equal infinities must match here, since their difference is NaN.
    if (a == b) {
        return true;
    }
    const double scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= 128.0 * std::numeric_limits<double>::epsilon() * scale;
}

} // namespace vnexec::execspec::sampletime::legacy
